#include "interchange/textexport.h"

#include "model/paginator.h"

#include "foundation/charclass.h"
#include "foundation/textutil.h"
#include "foundation/units.h"
#include "model/linebreak.h"
#include "model/pageinfo.h"
#include "model/paragraph.h"
#include "model/screenplay.h"

#include <algorithm>

double TenthsToCharacters(int32_t tenths)
{
    return FromTenthsOfMillimetre(tenths, kUnitInches) * 10.0;
}

bool UnformattedTextExporter::Export()
{
    // The script's plain text as a copy of it gives it: paragraphs joined by
    // line breaks, no all-caps, no added parentheses, leading empty
    // paragraphs left out.
    wxString text;
    for (const Paragraph* p = m_screenplay->root; p != nullptr; p = p->GetNext()) {
        if (!text.empty())
            text << '\n';
        text << p->GetText();
    }
    if (text.empty())
        text = "\n";
    m_lines = wxSplit(text, '\n', '\0');
    return WriteLines();
}

FormattedTextExporter::FormattedTextExporter(Screenplay& screenplay, const wxString& file_name,
                                             bool page_headers, bool page_margin)
    : TextExporter(screenplay, file_name), m_page_headers(page_headers), m_page_margin(page_margin)
{
}

double FormattedTextExporter::TextWidth() const
{
    const Screenplay& s = *m_screenplay;
    return TenthsToCharacters(s.page_width - s.margin_left - s.margin_right);
}

void FormattedTextExporter::AddPageHeader(const Paragraph& paragraph)
{
    const Screenplay& s = *m_screenplay;
    // The paragraph's page record, or an empty one when it has none.
    const int32_t index = s.FindPageIndex(&paragraph);
    const PageInfo empty;
    const PageInfo& page = index >= 0 && s.paginator != nullptr &&
                                   static_cast<size_t>(index) < s.paginator->GetPages().GetCount()
                               ? s.paginator->GetPages().Item(static_cast<size_t>(index))
                               : empty;
    const wxString header = s.layout.ExpandFields(s.page_header, page, paragraph.page_label);
    const double width = TextWidth();
    const double length = static_cast<double>(header.length());
    double offset = 0;
    if (s.header_alignment == kAlignRight)
        offset = static_cast<int>(width - length);
    else if (s.header_alignment == kAlignCentre)
        offset = static_cast<int>((width - length) / 2);
    const int indent = static_cast<int>(TenthsToCharacters(s.margin_left) + (offset > 0 ? offset : 0));
    m_lines.Add("\f" + wxString(' ', static_cast<size_t>(indent)) + " " + header);
}

bool FormattedTextExporter::Export()
{
    const Screenplay& s = *m_screenplay;
    m_lines.clear();
    m_margin_width = m_page_margin ? static_cast<int>(TenthsToCharacters(s.margin_left)) : 0;
    wxString last_label;
    wxString last_speaker;
    for (const Paragraph* p = s.root; p != nullptr; p = p->GetNext()) {
        const bool first = p == s.root;
        if (m_page_headers && (!first || s.header_first_page) && !p->page_label.empty() &&
            p->page_label != last_label)
            AddPageHeader(*p);
        if (!p->page_label.empty())
            last_label = p->page_label;
        const wxString plain = p->GetText();
        wxString text = plain;
        const ScriptStyle style = s.ResolveStyle(p->style);
        const wxString prefix = style.spacebefore > 0 && p->GetPrevious() != nullptr ? "\n" : "";
        if (style.HasEffect(kEffectAllCaps))
            MakeUpperCase(text);
        if (p->style->IsBuiltinType(kSceneHeading)) {
            last_speaker.clear();
        } else if (p->style->IsBuiltinType(kCharacter)) {
            if (s.dialogue_continues && CompareText(plain, last_speaker, false) == 0)
                text << ' ' << s.cont_text;
            else
                last_speaker = plain;
        } else if (p->style->IsBuiltinType(kParenthetical)) {
            text = AddParentheses(text);
        }
        WrapText(prefix + text, style, *p);
    }
    return WriteLines();
}

void FormattedTextExporter::WrapText(const wxString& text_in, const ScriptStyle& style,
                                     const Paragraph& paragraph)
{
    const Screenplay& s = *m_screenplay;
    wxString text = text_in;
    const size_t tab = text.rfind('\t');
    if (tab != wxString::npos)
        text.erase(tab, 1);
    const int indent_count = std::max(0, static_cast<int>(TenthsToCharacters(style.leftindent)));
    const wxString indent(' ', static_cast<size_t>(indent_count));
    const double width = TenthsToCharacters(s.page_width - s.margin_right - s.margin_left -
                                            style.rightindent - style.leftindent);
    const size_t full = width > 0 ? static_cast<size_t>(width) : 0;
    const size_t length = text.length();
    size_t start = 0;
    size_t last_break = 0;
    for (size_t h = 0; h < length; ++h) {
        const wxUniChar prev = h > 0 ? text[h - 1] : wxUniChar(0);
        const wxUniChar next = h + 1 < length ? text[h + 1] : wxUniChar(0);
        if (CanBreakLine(text[h], prev, next, text, static_cast<int>(h)))
            last_break = h;
        if (h - start + 1 < full && text[h] != '\n')
            continue;
        const wxUniChar c = text[h];
        if (last_break > start)
            h = last_break;
        wxString piece;
        if (c == '\n') {
            piece = text.substr(start, h - start);
        } else {
            while (h + 1 < length && text[h + 1] == ' ')
                ++h;
            piece = text.substr(start, h - start + 1);
        }
        AddLine(indent + piece, style, paragraph);
        start = last_break = h + 1;
    }
    if (start < length)
        AddLine(indent + text.substr(start), style, paragraph);
}

void FormattedTextExporter::AddLine(wxString line, const ScriptStyle& style, const Paragraph& paragraph)
{
    const wxString number = paragraph.Extras().number_label;
    if (m_page_margin && style.IsBuiltinType(kSceneHeading) && !line.empty() &&
        number != m_last_scene_number) {
        const int pad = m_margin_width - static_cast<int>(number.length()) - 2;
        wxString left = wxString(' ', pad > 0 ? static_cast<size_t>(pad) : 0) + number;
        if (left.length() < static_cast<size_t>(m_margin_width))
            left.Pad(static_cast<size_t>(m_margin_width) - left.length());
        m_last_scene_number = number;
        wxString right;
        const int width = std::max(0, static_cast<int>(TextWidth()));
        if (static_cast<size_t>(width) + 1 > line.length())
            right = wxString(' ', static_cast<size_t>(width) + 1 - line.length());
        right << "  " << number;
        line = left + line + right;
    } else {
        line = wxString(' ', static_cast<size_t>(m_margin_width)) + line;
    }
    line.Trim(true);
    while (line.StartsWith("\n"))
        line.erase(0, 1);
    m_lines.Add(line);
}
