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
#include <string>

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
    return p.Extras().number.empty() ? wxString(p.Extras().number_label) : wxString(p.Extras().number);
}

// The one plain character a reader without Unicode shows in place of the
// character: quotes, dashes and blanks as their ASCII kin, Latin letters
// without their accents, anything else "?".
char AsciiFallback(uint32_t c)
{
    static const char kLatin1Letters[] = "AAAAAAACEEEEIIIIDNOOOOOxOUUUUY?saaaaaaaceeeeiiiidnooooo/ouuuuy?y";
    if (c >= 0xC0 && c <= 0xFF)
        return kLatin1Letters[c - 0xC0];
    switch (c) {
    case 0x2018: case 0x2019: case 0x201A: case 0x201B: case 0x2032:
        return '\'';
    case 0x201C: case 0x201D: case 0x201E: case 0x201F: case 0x2033: case 0xAB: case 0xBB:
        return '"';
    case 0x2010: case 0x2011: case 0x2012: case 0x2013: case 0x2014: case 0x2015: case 0x2212: case 0xAD:
        return '-';
    case 0xA0: case 0x2007: case 0x202F:
        return ' ';
    default:
        return (c >= 0x2000 && c <= 0x200A) ? ' ' : '?';
    }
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
    auto word = [&out](const wchar_t* name, int64_t value) {
        out += name;
        out += wxString::FromAscii(std::to_string(value).c_str());
    };
    word(L"\\s", style.IsBuiltin() && style.builtin_index > 0 && style.builtin_index < kBuiltinCount
                       ? style.builtin_index
                       : 0);
    out += wxS("\\f0");
    if (((style.effects | style.effects_set) & kEffectAllCaps) != 0)
        out += wxS("\\caps");
    word(L"\\fs", static_cast<unsigned>(style.size * 2));
    // Space before counts whole lines; spacing that already opens the line
    // further than that takes its place.
    double lines = static_cast<double>(static_cast<int64_t>(style.spacebefore));
    if (style.linespacing > lines)
        lines = 0;
    word(L"\\sb", PointsToTwips(style.size, lines));
    word(L"\\sl", static_cast<unsigned>(style.size * style.linespacing * 20.0 + 0.5));
    if (style.weight == kWeightBold)
        out += wxS("\\b");
    if (style.slant == kSlantItalic)
        out += wxS("\\i");
    if (style.underline != 0)
        out += wxS("\\ul");
    if (((style.effects | style.effects_set) & kEffectStrikethrough) != 0)
        out += wxS("\\strike");
    if (style.leftindent > 0)
        word(L"\\li", TenthsToTwips(style.leftindent));
    if (style.firstlineindent > 0)
        word(L"\\fi", TenthsToTwips(style.firstlineindent));
    if (style.rightindent > 0)
        word(L"\\ri", TenthsToTwips(style.rightindent));
    switch (style.align) {
    case kAlignRight:
        out += wxS("\\qr");
        break;
    case kAlignCentre:
        out += wxS("\\qc");
        break;
    case kAlignJustify:
        out += wxS("\\qj");
        break;
    default:
        out += wxS("\\ql");
        break;
    }
    if (style.pagebreakbefore)
        out += wxS("\\page");
    return out;
}

wxString RTFExporter::EscapeText(const wxString& text, bool upper_case)
{
    if (!upper_case) {
        // Most text needs no escape at all.
        bool plain = true;
        for (wxUniChar ch : text) {
            const wxUniChar::value_type c = ch.GetValue();
            if (c >= 0x80 || c == '\n' || c == '\\' || c == '{' || c == '}') {
                plain = false;
                break;
            }
        }
        if (plain)
            return text;
    }
    wxString out;
    out.reserve(text.length() + 16);
    auto unit = [&out](uint32_t value, char fallback) {
        out += wxS("\\u");
        out += wxString::FromAscii(std::to_string(static_cast<int16_t>(static_cast<uint16_t>(value))).c_str());
        // A blank right after the number ends the word: a blank fallback
        // comes after one such blank.
        if (fallback == ' ')
            out += wxS(' ');
        out += wxUniChar(fallback);
    };
    for (wxUniChar ch : text) {
        if (upper_case)
            ch = ToUpperChar(ch);
        const uint32_t c = ch.GetValue();
        if (c == '\n') {
            out += wxS("\\line ");
        } else if (c == '\\' || c == '{' || c == '}') {
            out += wxS('\\');
            out += ch;
        } else if (c < 0x80) {
            out += ch;
        } else if (c > 0xFFFF) {
            const uint32_t v = c - 0x10000;
            unit(0xD800 + (v >> 10), '?');
            unit(0xDC00 + (v & 0x3FF), '?');
        } else {
            unit(c, AsciiFallback(c));
        }
    }
    return out;
}

