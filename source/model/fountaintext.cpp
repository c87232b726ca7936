#include "model/fountaintext.h"

#include "foundation/applog.h"
#include "foundation/charclass.h"
#include "foundation/textutil.h"
#include "model/paragraph.h"
#include "model/screenplay.h"

#include <algorithm>
#include <cwchar>
#include <string_view>
#include <vector>

namespace {

const wxChar* const kNoteLineToken = wxS("{{{liN}}}");
const wxChar* const kSoftBreakToken = wxS("{{{soR}}}");
const wxColour kSynopsisColour(0x40, 0xA0, 0xFF);

// Forced markers at the start of a line.
enum class Forced { None, Centred, Transition, Section, Heading, Action, Character, Lyric };

wxString TrimStart(const wxString& text)
{
    wxString out = text;
    out.Trim(false);
    return out;
}

// Whether the text holds a character that one of the markup replacements
// looks for (the tokens begin with a brace).
bool HasMarkupCharacter(const wxString& text)
{
    for (const wchar_t c : std::wstring_view(text.wc_str(), text.length())) {
        switch (c) {
        case '\\':
        case '/':
        case '*':
        case '_':
        case '<':
        case '>':
        case '{':
            return true;
        default:
            break;
        }
    }
    return false;
}

// StartsWith and EndsWith for a literal, without making a string of it.
bool Begins(const wxString& text, const wchar_t* prefix)
{
    return std::wcsncmp(text.wc_str(), prefix, std::wcslen(prefix)) == 0;
}

bool Ends(const wxString& text, const wchar_t* suffix)
{
    const size_t n = std::wcslen(suffix);
    return text.length() >= n && std::wmemcmp(text.wc_str() + text.length() - n, suffix, n) == 0;
}

bool IsOnly(const wxString& text, wxUniChar c)
{
    for (const wxUniChar ch : text) {
        if (ch != c)
            return false;
    }
    return true;
}

size_t LeadingCount(const wxString& text, wxUniChar c)
{
    size_t n = 0;
    while (n < text.length() && text[n] == c)
        ++n;
    return n;
}

// Fountain's capitals test: letters inside parentheses and notes do not
// count against it, but the line needs a letter and some text outside them.
bool IsFountainCapitals(const wxString& text)
{
    bool in_parenthesis = false;
    bool in_note = false;
    bool content = false;
    bool letter = false;
    const size_t length = text.length();
    for (size_t k = 0; k < length; ++k) {
        const wxUniChar c = text[k];
        const wxUniChar next = k + 1 < length ? text[k + 1] : wxUniChar(0);
        if (c == '(' || c == ')') {
            in_parenthesis = c == '(';
            continue;
        }
        if ((c == '[' && next == '[') || (c == ']' && next == ']')) {
            in_note = c == '[';
            ++k;
            continue;
        }
        const bool outside = !in_parenthesis && !in_note;
        content = content || outside;
        if (IsLetter(c)) {
            letter = true;
            if (outside && !IsUpperCase(c))
                return false;
        }
    }
    return letter && content;
}

// A line that is a note and nothing else: it starts with "[[" and its first
// "]]" ends it.
bool IsNoteLine(const wxString& line)
{
    return Begins(line, wxS("[[")) && line.find(wxS("]]")) == line.length() - 2;
}

// An empty line, or one that reads as empty once its note is taken out.
bool IsBlankOrNoteLine(const wxString& line)
{
    return line.empty() || IsNoteLine(line);
}

bool HasHeadingPrefix(const wxString& text)
{
    // Every prefix begins with an I or an E: other plain letters and marks
    // need no comparing.
    if (text.empty() || (text[0] < 0x80 && wxStrchr(wxS("iIeE"), static_cast<wchar_t>(text[0].GetValue())) == nullptr))
        return false;
    const wxString head = text.Left(4);
    for (const wxChar* prefix : {wxS("int."), wxS("int "), wxS("ext."), wxS("ext "), wxS("est."), wxS("est "), wxS("int/"), wxS("i/e."), wxS("i/e ")}) {
        if (CompareText(head, prefix, false) == 0)
            return true;
    }
    return false;
}


// TrimText in place, copying only when there is something to trim: most
// texts have none. Every character TrimText removes is at most a blank.
void TrimEnd(wxString& text)
{
    if (!text.empty() && (text[0] == '\n' || text.Last() <= ' '))
        text = TrimText(text, false);
}

void TrimEnds(wxString& text)
{
    if (!text.empty() && (text[0] <= ' ' || text.Last() <= ' '))
        text = TrimText(text, true);
}

// The lines of Fountain text: line breaks made single, notes kept on one
// line (text is changed to that end), the empty lines after the last text
// dropped.
std::vector<wxString> SplitFountainText(wxString& text)
{
    if (text.find('\r') != wxString::npos) {
        text.Replace(wxS("\r\n"), wxS("\n"));
        text.Replace(wxS("\r"), wxS("\n"));
    }
    if (text.find(wxS("[[")) != wxString::npos)
        text = ProtectNoteLineBreaks(text, wxS("[["), wxS("]]"));
    size_t end = text.length();
    while (end > 0 && text[end - 1] == '\n')
        --end;
    const wchar_t* const chars = text.wc_str();
    std::vector<wxString> split;
    split.reserve(static_cast<size_t>(std::count(chars, chars + end, '\n')) + 1);
    for (size_t start = 0; end > 0 && start <= end;) {
        size_t feed = text.find('\n', start);
        if (feed == wxString::npos || feed > end)
            feed = end;
        split.emplace_back(chars + start, feed - start);
        start = feed + 1;
    }
    return split;
}

// Line preparation after the split: a line of exactly two blanks joined
// with the line under it as a line break, trailing blanks removed. The
// split lines are taken (wxString has no move: they are swapped out).
std::vector<wxString> PrepareLines(std::vector<wxString>& split)
{
    std::vector<wxString> lines;
    lines.reserve(split.size());
    for (size_t j = 0; j < split.size(); ++j) {
        wxString& line = split[j];
        if (line == wxS("  ")) {
            line = kSoftBreakToken;
            if (j + 1 < split.size() && !split[j + 1].empty())
                line += split[++j];
        }
        TrimEnd(line);
        lines.emplace_back().swap(line);
    }
    return lines;
}

// The first pass: one paragraph per element line, with the lines that make
// no paragraph of their own (page breaks, synopses, further action lines)
// applied to the paragraphs around them.
class ElementReader {
public:
    ElementReader(Screenplay& screenplay, std::vector<wxString>& lines, std::vector<Paragraph*>& out)
        : m_screenplay(screenplay), m_lines(lines), m_out(out)
    {
    }
    void Read()
    {
        for (size_t i = 0; i < m_lines.size(); ++i)
            ReadLine(i);
    }

private:
    void ReadLine(size_t i);
    bool ReadSynopsisLine(const wxString& line);
    Forced ReadForcedMarker(const wxString& line, const wxString& trimmed, wxString& text) const;
    // before and after: whether the neighbouring lines count as blank.
    int ChooseElement(Forced forced, bool capitals, wxString& text, bool before_blank,
                      bool after_blank) const;
    void DropTrailingSoftBreak();
    // A new paragraph of the element holding text (which it takes).
    void AddParagraph(int element, bool centred, wxString& text);

