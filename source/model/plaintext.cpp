#include "model/plaintext.h"

#include "foundation/applog.h"
#include "foundation/charclass.h"
#include "foundation/textutil.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/scriptstyle.h"

#include <initializer_list>

namespace {

const wxString kContRight = wxString::FromUTF8("(cont\xE2\x80\x99" "d)");

// The cue without a continuation marker at its end ("(cont'd)", "(cont.)"
// or the screenplay's own continuation text, any letter case).
wxString CutContinuation(const wxString& cue, const Screenplay& screenplay)
{
    if (EndsWithNoCase(cue, "(cont'd)") || EndsWithNoCase(cue, kContRight))
        return cue.Left(cue.length() - 8);
    if (EndsWithNoCase(cue, "(cont.)"))
        return cue.Left(cue.length() - 7);
    if (!screenplay.cont_text.empty() && EndsWithNoCase(cue, screenplay.cont_text))
        return cue.Left(cue.length() - screenplay.cont_text.length());
    return cue;
}

Paragraph* NewParagraph(Screenplay& screenplay, const ScriptStyle& style, const wxString& text,
                        bool markup)
{
    auto* p = new Paragraph(&screenplay);
    p->style = style;
    if (markup)
        p->FromMarkedText(text);
    else
        p->GetLeaf(0)->text = text;
    return p;
}

// A new paragraph style of the screenplay derived from the element style.
ScriptStyle MakeElementStyle(Screenplay& screenplay, int element)
{
    ScriptStyle style(&screenplay);
    style.SetBaseStyle(*screenplay.styles[static_cast<size_t>(element)]);
    return style;
}

bool IsElement(int element, std::initializer_list<int> list)
{
    for (int e : list) {
        if (e == element)
            return true;
    }
    return false;
}

int PlainTextElement(wxString& line, const Screenplay& screenplay, const ScriptStyle& previous,
                     bool in_dialogue, bool join, bool blank_seen)
{
    const bool cont = line.length() >= 9 && (EndsWithNoCase(line, " (cont'd)") ||
                                             EndsWithNoCase(line, " " + kContRight));
    const bool voice = EndsWithNoCase(line, " (V.O.)") || EndsWithNoCase(line, " (O.S.)");
    const bool caps = IsCapitalsOutsideParentheses(line);
    const wxString head4 = line.Left(4);
    if (caps && (line.EndsWith(":") || line.StartsWith("FADE ")))
        return kTransition;
    if ((caps && (line.StartsWith("INT") || line.StartsWith("EXT") || line.StartsWith("I/E"))) ||
        CompareText(head4, "int.", false) == 0 || CompareText(head4, "ext.", false) == 0 ||
        CompareText(head4, "i/e ", false) == 0)
        return kSceneHeading;
    if (caps && !previous.IsBuiltinType(kCharacter)) {
        const wxUniChar last = line.Last();
        const bool cue = IsAlphanumeric(last) || last == ')' || voice || cont ||
                         (last == '.' && line.find('.') != line.rfind('.'));
        if (cue) {
            line = CutContinuation(line, screenplay);
            return kCharacter;
        }
    }
    if (!in_dialogue || caps)
        return kAction;
    if (line.StartsWith("(") && line.EndsWith(")")) {
        line = line.Mid(1, line.length() >= 2 ? line.length() - 2 : 0);
        return kParenthetical;
    }
    if (!previous.IsBuiltinType(kDialogue) || (join && !blank_seen))
        return kDialogue;
    return kAction;
}

int FormattedTextElement(wxString& line, const wxString& before, const wxString& after,
                         const Paragraph* last, bool in_dialogue)
{
    const bool caps = IsCapitalsOutsideParentheses(line);
    if (caps && line.EndsWith("TO:"))
        return kTransition;
    if (before.empty() && after.empty()) {
        for (const char* prefix : {"INT.", "INT ", "EXT.", "EXT ", "EST.", "EST ", "INT./EXT.",
                                   "INT/EXT.", "INT/EXT ", "I/E.", "I/E "}) {
            if (line.StartsWith(prefix))
                return kSceneHeading;
        }
    }
    if (caps && !after.empty() && line.length() < 50 &&
        (last == nullptr || !last->style->IsBuiltinType(kCharacter)))
        return kCharacter;
    if (in_dialogue && !before.empty()) {
        const wxString trimmed = TrimText(line, true);
        if (trimmed.length() >= 3 && trimmed.StartsWith("(") && trimmed.EndsWith(")")) {
            line = trimmed.Mid(1, trimmed.length() - 2);
            return kParenthetical;
        }
        line = trimmed;
        return kDialogue;
    }
    return kAction;
}

// Adds the next line of a paragraph broken across lines. A line that ends
// in a hyphen after a letter broke a hyphenated word there ("soon-to-" then
// "be-born"): the word goes on without a blank.
void AppendBrokenLine(RunText& text, const wxString& line)
{
    const size_t n = text.length();
    if (n < 2 || text[n - 1] != '-' || !IsLetter(text[n - 2]))
        text.append(wxS(" ") + line);
    else
        text.append(line);
}

}  // namespace

