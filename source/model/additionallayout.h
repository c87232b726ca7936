// The memo of the additional layout (the cells that page layout adds: MORE,
// CONT'D, CONTINUED, element numbers, revision marks), which the pages of
// one synchronous pagination run share: answers that follow from the
// script's styles and settings alone, which laying pages out never
// changes, and scratch storage that each page would otherwise make again.
#pragma once

#include <memory>

class AdditionalLayoutMemo;

struct AdditionalLayoutMemoDeleter {
    void operator()(AdditionalLayoutMemo* memo) const;
};

using AdditionalLayoutMemoPtr = std::unique_ptr<AdditionalLayoutMemo, AdditionalLayoutMemoDeleter>;

// An empty memo, for one run: it must be dropped before the script's styles
// or settings can change.
AdditionalLayoutMemoPtr MakeAdditionalLayoutMemo();