    Screenplay& m_screenplay;
    std::vector<wxString>& m_lines;
    std::vector<Paragraph*>& m_out;
    Paragraph* m_last = nullptr;
    bool m_in_dialogue = false;
    bool m_page_break_pending = false;
    int m_previous_element = kNormalText;
};

bool ElementReader::ReadSynopsisLine(const wxString& line)
{
    if (!Begins(line, wxS("=")))
        return false;
    if (m_last == nullptr)
        return true;
    const bool section = m_last->GetLeaf(0)->text.StartsWith(wxS("#")) &&
                         m_last->style->basestyle == m_screenplay.styles[kNormalText]->name;
    wxString synopsis = section ? line : TrimStart(line.Mid(1));
    if (m_last->has_synopsis && !m_last->Extras().synopsis.empty())
        synopsis = m_last->Extras().synopsis + wxS("\n\n") + synopsis;
    m_last->SetSynopsis(synopsis);
    m_last->has_synopsis = true;
    m_last->SetSynopsisColour(kSynopsisColour);
    return true;
}

Forced ElementReader::ReadForcedMarker(const wxString& line, const wxString& trimmed,
                                       wxString& text) const
{
    if (trimmed.StartsWith(wxS(">")) && trimmed.EndsWith(wxS("<")) && trimmed.length() >= 2) {
        text = TrimText(trimmed.Mid(1, trimmed.length() - 2), true);
        return Forced::Centred;
    }
    if (Begins(trimmed, wxS(">"))) {
        text = TrimText(trimmed.Mid(1), true);
        return Forced::Transition;
    }
    if (Begins(line, wxS("."))  && line.length() >= 2 && IsAlphanumeric(line[1])) {
        text = line.Mid(1);
        return Forced::Heading;
    }
    if (Begins(line, wxS("!"))) {
        text = line.Mid(1);
        return Forced::Action;
    }
    if (Begins(trimmed, wxS("@"))) {
        text = trimmed.Mid(1);
        return Forced::Character;
    }
    if (Begins(line, wxS("~"))) {
        text = line.Mid(1);
        return Forced::Lyric;
    }
    text = line;
    return Begins(line, wxS("#")) ? Forced::Section : Forced::None;
}

void ElementReader::DropTrailingSoftBreak()
{
    if (m_last == nullptr)
        return;
    const size_t count = m_last->GetLeafCount();
    TextLeaf& run = *m_last->GetLastLeaf();
    if (!run.text.EndsWith(kSoftBreakToken))
        return;
    run.text.RemoveLast(wxStrlen(kSoftBreakToken));
    if (run.text.empty() && count > 1)
        m_last->RemoveLeaf(count - 1);
}

int ElementReader::ChooseElement(Forced forced, bool capitals, wxString& text,
                                 bool before_blank, bool after_blank) const
{
    switch (forced) {
    case Forced::Section: return kNormalText;
    case Forced::Heading: return kSceneHeading;
    case Forced::Action: return kAction;
    case Forced::Character: return kCharacter;
    case Forced::Transition: return kTransition;
    case Forced::Lyric: return kDialogue;
    case Forced::Centred:
    case Forced::None: break;
    }
    const bool centred = forced == Forced::Centred;
    if (capitals && Ends(text, wxS("TO:")))
        return kTransition;
    if (before_blank && after_blank && HasHeadingPrefix(text))
        return kSceneHeading;
    if (capitals && !after_blank && text.length() < 50 && m_previous_element != kCharacter &&
        !centred)
        return kCharacter;
    if (m_in_dialogue && !before_blank && !centred) {
        TrimEnds(text);
        if (text.length() > 2 && Begins(text, wxS("(")) && Ends(text, wxS(")"))) {
            text = text.Mid(1, text.length() - 2);
            return kParenthetical;
        }
        return kDialogue;
    }
    return kAction;
}

void ElementReader::ReadLine(size_t i)
{
    const wxString& line = m_lines[i];
    if (line.empty()) {
        m_in_dialogue = false;
        return;
    }
    // Most lines have no blank at either end and serve as trimmed.
    const bool padded = line[0] <= ' ' || line.Last() <= ' ';
    const wxString trimmed_copy = padded ? TrimText(line, true) : wxString();
    const wxString& trimmed = padded ? trimmed_copy : line;
    if (Begins(trimmed, wxS("===")) && IsOnly(trimmed, '=')) {
        m_page_break_pending = true;
        return;
    }
    if (ReadSynopsisLine(line))
        return;
    wxString text;
    const Forced forced = ReadForcedMarker(line, trimmed, text);
    if (forced != Forced::None)
        DropTrailingSoftBreak();
    const bool capitals = IsFountainCapitals(trimmed);
    const bool before_blank = i == 0 || IsBlankOrNoteLine(m_lines[i - 1]);
    bool after_blank = i + 1 >= m_lines.size() || IsBlankOrNoteLine(m_lines[i + 1]);
    if (!after_blank) {
        const wxString& after = m_lines[i + 1];
        after_blank = after[0] == '#' || after[0] == '=' || Begins(after, wxS("/*")) ||
                      Begins(after, wxS("[["));
    }
    const int element = ChooseElement(forced, capitals, text, before_blank, after_blank);
    if (element != kAction)
        TrimEnds(text);
    if (element == kCharacter) {
        const wxString lower = TrimText(LowerCase(text), false);
        if (Ends(lower, wxS("(cont'd)")) || Ends(lower, wxS("(cont\u2019d)"))) {
            TrimEnd(text);
            text.RemoveLast(8);
        }
    }
    m_in_dialogue = element == kCharacter || element == kParenthetical || element == kDialogue;
    TrimEnd(text);
    if (!m_page_break_pending && element == kAction && !before_blank && m_last != nullptr &&
        m_last->style->IsBuiltinType(kAction)) {
        m_last->GetLeaf(0)->text.append(wxS("\n") + text);
        return;
    }
    AddParagraph(element, forced == Forced::Centred, text);
    ClearNoteLine(m_lines[i]);
}

void ElementReader::AddParagraph(int element, bool centred, wxString& text)
{
    auto* p = new Paragraph(&m_screenplay);
    ScriptStyle style = p->style;
    // The element style is known here: the paragraph takes it as its base.
    style.SetBaseStyle(*m_screenplay.styles[static_cast<size_t>(element)]);
    if (m_page_break_pending) {
        if (!m_screenplay.ResolveStyle(style).pagebreakbefore) {
            style.pagebreakbefore = true;
            style.set_mask |= kStylePageBreakBefore;
        }
        m_page_break_pending = false;
    }
    // A leading backslash keeps the line from being read as a marker; before
    // "*" or "_" it escapes that character, which the markup pass resolves.
    if (Begins(text, wxS("\\")) && !Begins(text, wxS("\\*")) && !Begins(text, wxS("\\_")))
        text.erase(0, 1);
    if (centred) {
        style.align = kAlignCentre;
        style.set_mask |= kStyleAlign;
    }
    p->style = style;
    p->GetLeaf(0)->text = text;
    m_out.push_back(p);
    m_last = p;
    m_previous_element = element;
}

// The second pass over the paragraphs: sections folded into the synopsis
// of the next scene heading with outline levels, scene numbers, notes,
// escapes, centring, emphasis and dual dialogue, then the runs.
class InlineReader {
public:
    InlineReader(Screenplay& screenplay, std::vector<Paragraph*>& paragraphs)
        : m_screenplay(screenplay), m_paragraphs(paragraphs)
    {
    }
    void Read();

private:
    // Each returns true when it took the paragraph at k out of the list.
    bool ReadSection(size_t k, const wxString& text);
    void ReadSceneHeading(Paragraph& p, wxString& text);
    bool ReadNotes(size_t k, wxString& text);
    void ReadMarkup(size_t k, wxString& text);
    void MarkFirstSpeaker(size_t k);
    void PassNoteOn(size_t k, const wxString& note);

