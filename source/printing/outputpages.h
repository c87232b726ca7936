// The pages of one print job or PDF file in output order: the title page's
// pages first when they are asked for, then the chosen script pages, each
// laid out to the end and copied, so that drawing them later needs neither
// the paginator nor the title page swapped in.
#pragma once

#include "model/pageinfo.h"

#include <functional>
#include <vector>

class Screenplay;
struct OutputChoices;

struct OutputPages {
    std::vector<PageInfo> pages;
    size_t title_pages = 0;  // how many of the first pages are the title page's
};

OutputPages CollectOutputPages(Screenplay& screenplay, const OutputChoices& choices);

// The same pages without copies: visit runs for each in output order while
// its chain is laid out; a page is valid only during its call.
using OutputPageVisitor = std::function<void(const PageInfo& page, bool title)>;
void ForEachOutputPage(Screenplay& screenplay, const OutputChoices& choices,
                       const OutputPageVisitor& visit);