bool IsCapitalsOutsideParentheses(const wxString& text)
{
    bool in_parenthesis = false;
    bool content = false;
    for (const wxUniChar c : text) {
        if (c == '(') {
            in_parenthesis = true;
            continue;
        }
        if (in_parenthesis) {
            if (c == ')')
                in_parenthesis = false;
            continue;
        }
        content = true;
        if (IsLetter(c) && !IsUpperCase(c))
            return false;
    }
    return content;
}

void PlainTextToParagraphs(wxString text, std::vector<Paragraph*>& paragraphs,
                           Screenplay& screenplay, bool join, bool markup)
{
    if (AppLogWants(kLogModel))
        AppLog("PlainTextToParagraphs()");
    paragraphs.clear();
    if (text.empty())
        return;
    const wxArrayString lines = wxSplit(TrimText(text, true), '\n', '\0');
    Paragraph* last = nullptr;
    ScriptStyle previous(&screenplay);
    bool in_dialogue = false;
    bool blank_seen = false;
    for (wxString line : lines) {
        line = TrimText(line, true);
        if (line.empty()) {
            blank_seen = true;
            continue;
        }
        const int element = PlainTextElement(line, screenplay, previous, in_dialogue, join, blank_seen);
        in_dialogue = IsElement(element, {kCharacter, kParenthetical, kDialogue});
        line = SanitizeText(TrimText(line, true));
        const ScriptStyle style = MakeElementStyle(screenplay, element);
        if (last != nullptr && join && !blank_seen && style == previous &&
            IsElement(element, {kDialogue, kParenthetical, kAction})) {
            // A marked line is read with its tags, after the runs so far.
            if (markup)
                last->FromMarkedText(last->ToMarkedText() + ' ' + line);
            else
                last->GetLeaf(0)->text.append(wxS(" ") + line);
        } else {
            last = NewParagraph(screenplay, style, line, markup);
            paragraphs.push_back(last);
            previous = style;
        }
        blank_seen = false;
    }
}

void FormattedTextToParagraphs(wxString text, std::vector<Paragraph*>& paragraphs,
                                                      Screenplay& screenplay)
{
    if (AppLogWants(kLogModel))
        AppLog("FormattedTextToParagraphs()");
    paragraphs.clear();
    if (text.empty())
        return;
    text.Replace("\r\n", "\n");
    text.Replace("\r", "\n");
    const wxArrayString lines = wxSplit(TrimText(text, true), '\n', '\0');
    Paragraph* last = nullptr;
    bool in_dialogue = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        wxString line = lines[i];
        const wxString before = i > 0 ? lines[i - 1] : wxString();
        const wxString after = i + 1 < lines.size() ? lines[i + 1] : wxString();
        if (line.empty()) {
            in_dialogue = false;
            continue;
        }
        const int element = FormattedTextElement(line, before, after, last, in_dialogue);
        in_dialogue = IsElement(element, {kCharacter, kParenthetical, kDialogue});
        line = SanitizeText(TrimText(line, true));
        if (element == kCharacter)
            line = TrimText(CutContinuation(line, screenplay), true);
        const ScriptStyle style = MakeElementStyle(screenplay, element);
        if (!before.empty() && last != nullptr && style == last->style.get()) {
            AppendBrokenLine(last->GetLeaf(0)->text, line);
            continue;
        }
        last = NewParagraph(screenplay, style, line, false);
        paragraphs.push_back(last);
    }
}