    Screenplay& m_screenplay;
    std::vector<Paragraph*>& m_paragraphs;
    wxString m_outline;
    int32_t m_depth = 0;
    int32_t m_lowest = 65535;
};

void InlineReader::Read()
{
    size_t k = 0;
    while (k < m_paragraphs.size()) {
        Paragraph& p = *m_paragraphs[k];
        wxString text = SanitizeText(p.GetLeaf(0)->text.ToString());
        if (ReadSection(k, text))
            continue;
        if (p.style->IsBuiltinType(kSceneHeading))
            ReadSceneHeading(p, text);
        if (ReadNotes(k, text))
            continue;
        ReadMarkup(k, text);
        ++k;
    }
    if (m_lowest != 0) {
        for (Paragraph* p : m_paragraphs) {
            if (p->style->IsBuiltinType(kSceneHeading))
                p->outline_level -= m_lowest;
        }
    }
}

// A note that a removed paragraph carried goes to the paragraph now at k,
// else to the one before it; with neither, the paragraph stays (emptied of
// text) rather than lose the note.
void InlineReader::PassNoteOn(size_t k, const wxString& note)
{
    if (k < m_paragraphs.size()) {
        Paragraph& next = *m_paragraphs[k];
        next.SetNote(note);
        next.has_note = true;
    } else if (k > 0) {
        Paragraph& previous = *m_paragraphs[k - 1];
        previous.SetNote(previous.has_note ? previous.Extras().note + wxS("\n\n") + note : note);
        previous.has_note = true;
    }
}

bool InlineReader::ReadSection(size_t k, const wxString& text)
{
    if (!Begins(text, wxS("#")))
        return false;
    Paragraph* p = m_paragraphs[k];
    m_depth = static_cast<int32_t>(LeadingCount(text, '#'));
    if (!m_outline.empty())
        m_outline << wxS("\n\n");
    m_outline << text;
    if (p->has_synopsis && !p->Extras().synopsis.empty())
        m_outline << wxS("\n\n") << p->Extras().synopsis;
    const wxString note = p->has_note ? p->Extras().note.str() : wxString();
    m_paragraphs.erase(m_paragraphs.begin() + static_cast<std::ptrdiff_t>(k));
    delete p;
    if (!note.empty())
        PassNoteOn(k, note);
    return true;
}

void InlineReader::ReadSceneHeading(Paragraph& p, wxString& text)
{
    int32_t level = m_depth;
    if (!m_outline.empty()) {
        if (p.has_synopsis && !p.Extras().synopsis.empty())
            m_outline << wxS("\n\n");
        else
            p.SetSynopsisColour(kSynopsisColour);
        p.has_synopsis = true;
        p.SetSynopsis(m_outline + p.Extras().synopsis);
        m_outline.clear();
        if (m_depth > 0)
            level = m_depth - 1;
    }
    p.outline_level = level;
    m_lowest = std::min(m_lowest, level);
    // " #" + number + "#" at the very end, the number without blanks.
    const size_t blank = text.rfind(' ');
    const size_t length = text.length();
    if (blank != wxString::npos && blank + 3 < length && text[blank + 1] == '#' && text.Last() == '#') {
        p.SetNumber(text.substr(blank + 2, length - blank - 3));
        text.erase(blank);
        ScriptStyle& heading = *m_screenplay.styles[kSceneHeading];
        heading.numbering = true;
        heading.number_locked = true;
        heading.set_mask |= kStyleNumbering;
    }
}

// Notes are taken out of the text in one pass: removing the leftmost
// "[[...]]" never makes a new one begin before it.
bool InlineReader::ReadNotes(size_t k, wxString& text)
{
    Paragraph* p = m_paragraphs[k];
    wxString rest;
    bool taken = false;
    size_t copied = 0;
    size_t search = 0;
    size_t close = wxString::npos;
    while (true) {
        const size_t open = text.find(wxS("[["), search);
        if (open == wxString::npos)
            break;
        // The first "]" after the opening; kept while the openings pass
        // over it, so a long run of unclosed openings stays linear.
        if (close == wxString::npos || close < open + 2)
            close = text.find(']', open + 2);
        if (close == wxString::npos)
            break;
        if (close == open + 2 || close + 1 >= text.length() || text[close + 1] != ']') {
            search = open + 1;
            continue;
        }
        wxString note = text.substr(open + 2, close - open - 2);
        note.Replace(kNoteLineToken, wxS("\n"));
        p->SetNote(p->has_note ? p->Extras().note + wxS("\n\n") + note : note);
        p->has_note = true;
        taken = true;
        rest << text.substr(copied, open - copied);
        copied = search = close + 2;
    }
    if (!taken)
        return false;
    rest << text.substr(copied);
    text = rest;
    if (!text.empty() || (k + 1 >= m_paragraphs.size() && k == 0))
        return false;
    const wxString note = p->Extras().note;
    m_paragraphs.erase(m_paragraphs.begin() + static_cast<std::ptrdiff_t>(k));
    delete p;
    PassNoteOn(k, note);
    return true;
}

// Every occurrence of the marker in turn becomes the opening tag, then the
// closing tag, and so on.
void AlternateTags(wxString& text, const wxString& marker, const wxString& opening,
                   const wxString& closing)
{
    wxString out;
    bool open = false;
    size_t copied = 0;
    for (size_t at = text.find(marker); at != wxString::npos; at = text.find(marker, copied)) {
        out << text.substr(copied, at - copied) << (open ? closing : opening);
        open = !open;
        copied = at + marker.length();
    }
    out << text.substr(copied);
    text = out;
}

void InlineReader::MarkFirstSpeaker(size_t k)
{
    for (size_t j = k; j-- > 0;) {
        ParagraphStyle& style = m_paragraphs[j]->style;
        if (style->IsBuiltinType(kParenthetical) || style->IsBuiltinType(kDialogue))
            continue;
        if (style->IsBuiltinType(kCharacter)) {
            style.Change([](ScriptStyle& changed) {
                changed.dualdialogue = true;
                changed.set_mask |= kStyleDualDialogue;
            });
        }
        return;
    }
}

void InlineReader::ReadMarkup(size_t k, wxString& text)
{
    Paragraph& p = *m_paragraphs[k];
    // Every replacement below looks for one of these characters (the
    // tokens begin with a brace): most paragraphs hold none and skip them.
    const bool markers = HasMarkupCharacter(text);
    if (markers) {
        text.Replace(wxS("\\*"), wxS("{{{asT}}}"));
        text.Replace(wxS("\\_"), wxS("{{{unD}}}"));
        text.Replace(wxS("/*"), wxS("{{{coO}}}"));
        text.Replace(wxS("*/"), wxS("{{{coC}}}"));
        text.Replace(wxS("\\."), wxS("{{{peR}}}"));
        if (text.length() >= 2 && text.StartsWith(wxS(">")) && text.EndsWith(wxS("<"))) {
            text = text.Mid(1, text.length() - 2);
            p.style.Change([&](ScriptStyle& changed) {
                changed.align = kAlignCentre;
                changed.set_mask |= kStyleAlign;
            });
        }
        text.Replace(wxS("<"), wxS("{{{leT}}}"));
        text.Replace(wxS(">"), wxS("{{{grT}}}"));
        AlternateTags(text, wxS("**"), wxS("<b>"), wxS("</b>"));
        AlternateTags(text, wxS("*"), wxS("<i>"), wxS("</i>"));
        AlternateTags(text, wxS("_"), wxS("<u>"), wxS("</u>"));
    }
    if (Ends(text, wxS("^")) && p.style->IsBuiltinType(kCharacter)) {
        text = TrimText(text.Left(text.length() - 1), false);
        MarkFirstSpeaker(k);
    }
    if (markers) {
        text.Replace(wxS("{{{asT}}}"), wxS("*"));
        text.Replace(wxS("{{{unD}}}"), wxS("_"));
        text.Replace(wxS("{{{coO}}}"), wxS("/*"));
        text.Replace(wxS("{{{coC}}}"), wxS("*/"));
        text.Replace(wxS("{{{peR}}}"), wxS("."));
        text.Replace(kNoteLineToken, wxS(""));
        text.Replace(kSoftBreakToken, wxS("<br/>"));
    } else if (text.find('&') == wxString::npos) {
        // Plain text: the paragraph's one run, in the plain format as the
        // first pass made it, takes the text as FromMarkedText would.
        p.GetLeaf(0)->text = text;
        return;
    }
    p.FromMarkedText(text);
    if (!markers)
        return;
    for (size_t r = 0; r < p.GetLeafCount(); ++r) {
        RunText& run = p.GetLeaf(r)->text;
        if (run.find(wxS("{{{")) == RunText::npos)
            continue;
        wxString text = run.ToString();
        text.Replace(wxS("{{{leT}}}"), wxS("<"));
        text.Replace(wxS("{{{grT}}}"), wxS(">"));
        run = text;
    }
}

}  // namespace

