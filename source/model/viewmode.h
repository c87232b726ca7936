// How the view shows pages decides how some of them are laid out.
#pragma once

#include "model/viewerservices.h"

// The view shows its pages continuously, without page breaks; a screenplay
// without a view lays pages out as pages.
inline bool ShowsPagesContinuously(const ViewerServices* view)
{
    constexpr int kViewModeContinuous = 2;
    return view != nullptr && view->GetViewMode() == kViewModeContinuous;
}
