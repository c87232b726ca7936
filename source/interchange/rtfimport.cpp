#include "interchange/rtfimport.h"

#include "foundation/applog.h"
#include "foundation/charclass.h"
#include "foundation/textutil.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/titlepage.h"

#include <wx/file.h>
#include <wx/log.h>
#include <wx/strconv.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

constexpr int32_t kNoDepth = -1;
constexpr uint32_t kReplacement = 0xFFFD;

bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A length in twips in tenths of a millimetre, kept inside the int range.
int32_t TwipsToTenths(int32_t twips)
{
    const int64_t tenths = static_cast<int64_t>(twips) * 254 / 1440;
    return static_cast<int32_t>(std::clamp<int64_t>(tenths, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

bool StartsWithNoCase(const wxString& text, const char* start)
{
    const wxString head(start);
    return text.length() >= head.length() && text.Left(head.length()).CmpNoCase(head) == 0;
}

// The element a style sheet name stands for, 0 for none: first by how the
// name begins, then by a keyword anywhere in it.
int32_t ElementOfStyleName(const wxString& name)
{
    static const ElementKeyword kStarts[] = {
        {"action", kAction},         {"character", kCharacter}, {"dialog", kDialogue},
        {"parenth", kParenthetical}, {"scene", kSceneHeading},  {"shot", kShot},
        {"transition", kTransition},
    };
    static const ElementKeyword kContains[] = {
        {"action", kAction},         {"character", kCharacter}, {"dialog", kDialogue},
        {"parenth", kParenthetical}, {"wryly", kParenthetical}, {"scene", kSceneHeading},
        {"slug", kSceneHeading},     {"shot", kShot},           {"transition", kTransition},
    };
    const int32_t element = FindElementKeyword(name, kStarts, true);
    return element != 0 ? element : FindElementKeyword(name, kContains, false);
}

// Groups whose text is never part of the script.
bool IsSkippedDestination(const std::string& name)
{
    static const char* const kNames[] = {"header",  "footer",  "field",   "pict",
                                         "headerl", "headerr", "headerf", "footerl",
                                         "footerr", "footerf"};
    return std::any_of(std::begin(kNames), std::end(kNames),
                       [&name](const char* skipped) { return name == skipped; });
}

// The header's tables and document information: groups that hold names
// and settings, never script text.
bool IsHeaderDestination(const std::string& name)
{
    static const char* const kNames[] = {"fonttbl",   "filetbl", "colortbl", "stylesheet",
                                         "listtable", "listoverridetable", "revtbl", "rsidtbl",
                                         "generator", "info",    "pgdsctbl", "xmlnstbl"};
    return std::any_of(std::begin(kNames), std::end(kNames),
                       [&name](const char* header) { return name == header; });
}

}  // namespace

RTFImporter::RTFImporter(Screenplay& screenplay, const wxString& file_name)
    : Importer(screenplay, file_name)
{
    m_markers.fill(kNoDepth);
}

RTFImporter::~RTFImporter() = default;

bool RTFImporter::ReadRTFFile(const wxString& path, std::string& text)
{
    text.clear();
    std::string bytes;
    if (!ReadWholeFile(path, bytes, kMaxImportTextBytes))
        return false;
    // Read as a text file is on every system: line ends as line feeds.
    text.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue;
        text += bytes[i];
    }
    return true;
}

bool RTFImporter::Import()
{
    if (!ReadRTFFile(m_file_name, m_text)) {
        if (IsFileLargerThan(m_file_name, kMaxImportTextBytes))
            ReportRefusedFile(TooLargeReason(kMaxImportTextBytes));
        return false;
    }
    m_may_take_title_page = true;
    return ImportRTFData(m_screenplay->root);
}

bool RTFImporter::ImportRTFData(Paragraph* start)
{
    if (start == nullptr || m_text.size() < 5 || m_text.compare(0, 5, "{\\rtf") != 0)
        return false;
    m_pos = 0;
    m_depth = 0;
    m_markers.fill(kNoDepth);
    m_paragraph = start;
    m_start = start;
    m_styled = false;
    m_left = m_right = m_space_before = 0;
    m_caps = false;
    m_finished = false;
    m_style_numbers.fill(0);
    m_style_named.fill(false);
    m_body = false;
    m_header_depth = kNoDepth;
    m_fallback_length = 1;
    m_pending.clear();
    m_high_surrogate = 0;
    m_underflow_logged = false;
    SetElement(kNormalText);

    const size_t size = m_text.size();
    while (m_pos < size) {
        const char c = m_text[m_pos];
        if (c == '\0')
            break;
        ++m_pos;
        switch (c) {
        case '{':
            ++m_depth;
            break;
        case '}':
            FlushText();
            GroupEnd();
            break;
        case '\r':
        case '\n':
            break;
        case '\\': {
            const char next = m_pos < size ? m_text[m_pos] : '\0';
            if (next == '\0') {
                m_pos = size;
            } else if (next == '\n') {
                ++m_pos;
                NewParagraph();
            } else if (next == ' ' || next == '\\' || next == '{' || next == '}') {
                ++m_pos;
                AppendCharacter(static_cast<unsigned char>(next));
            } else if (next == '~' || next == '-' || next == '_') {
                // A non-breaking space, an optional hyphen (no text of its
                // own) and a non-breaking hyphen.
                ++m_pos;
                if (next != '-')
                    AppendCharacter(next == '~' ? 0xA0 : '-');
            } else if (next == '\'') {
                ++m_pos;
                ReadHexEscape();
            } else if (next == '*') {
                ++m_pos;
                FlushText();
                SkipGroup();
            } else {
                FlushText();
                HandleControlWord(ParseControlWord());
            }
            break;
        }
        default:
            AppendCharacter(static_cast<unsigned char>(c));
            break;
        }
    }
    if (!m_finished)
        FinishParagraph();
    return true;
}

RTFControlWord RTFImporter::ParseControlWord()
{
    RTFControlWord word;
    const size_t size = m_text.size();
    while (m_pos < size && IsAsciiLetter(m_text[m_pos])) {
        // Control words are short; a longer run of letters is no word
        // this reader knows and is not kept whole.
        if (word.name.size() < 32)
            word.name += m_text[m_pos];
        ++m_pos;
    }
    if (word.name.empty())
        return word;
    if (m_pos < size && (m_text[m_pos] == '-' || (m_text[m_pos] >= '0' && m_text[m_pos] <= '9'))) {
        word.has_parameter = true;
        const bool negative = m_text[m_pos] == '-';
        if (negative)
            ++m_pos;
        // Digits beyond the int range saturate rather than overflow.
        int64_t value = 0;
        while (m_pos < size && m_text[m_pos] >= '0' && m_text[m_pos] <= '9') {
            value = std::min<int64_t>(value * 10 + (m_text[m_pos] - '0'), int64_t{1} << 32);
            ++m_pos;
        }
        if (negative)
            value = -value;
        word.parameter = static_cast<int32_t>(std::clamp<int64_t>(
            value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    }
    if (m_pos < size && (m_text[m_pos] == ' ' || m_text[m_pos] == ';')) {
        word.delimited = true;
        ++m_pos;
    }
    return word;
}

void RTFImporter::HandleControlWord(const RTFControlWord& word)
{
    const std::string& name = word.name;
    if (name.empty())
        return;
    const bool on = !word.has_parameter || word.parameter != 0;
    if (name == "pard") {
        m_body = true;
        return;
    }
    if (name == "par") {
        m_body = true;
        NewParagraph();
        return;
    }
    if (name == "s" && !m_body) {
        MapStyleName(word.parameter);
        return;
    }
    if (IsSkippedDestination(name)) {
        SkipGroup();
        return;
    }
    if (name == "uc") {
        m_fallback_length = std::clamp(word.parameter, 0, 16);
        return;
    }
    if (name == "ansicpg") {
        m_code_page = static_cast<uint32_t>(std::max(0, word.parameter));
        return;
    }
    if (!m_body && m_header_depth == kNoDepth && IsHeaderDestination(name))
        m_header_depth = m_depth;
    // Before the first paragraph word, words outside the header's tables
    // format the text that starts the first paragraph ("{\b hello}").
    if (!m_body && m_header_depth != kNoDepth)
        return;
    if (name == "b") {
        ChangeRunFormat([on](ScriptStyle& format) {
            format.weight = on ? kWeightBold : kWeightNormal;
            format.set_mask = on ? format.set_mask | kStyleWeight : format.set_mask & ~kStyleWeight;
        });
        if (on)
            m_markers[kBold] = m_depth;
    } else if (name == "i") {
        ChangeRunFormat([on](ScriptStyle& format) {
            format.slant = on ? kSlantItalic : kSlantUpright;
            format.set_mask = on ? format.set_mask | kStyleSlant : format.set_mask & ~kStyleSlant;
        });
        if (on)
            m_markers[kItalic] = m_depth;
    } else if (name == "ul" || name == "ulnone") {
        const bool underline = on && name == "ul";
        ChangeRunFormat([underline](ScriptStyle& format) {
            format.underline = underline ? 1 : 0;
            format.set_mask =
                underline ? format.set_mask | kStyleUnderline : format.set_mask & ~kStyleUnderline;
        });
        if (underline)
            m_markers[kUnderline] = m_depth;
    } else if (name == "strike") {
        ChangeRunFormat([on](ScriptStyle& format) {
            if (on)
                format.AddEffects(kEffectStrikethrough);
            else
                format.ClearFormatFlags(kEffectStrikethrough);
        });
        if (on)
            m_markers[kStrike] = m_depth;
    } else if (name == "plain") {
        ChangeRunFormat([](ScriptStyle& format) { format.SetDefaults(); });
    } else if (name == "u") {
        ReadUnicode(word);
    } else if (name == "s") {
        // Only numbers the style sheet gave an element name give an
        // element ("\s0" is Normal Text in a file whose style sheet names
        // elements): a word processor's own styles are no Shot. The other
        // elements carry number 0, which still marks a project item's
        // paragraph as styled, so that its indents are kept for matching.
        bool any_named = false;
        for (bool named : m_style_named)
            any_named = any_named || named;
        bool matched = false;
        int32_t element = -1;
        for (int32_t e = kNormalText; e < kBuiltinCount; ++e) {
            if (m_style_numbers[static_cast<size_t>(e)] != word.parameter)
                continue;
            matched = true;
            if (e == kNormalText ? any_named : m_style_named[static_cast<size_t>(e)])
                element = e;
        }
        if (element >= 0) {
            SetElement(element);
            m_styled = true;
        } else if (matched && m_apply_indents) {
            m_styled = true;
        }
    } else if (name == "line") {
        // Only a file whose style sheet names the screenplay's elements, as
        // the program's own export does, has its title page taken.
        const bool screenplay_styles =
            std::any_of(m_style_named.begin(), m_style_named.end(), [](bool named) { return named; });
        if (m_may_take_title_page && screenplay_styles && m_text.compare(m_pos, 5, "\\page") == 0) {
            m_pos += 5;
            TakeTitlePage();
        } else {
            AppendCharacter('\n');
        }
    } else if (name == "cell") {
        // Of a table only the text remains, each cell a paragraph of its
        // own rather than glued to its neighbours.
        NewParagraph();
    } else if (name == "li") {
        m_left = word.parameter;
    } else if (name == "ri") {
        m_right = word.parameter;
    } else if (name == "sb") {
        m_space_before = word.parameter;
    } else if (name == "ql" || name == "qr" || name == "qc") {
        if (name == "qc" &&
            (IsElement(m_paragraph, kCharacter) || IsElement(m_paragraph, kParenthetical)))
            return;
        m_paragraph->style.Change([&](ScriptStyle& changed) {
            changed.align = name == "ql" ? kAlignLeft : name == "qr" ? kAlignRight : kAlignCentre;
            changed.set_mask |= kStyleAlign;
        });
    } else if (name == "caps") {
        m_caps = true;
    } else if (name == "endash") {
        AppendCharacter(0x2013);
    } else if (name == "emdash") {
        AppendCharacter(0x2014);
    } else if (name == "lquote") {
        AppendCharacter(0x2018);
    } else if (name == "rquote") {
        AppendCharacter(0x2019);
    } else if (name == "ldblquote") {
        AppendCharacter(0x201C);
    } else if (name == "rdblquote") {
        AppendCharacter(0x201D);
    } else if (name == "enspace" || name == "emspace") {
        AppendCharacter(0xA0);
    }
}

void RTFImporter::ReadUnicode(const RTFControlWord& word)
{
    int64_t value = word.parameter;
    if (value < 0)
        value += 65536;
    uint32_t c = value < 0 || value > 0x10FFFF ? kReplacement : static_cast<uint32_t>(value);
    if (c >= 0xDC00 && c <= 0xDFFF) {
        // The second half of a character beyond the basic plane.
        c = m_high_surrogate != 0 ? 0x10000 + ((m_high_surrogate - 0xD800) << 10) + (c - 0xDC00)
                                  : kReplacement;
        m_high_surrogate = 0;
    } else if (m_high_surrogate != 0) {
        m_high_surrogate = 0;
        AppendCharacter(kReplacement);
    }
    if (c >= 0xD800 && c <= 0xDBFF)
        m_high_surrogate = c;
    else if (c == 0x2028)
        AppendCharacter('\n');
    else if (c != 0)
        AppendCharacter(c);
    SkipUnicodeFallback();
}

void RTFImporter::SkipUnicodeFallback()
{
    // The characters that stand in for it in readers without Unicode, as
    // many as the file's "\\uc" says: a plain character or a "\\'"
    // escape counts one, line ends none; a brace or another word ends them.
    const size_t size = m_text.size();
    int32_t left = m_fallback_length;
    while (left > 0 && m_pos < size) {
        const char c = m_text[m_pos];
        if (c == '\r' || c == '\n') {
            ++m_pos;
            continue;
        }
        if (c == '{' || c == '}' || c == '\0')
            return;
        if (c == '\\') {
            if (m_pos + 1 >= size || m_text[m_pos + 1] != '\'')
                return;
            m_pos = std::min(size, m_pos + 4);
        } else {
            ++m_pos;
        }
        --left;
    }
}

void RTFImporter::ReadHexEscape()
{
    const size_t size = m_text.size();
    int value = 0;
    bool digits = true;
    for (int n = 0; n < 2 && m_pos < size; ++n, ++m_pos) {
        const int digit = HexValue(m_text[m_pos]);
        if (digit < 0)
            digits = false;
        if (digits)
            value = value * 16 + digit;
    }
    if (value != 0)
        AppendCharacter(CodePageCharacter(static_cast<uint8_t>(value)));
}

uint32_t RTFImporter::CodePageCharacter(uint8_t byte)
{
    if (m_code_page == 0)
        return byte;
    if (m_table == nullptr || m_table_page != m_code_page) {
        m_table = std::make_unique<std::array<uint32_t, 256>>();
        m_table_page = m_code_page;
        wxLogNull quiet;  // a code page without converter is no error
        const wxCSConv conv(wxString::Format("CP%u", m_code_page));
        for (uint32_t b = 0; b < 256; ++b) {
            (*m_table)[b] = b;
            if (!conv.IsOk())
                continue;
            const char in[2] = {static_cast<char>(b), '\0'};
            wchar_t out[4] = {};
            const size_t got = conv.ToWChar(out, 4, in, 1);
            if (got != wxCONV_FAILED && got >= 1 && out[0] != 0)
                (*m_table)[b] = static_cast<uint32_t>(out[0]);
        }
    }
    return (*m_table)[byte];
}

void RTFImporter::MapStyleName(int32_t number)
{
    const size_t size = m_text.size();
    while (m_pos < size && m_text[m_pos] == '\\') {
        ++m_pos;
        ParseControlWord();
    }
    wxString name;
    while (m_pos < size && m_text[m_pos] != ';' && m_text[m_pos] != '}' && m_text[m_pos] != '\0') {
        name += wxUniChar(static_cast<uint32_t>(static_cast<unsigned char>(m_text[m_pos])));
        ++m_pos;
    }
    const int32_t element = ElementOfStyleName(name);
    if (element != 0) {
        m_style_numbers[static_cast<size_t>(element)] = number;
        m_style_named[static_cast<size_t>(element)] = true;
    }
}

void RTFImporter::SkipGroup()
{
    const size_t size = m_text.size();
    const int32_t entry = m_depth;
    if (m_pos < size && m_text[m_pos] == '{') {
        ++m_depth;
        ++m_pos;
    }
    while (m_pos < size) {
        const char c = m_text[m_pos];
        if (c == '\0')
            return;
        ++m_pos;
        if (c == '\\') {
            // The escaped character is never a group brace.
            if (m_pos < size && m_text[m_pos] != '\0')
                ++m_pos;
        } else if (c == '{') {
            ++m_depth;
        } else if (c == '}') {
            if (m_depth - 1 < entry) {
                // The brace that closes the group: its end switches off
                // what the group switched on.
                GroupEnd();
                return;
            }
            --m_depth;
        }
    }
}

void RTFImporter::GroupEnd()
{
    const int32_t d = m_depth;
    if (d == m_markers[kBold] && m_paragraph->GetLastLeaf()->format->weight == kWeightBold) {
        ChangeRunFormat([](ScriptStyle& format) {
            format.weight = kWeightNormal;
            format.set_mask &= ~kStyleWeight;
        });
    }
    if (d == m_markers[kItalic] && m_paragraph->GetLastLeaf()->format->slant == kSlantItalic) {
        ChangeRunFormat([](ScriptStyle& format) {
            format.slant = kSlantUpright;
            format.set_mask &= ~kStyleSlant;
        });
    }
    if (d == m_markers[kUnderline] && m_paragraph->GetLastLeaf()->format->underline != 0) {
        ChangeRunFormat([](ScriptStyle& format) {
            format.underline = 0;
            format.set_mask &= ~kStyleUnderline;
        });
    }
    if (d == m_markers[kStrike] &&
        (m_paragraph->GetLastLeaf()->format->effects & kEffectStrikethrough) != 0)
        ChangeRunFormat([](ScriptStyle& format) { format.ClearFormatFlags(kEffectStrikethrough); });
    if (m_depth <= 0) {
        // Logged once per file: a file of stray braces must not flood the log.
        if (!m_underflow_logged)
            AppLog("RTFImporter::ImportRTFData(): RTF parser underflow");
        m_underflow_logged = true;
        m_depth = 0;
        return;
    }
    --m_depth;
    if (m_depth < m_header_depth)
        m_header_depth = kNoDepth;
}

void RTFImporter::ChangeRunFormat(const std::function<void(ScriptStyle&)>& change)
{
    // A new run starts in the format of the one before: a word changes
    // one attribute and leaves the others as they are.
    TextLeaf* last = m_paragraph->GetLastLeaf();
    if (!last->text.empty())
        last = m_paragraph->AppendLeaf(TextLeaf(wxString(), last->format));
    last->ChangeFormat(change);
}

void RTFImporter::AppendCharacter(uint32_t c)
{
    if (!m_body) {
        // Text before any paragraph word, in the document's own group or
        // in a group of its own, is the first paragraph's, from its first
        // character that is no blank; the header's tables hold none.
        if (m_header_depth != kNoDepth || m_depth < 1 || c == ' ')
            return;
        m_body = true;
    }
    if (m_high_surrogate != 0) {
        m_high_surrogate = 0;
        m_pending += wxUniChar(kReplacement);
    }
    m_pending += wxUniChar(c);
}

void RTFImporter::FlushText()
{
    if (m_pending.empty())
        return;
    if (m_caps)
        MakeUpperCase(m_pending);
    m_paragraph->GetLastLeaf()->text += SanitizeText(m_pending);
    m_pending.clear();
}

void RTFImporter::NewParagraph()
{
    FinishParagraph();
    m_paragraph = new Paragraph(m_screenplay, m_paragraph);
    SetElement(kNormalText);
    m_styled = false;
    m_left = m_right = m_space_before = 0;
    m_caps = false;
    m_finished = false;
}

void RTFImporter::FinishParagraph()
{
    FlushText();
    m_high_surrogate = 0;
    Paragraph& p = *m_paragraph;
    wxString copy = p.GetText();
    if (copy.StartsWith(kScrivenerKeepWithNextMark))
        copy.erase(0, wxStrlen(kScrivenerKeepWithNextMark));
    if (m_styled || copy.empty()) {
        if (m_apply_indents) {
            p.style.Change([&](ScriptStyle& changed) {
                changed.leftindent = TwipsToTenths(m_left);
                changed.rightindent = TwipsToTenths(m_right);
                changed.spacebefore = m_space_before / 240;
                changed.set_mask |= kStyleLeftIndent | kStyleRightIndent | kStyleSpaceBefore;
            });
        }
    } else {
        const Paragraph* previous = p.GetPrevious();
        const bool after_cue = IsElement(previous, kCharacter);
        int32_t element = kAction;
        if (copy.length() >= 5 && (StartsWithNoCase(copy, "INT.") || StartsWithNoCase(copy, "EXT.") ||
                                   StartsWithNoCase(copy, "I/E"))) {
            element = kSceneHeading;
        } else if (copy.length() >= 2 && copy.length() <= 30 && IsUpperCase(copy[0]) &&
                   IsUpperCase(copy[1]) && m_left > 2880) {
            element = copy.EndsWith(":") ? kTransition : kCharacter;
        } else if (copy.StartsWith("(") && copy.EndsWith(")") &&
                   (after_cue || IsElement(previous, kDialogue))) {
            element = kParenthetical;
        } else if (after_cue || IsElement(previous, kParenthetical)) {
            element = kDialogue;
        }
        SetElement(element);
    }
    if (IsElement(&p, kCharacter)) {
        RunText& last = p.GetLastLeaf()->text;
        const wxString shown = last.ToString();
        size_t mark = 0;
        if (EndsWithNoCase(shown, "(cont'd)") || EndsWithNoCase(shown, wxString::FromUTF8("(cont\xe2\x80\x99" "d)")))
            mark = 8;
        else if (EndsWithNoCase(shown, "(cont.)"))
            mark = 7;
        else if (EndsWithNoCase(copy, m_screenplay->cont_text))
            mark = std::min(last.length(), m_screenplay->cont_text.length());
        last.RemoveLast(mark);
    }
    p.MergeLeaves();
    m_finished = true;
}

void RTFImporter::TakeTitlePage()
{
    m_may_take_title_page = false;
    FlushText();
    if (m_screenplay->title_page == nullptr || m_start != m_screenplay->root)
        return;
    std::vector<Paragraph*> title;
    for (Paragraph* p = m_start; p != nullptr && p != m_paragraph; p = p->GetNext())
        title.push_back(p);
    if (title.empty())
        return;
    for (Paragraph* p : title)
        p->Unlink();
    Paragraph::LinkDetached(title);
    m_start = m_screenplay->root;
    m_screenplay->DeleteTitlePageParagraphs();
    m_screenplay->title_page->SetRoot(title.front());
    m_screenplay->title_page->Reset();
    title.front()->RenumberFrom(0, true);
    m_screenplay->root->RenumberFrom(0, true);
}

void RTFImporter::SetElement(int32_t element)
{
    if (static_cast<size_t>(element) < m_screenplay->styles.size())
        m_paragraph->style.Change([&](ScriptStyle& changed) {
            changed.SetBaseStyle(*m_screenplay->styles[static_cast<size_t>(element)]);
        });
}

bool RTFImporter::IsElement(const Paragraph* p, int32_t element) const
{
    return p != nullptr && p->style->IsBuiltinType(element);
}