bool MaySpanLines(const wxString& line)
{
    wchar_t before = 0;
    for (const wchar_t c : std::wstring_view(line.wc_str(), line.length())) {
        if (c == '\r' || c == '\n' || (c == '[' && before == '['))
            return true;
        before = c;
    }
    return false;
}

wxString ProtectNoteLineBreaks(const wxString& text, const wxString& opening,
                               const wxString& closing)
{
    wxString out;
    size_t copied = 0;
    size_t search = 0;
    while (true) {
        const size_t open = text.find(opening, search);
        if (open == wxString::npos)
            break;
        const size_t close = text.find(closing, open + opening.length());
        if (close == wxString::npos)
            break;
        out << text.substr(copied, open - copied);
        wxString inside = text.substr(open, close - open);
        inside.Replace(wxS("\n"), kNoteLineToken);
        out << inside;
        copied = close;
        search = close + 1;
    }
    out.append(text, copied, wxString::npos);
    return out;
}

void ClearNoteLine(wxString& line)
{
    if (IsNoteLine(line))
        line.clear();
}

void FountainToParagraphs(wxString text, std::vector<Paragraph*>& paragraphs, Screenplay& screenplay)
{
    std::vector<wxString> lines = SplitFountainText(text);
    FountainLinesToParagraphs(lines, paragraphs, screenplay);
}

void FountainLinesToParagraphs(std::vector<wxString>& lines, std::vector<Paragraph*>& paragraphs,
                               Screenplay& screenplay)
{
    if (AppLogWants(kLogModel))
        AppLog("FountainToParagraphs()");
    paragraphs.clear();
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    if (lines.empty())
        return;
    std::vector<wxString> prepared = PrepareLines(lines);
    ElementReader(screenplay, prepared, paragraphs).Read();
    InlineReader(screenplay, paragraphs).Read();
}
