#include "interchange/rtfexport.h"

#include "foundation/charclass.h"
#include "foundation/messagebox.h"
#include "foundation/textutil.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/titlepage.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/paper.h>

#include <cstdint>

namespace {

// The paper code of a page size: "\psz1" also for sizes the paper
// database does not know.
wxString PaperCode(int width, int height)
{
    if (wxThePrintPaperDatabase == nullptr)
        return "\\psz1";
    const wxPrintPaperType* paper = wxThePrintPaperDatabase->FindPaperType(wxSize(width, height));
    if (paper == nullptr)
        return "\\psz1";
    switch (paper->GetId()) {
    case wxPAPER_LETTER:
        return "\\psz1";
    case wxPAPER_LEGAL:
        return "\\psz5";
    case wxPAPER_A4:
        return "\\psz9";
    default:
        return wxString();
    }
}

// Font size × count × 20, as twips.
unsigned PointsToTwips(int size, double count)
{
    const double twips = size * count * 20.0;
    return twips > 0 ? static_cast<unsigned>(twips) : 0u;
}

// The paragraph's element-number text: a locked number, else the laid-out
// label.
wxString ElementNumberText(const Paragraph& p)
{
    return p.number.empty() ? wxString(p.number_label) : wxString(p.number);
}

}  // namespace

int TenthsToTwips(int tenths)
{
    return static_cast<int>(static_cast<int64_t>(tenths) * 1440 / 254);
}

RTFExporter::RTFExporter(Screenplay& screenplay, const wxString& file_name)
    : TextExporter(screenplay, file_name)
{
    for (const ScriptStyle* style : screenplay.styles) {
        if (!style->numbering)
            continue;
        m_include_numbers = ShowMessageBox(_("Include scene/element numbers?"), _("Export As RTF"),
                                           wxYES_NO | wxNO_DEFAULT) == wxYES;
        break;
    }
}

ScrivenerRTFExporter::ScrivenerRTFExporter(Screenplay& screenplay, const wxString& file_name)
    : RTFExporter(screenplay, file_name)
{
    m_scene_separators = true;
}

bool RTFExporter::Export()
{
    Screenplay& s = *m_screenplay;
    m_lines.clear();
    m_lines.Add("{\\rtf1\\ansi");
    // The face is escaped like text: a name with a brace or beyond ASCII
    // must not break the font table.
    const ScriptStyle normal = s.ResolveStyle(*s.styles[kNormalText]);
    m_lines.Add("{\\fonttbl\\f0 " + EscapeText(normal.font, false) + ";}");
    m_lines.Add(wxString());
    m_lines.Add(wxString::Format("%s\\paperw%d\\paperh%d", PaperCode(s.page_width, s.page_height),
                                 TenthsToTwips(s.page_width), TenthsToTwips(s.page_height)));
    m_lines.Add(wxString::Format("\\margl%d\\margr%d\\margt%d\\margb%d", TenthsToTwips(s.margin_left),
                                 TenthsToTwips(s.margin_right), TenthsToTwips(s.margin_top),
                                 TenthsToTwips(s.margin_bottom)));
    m_lines.Add("\\deftab720");
    m_lines.Add(wxString());
    WriteStyleSheet();
    if (s.title_page != nullptr) {
        s.title_page->SwapIn();
        m_lines.Add(wxString());
        WriteParagraphs();
        m_lines.Add("\\line\\page");
        s.title_page->SwapOut();
    }
    m_lines.Add(wxString());
    WriteParagraphs();
    m_lines.Add("}");
    return WriteLines();
}

void RTFExporter::WriteStyleSheet()
{
    const Screenplay& s = *m_screenplay;
    m_lines.Add("{\\stylesheet{\\f0 \\sbasedon222\\snext0 Normal;}");
    for (int32_t index = kSceneHeading; index < kBuiltinCount; ++index) {
        const ScriptStyle& element = *s.styles[static_cast<size_t>(index)];
        ScriptStyle style = s.ResolveStyle(element);
        // Resolving lays the element over its base; the number is its own.
        style.builtin = element.builtin;
        style.builtin_index = element.builtin_index;
        int next = 0;
        for (int32_t n = 0; n < kBuiltinCount; ++n) {
            if (wxString(s.styles[static_cast<size_t>(n)]->name) == wxString(style.style_enter)) {
                next = n;
                break;
            }
        }
        m_lines.Add(wxString::Format("{%s\\snext%d\\sbasedon0 %s;}", GetStyleFormatting(style), next,
                                     EscapeText(UpperCase(element.name), false)));
    }
    m_lines.Add("}");
}

