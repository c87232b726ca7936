// The report window's HTML view. A report page repeats its words many
// times (column headings, category names, scene numbers, cast names), and
// the toolkit measures every word of a page on its own, which is most of
// the time a long report takes to show. This view measures each distinct
// word once per font while a page is read and reuses the result, so the
// page is laid out exactly as before, only sooner.
#pragma once

#include "chrome/vlhtmlwindow.h"

class ReportHtmlView : public VLHtmlWindow {
public:
    ReportHtmlView(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                   const wxString& name);
};
