#include "interchange/plaintext.h"

#include "foundation/textutil.h"
#include "model/paragraph.h"
#include "model/screenplay.h"

#include <wx/tokenzr.h>

namespace {

void AddParagraph(const wxString& text, std::vector<Paragraph*>& out, Screenplay* screenplay,
                  bool with_markup)
{
    auto* p = new Paragraph(screenplay);
    if (screenplay != nullptr && screenplay->styles.size() > kAction)
        p->style.SetBaseStyle(*screenplay->styles[kAction]);
    if (with_markup)
        p->FromMarkedText(text);
    else
        p->runs[0].text = text;
    out.push_back(p);
}

}  // namespace

void PlainTextToParagraphs(const wxString& text, std::vector<Paragraph*>& out, Screenplay* screenplay,
                           bool join_lines, bool with_markup)
{
    wxString lines = text;
    lines.Replace(wxS("\r\n"), wxS("\n"));
    lines.Replace(wxS("\r"), wxS("\n"));
    wxString pending;
    for (const wxString& raw : wxStringTokenize(lines, wxS("\n"), wxTOKEN_RET_EMPTY_ALL)) {
        const wxString line = TrimText(raw, true);
        if (line.empty() || !join_lines) {
            if (!pending.empty())
                AddParagraph(pending, out, screenplay, with_markup);
            pending.clear();
            if (!line.empty())
                AddParagraph(line, out, screenplay, with_markup);
            continue;
        }
        pending += pending.empty() ? line : wxS(" ") + line;
    }
    if (!pending.empty())
        AddParagraph(pending, out, screenplay, with_markup);
}