wxString RTFExporter::GetStyleFormatting(const ScriptStyle& style)
{
    wxString out;
    out.reserve(96);
    if (style.IsBuiltin() && style.builtin_index > 0 && style.builtin_index < kBuiltinCount)
        out << "\\s" << style.builtin_index;
    else
        out << "\\s0";
    out << "\\f0";
    if (((style.effects | style.effects_set) & kEffectAllCaps) != 0)
        out << "\\caps";
    out << "\\fs" << static_cast<unsigned>(style.size * 2);
    // Space before counts whole lines; spacing that already opens the line
    // further than that takes its place.
    double lines = static_cast<double>(static_cast<int64_t>(style.spacebefore));
    if (style.linespacing > lines)
        lines = 0;
    out << "\\sb" << PointsToTwips(style.size, lines);
    out << "\\sl" << static_cast<unsigned>(style.size * style.linespacing * 20.0 + 0.5);
    if (style.weight == kWeightBold)
        out << "\\b";
    if (style.slant == kSlantItalic)
        out << "\\i";
    if (style.underline != 0)
        out << "\\ul";
    if (((style.effects | style.effects_set) & kEffectStrikethrough) != 0)
        out << "\\strike";
    if (style.leftindent > 0)
        out << "\\li" << TenthsToTwips(style.leftindent);
    if (style.firstlineindent > 0)
        out << "\\fi" << TenthsToTwips(style.firstlineindent);
    if (style.rightindent > 0)
        out << "\\ri" << TenthsToTwips(style.rightindent);
    switch (style.align) {
    case kAlignRight:
        out << "\\qr";
        break;
    case kAlignCentre:
        out << "\\qc";
        break;
    case kAlignJustify:
        out << "\\qj";
        break;
    default:
        out << "\\ql";
        break;
    }
    if (style.pagebreakbefore)
        out << "\\page";
    return out;
}

wxString RTFExporter::EscapeText(const wxString& text, bool upper_case)
{
    wxString out;
    out.reserve(text.length() + 8);
    auto unit = [&out](uint32_t value) {
        out << "\\u" << static_cast<int>(static_cast<int16_t>(static_cast<uint16_t>(value))) << '?';
    };
    for (wxUniChar ch : text) {
        if (upper_case)
            ch = ToUpperChar(ch);
        const uint32_t c = ch.GetValue();
        if (c == '\n') {
            out << "\\\n";
        } else if (c == '\\' || c == '{' || c == '}') {
            out << '\\' << static_cast<char>(c);
        } else if (c < 0x80) {
            out << static_cast<char>(c);
        } else if (c > 0xFFFF) {
            const uint32_t v = c - 0x10000;
            unit(0xD800 + (v >> 10));
            unit(0xDC00 + (v & 0x3FF));
        } else {
            unit(c);
        }
    }
    return out;
}

void RTFExporter::WriteParagraphs()
{
    Screenplay& s = *m_screenplay;
    wxString last_character;
    wxArrayString numbers;
    numbers.resize(s.styles.size());
    bool separated = true;
    wxString line;
    for (const Paragraph* p = s.root; p != nullptr; p = p->GetNext()) {
        ScriptStyle style = s.ResolveStyle(p->style);
        if (p->GetPrevious() == nullptr)
            style.pagebreakbefore = false;
        const bool caps = style.HasEffect(kEffectAllCaps) ||
                          ((style.effects | style.effects_set) & kEffectAllCaps) != 0;
        wxString text;
        ScriptStyle current;
        for (size_t n = 0; n < p->GetLeafCount(); ++n) {
            const TextLeaf& run = *p->GetLeaf(n);
            const ScriptStyle& format = run.format;
            if (format.weight != current.weight)
                text << (format.weight == kWeightBold ? "\\b " : "\\b0 ");
            if (format.slant != current.slant)
                text << (format.slant == kSlantItalic ? "\\i " : "\\i0 ");
            if ((format.underline != 0) != (current.underline != 0))
                text << (format.underline != 0 ? "\\ul " : "\\ulnone ");
            const bool strike = (format.effects & kEffectStrikethrough) != 0;
            const bool strike_now = (current.effects & kEffectStrikethrough) != 0;
            if (strike && !strike_now)
                text << "\\strike ";
            if (strike_now && !strike)
                text << "\\strike0 ";
            text << EscapeText(run.text, caps);
            current = format;
        }
        const int32_t numbering = s.GetNumberingIndex(p->style.GetBaseStyle());
        if (numbering >= 0 && static_cast<size_t>(numbering) < s.styles.size() &&
            s.styles[static_cast<size_t>(numbering)]->numbering) {
            numbers[static_cast<size_t>(numbering)] = ElementNumberText(*p);
            if (m_include_numbers) {
                const wxString cell = s.layout.FormatElementNumberCell(
                    s.styles[static_cast<size_t>(numbering)]->number_format, numbering, numbers);
                text = "{\\listnum " + EscapeText(cell, false) + "}  " + text;
            }
        }
        const bool scene = p->style.IsBuiltinType(kSceneHeading);
        if (scene) {
            last_character.clear();
        } else if (p->style.IsBuiltinType(kCharacter)) {
            if (s.dialogue_continues && !last_character.empty() &&
                text.CmpNoCase(last_character) == 0)
                text << ' ' << EscapeText(s.cont_text, false);
            else
                last_character = text;
        } else if (p->style.IsBuiltinType(kParenthetical)) {
            text = AddParentheses(text);
        }
        if (separated) {
            separated = false;
        } else if ((scene || style.actbreak) && m_scene_separators) {
            m_lines.Add("\\pard\\plain \\qc #\\par");
            separated = true;
        }
        line.clear();
        line << "\\pard\\plain " << GetStyleFormatting(style) << ' ' << text << "\\par";
        m_lines.Add(line);
    }
}
