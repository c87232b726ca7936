// The relayout the script view makes after a key: the paragraph laid out
// again on a page, reusing the cells it had there, with background
// pagination stopped so that only this work is measured.
#pragma once

#include "model/pageinfo.h"
#include "model/paginator.h"
#include "model/paragraph.h"
#include "model/screenplay.h"

#include <wx/dc.h>

inline void RelayoutParagraphOnPage(Screenplay& script, wxDC& dc, PageInfo& page, Paragraph* p)
{
    int32_t from = -1;
    int32_t to = -1;
    for (size_t i = 0; i < page.layout.GetCount(); ++i) {
        if (page.layout[i].text_cell != 0 && page.layout[i].range_start.paragraph == p) {
            if (from < 0)
                from = static_cast<int32_t>(i);
            to = static_cast<int32_t>(i);
        }
    }
    ScriptPosition position(p, p->GetLength());
    script.layout.RelayoutParagraph(dc, page, position, from, to);
    script.paginator->Stop();
}
