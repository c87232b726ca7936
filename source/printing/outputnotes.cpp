#include "printing/outputnotes.h"

#include "foundation/textutil.h"
#include "model/layoutcell.h"
#include "model/pageinfo.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "view/marginicons.h"

#include <wx/dc.h>
#include <wx/tokenzr.h>

#include <algorithm>
#include <cmath>

namespace {

// The icon's side in view units: a sixth of an inch at 96 units an inch.
constexpr int kIconSide = 16;
constexpr int kGap = 4;

// The text cut into lines no wider than width in the context's font;
// a word wider than a line stands alone on its line.
std::vector<wxString> WrapText(wxDC& dc, const wxString& text, int width)
{
    std::vector<wxString> lines;
    wxStringTokenizer paragraphs(text, "\n", wxTOKEN_RET_EMPTY_ALL);
    while (paragraphs.HasMoreTokens()) {
        wxString line;
        wxStringTokenizer words(paragraphs.GetNextToken(), " \t", wxTOKEN_STRTOK);
        while (words.HasMoreTokens()) {
            const wxString word = words.GetNextToken();
            const wxString longer = line.empty() ? word : line + " " + word;
            if (!line.empty() && dc.GetTextExtent(longer).x > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = longer;
            }
        }
        lines.push_back(line);
    }
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

}  // namespace

std::vector<OutputNote> FindPageNotes(const Screenplay& screenplay, const PageInfo& page, int ppi_x,
                                      double yscale)
{
    std::vector<OutputNote> notes;
    const int margin = static_cast<int>(screenplay.margin_left / 254.0 * ppi_x);
    const int x = std::max(0, margin - kIconSide - kGap);
    const Paragraph* last = nullptr;
    for (size_t i = 0; i < page.layout.GetCount(); ++i) {
        const LayoutCell& cell = page.layout[i];
        const Paragraph* p = cell.range_start.paragraph;
        // A paragraph's first run starts it; a paragraph that began on an
        // earlier page has its note there.
        if (cell.text_cell == 0 || cell.range_start.offset != 0 || p == nullptr || p == last ||
            !p->has_note)
            continue;
        last = p;
        const int y = static_cast<int>(std::lround(cell.y * yscale));
        notes.push_back({wxRect(x, y, kIconSide, kIconSide), HtmlBreaksToNewlines(p->Extras().note)});
    }
    std::stable_sort(notes.begin(), notes.end(),
                     [](const OutputNote& a, const OutputNote& b) { return a.icon.y < b.icon.y; });
    return notes;
}

void DrawPageNotes(wxDC& dc, const std::vector<OutputNote>& notes, int ppi_x, int bottom)
{
    const int text_left = ppi_x / 4;
    dc.SetFont(wxFont(7, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    dc.SetTextForeground(wxColour(64, 64, 64));
    const int line_height = std::max(1, dc.GetCharHeight());
    for (size_t n = 0; n < notes.size(); ++n) {
        const OutputNote& note = notes[n];
        ScriptIcon icon{kIconNote, nullptr, note.icon.x, note.icon.y, note.icon.width, note.icon.height, 0};
        DrawNoteIcon(dc, icon, 0);
        const int width = note.icon.x - kGap - text_left;
        // A margin too narrow for a few words shows the icon alone.
        if (width < ppi_x / 3)
            continue;
        const int limit = n + 1 < notes.size() ? std::min(bottom, notes[n + 1].icon.y - kGap) : bottom;
        int y = note.icon.y;
        for (const wxString& line : WrapText(dc, note.text, width)) {
            if (y + line_height > limit)
                break;
            dc.DrawText(line, text_left + width - dc.GetTextExtent(line).x, y);
            y += line_height;
        }
    }
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
}