namespace {

// A paragraph's effective style and its control words. A paragraph that
// sets nothing of its own has those of its element, worked out once.
class ParagraphFormats {
public:
    explicit ParagraphFormats(const Screenplay& screenplay) : m_screenplay(screenplay) {}

    void Get(const Paragraph& p, ScriptStyle& style, wxString& formatting)
    {
        const bool own = (p.style->set_mask & ~kStyleName) != 0 || p.style->effects_set != 0 ||
                         p.GetPrevious() == nullptr;
        const ScriptStyle* base = p.style->GetBaseStyle();
        if (!own && base == m_base) {
            style = m_style;
            formatting = m_formatting;
            return;
        }
        style = m_screenplay.ResolveStyle(p.style);
        // The file never begins with a page break.
        if (p.GetPrevious() == nullptr)
            style.pagebreakbefore = false;
        formatting = RTFExporter::GetStyleFormatting(style);
        if (!own) {
            m_base = base;
            m_style = style;
            m_formatting = formatting;
        }
    }

private:
    const Screenplay& m_screenplay;
    const ScriptStyle* m_base = nullptr;
    ScriptStyle m_style;
    wxString m_formatting;
};

}  // namespace

void RTFExporter::WriteParagraphs()
{
    Screenplay& s = *m_screenplay;
    wxString last_character;
    wxArrayString numbers;
    numbers.resize(s.styles.size());
    bool separated = true;
    ParagraphFormats formats(s);
    ScriptStyle style;
    wxString formatting;
    wxString text;
    const ScriptStyle plain;
    for (const Paragraph* p = s.root; p != nullptr; p = p->GetNext()) {
        formats.Get(*p, style, formatting);
        const bool caps = style.HasEffect(kEffectAllCaps) ||
                          ((style.effects | style.effects_set) & kEffectAllCaps) != 0;
        text.clear();
        const ScriptStyle* current = &plain;
        for (size_t n = 0; n < p->GetLeafCount(); ++n) {
            const TextLeaf& run = *p->GetLeaf(n);
            const ScriptStyle& format = run.format;
            if (format.weight != current->weight)
                text += format.weight == kWeightBold ? wxS("\\b ") : wxS("\\b0 ");
            if (format.slant != current->slant)
                text += format.slant == kSlantItalic ? wxS("\\i ") : wxS("\\i0 ");
            if ((format.underline != 0) != (current->underline != 0))
                text += format.underline != 0 ? wxS("\\ul ") : wxS("\\ulnone ");
            const bool strike = (format.effects & kEffectStrikethrough) != 0;
            const bool strike_now = (current->effects & kEffectStrikethrough) != 0;
            if (strike && !strike_now)
                text += wxS("\\strike ");
            if (strike_now && !strike)
                text += wxS("\\strike0 ");
            text += EscapeText(run.text.ToString(), caps);
            current = &format;
        }
        const int32_t numbering = s.GetNumberingIndex(p->style->GetBaseStyle());
        if (numbering >= 0 && static_cast<size_t>(numbering) < s.styles.size() &&
            s.styles[static_cast<size_t>(numbering)]->numbering) {
            numbers[static_cast<size_t>(numbering)] = ElementNumberText(*p);
            if (m_include_numbers) {
                const wxString cell = s.layout.FormatElementNumberCell(
                    s.styles[static_cast<size_t>(numbering)]->number_format, numbering, numbers);
                text = wxS("{\\listnum ") + EscapeText(cell, false) + wxS("}  ") + text;
            }
        }
        const bool scene = p->style->IsBuiltinType(kSceneHeading);
        if (scene) {
            last_character.clear();
        } else if (p->style->IsBuiltinType(kCharacter)) {
            if (s.dialogue_continues && !last_character.empty() &&
                text.CmpNoCase(last_character) == 0)
                text << wxS(' ') << EscapeText(s.cont_text, false);
            else
                last_character = text;
        } else if (p->style->IsBuiltinType(kParenthetical)) {
            text = AddParentheses(text);
        }
        if (separated) {
            separated = false;
        } else if ((scene || style.actbreak) && m_scene_separators) {
            m_lines.Add(wxS("\\pard\\plain \\qc #\\par"));
            separated = true;
        }
        wxString line;
        line.reserve(formatting.length() + text.length() + 20);
        line += wxS("\\pard\\plain ");
        line += formatting;
        line += wxS(' ');
        line += text;
        line += wxS("\\par");
        m_lines.Add(line);
    }
}
