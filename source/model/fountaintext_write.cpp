#include "model/fountaintext.h"

#include "foundation/charclass.h"
#include "model/paragraph.h"
#include "model/screenplay.h"

namespace {

// Every letter is upper case; a text without letters counts as capitals.
bool IsAllCapitals(const wxString& text)
{
    for (const wxUniChar c : text) {
        if (IsLetter(c) && !IsUpperCase(c))
            return false;
    }
    return true;
}

// "#" signs at the start followed by a blank.
bool StartsWithSectionMarker(const wxString& text)
{
    size_t n = 0;
    while (n < text.length() && text[n] == '#')
        ++n;
    return n > 0 && n < text.length() && text[n] == ' ';
}

wxString EscapeRunText(wxString text)
{
    text.Replace("/*", "{{{CoO}}}");
    text.Replace("*/", "{{{CoC}}}");
    text.Replace("*", "\\*");
    text.Replace("_", "\\_");
    text.Replace("{{{CoO}}}", "/*");
    text.Replace("{{{CoC}}}", "*/");
    return text;
}

// The scene number the heading shows: the one scene numbering gave it, or
// its stored number where numbering has not run.
wxString DisplayedSceneNumber(const Paragraph& p)
{
    return p.Extras().number_label.empty() ? p.Extras().number : p.Extras().number_label;
}

// The capitalised prefixes that keep a written heading from needing a leading ".".
bool HasWrittenHeadingPrefix(const wxString& text)
{
    for (const char* prefix : {"INT.", "INT ", "INT/", "EXT.", "EXT "}) {
        if (text.StartsWith(prefix))
            return true;
    }
    return text.StartsWith("I/E");
}

// Moves the first line of synopsis to a line of its own above the element.
void MoveFirstLineAbove(wxString& synopsis, wxArrayString& lines, size_t& insert_at)
{
    const size_t end = synopsis.find('\n');
    lines.Insert("\n" + synopsis.substr(0, end), insert_at++);
    synopsis = end == wxString::npos ? wxString() : synopsis.substr(end);
    while (synopsis.StartsWith("\n"))
        synopsis.erase(0, 1);
}

// Sections and section synopses folded into a synopsis go back above the
// element; the rest follows it as "= " lines.
void AddSynopsis(wxString synopsis, wxArrayString& lines, size_t insert_at)
{
    while (StartsWithSectionMarker(synopsis)) {
        while (StartsWithSectionMarker(synopsis))
            MoveFirstLineAbove(synopsis, lines, insert_at);
        while (synopsis.StartsWith("="))
            MoveFirstLineAbove(synopsis, lines, insert_at);
    }
    while (synopsis.EndsWith("\n"))
        synopsis.RemoveLast();
    synopsis.Replace("\n\n", "\n");
    synopsis.Replace("\n", "\n= ");
    if (!synopsis.empty())
        lines.Add("\n= " + synopsis);
}

// The markers that take the text from one character format to the next.
void AppendFormatChange(wxString& out, const ScriptStyle& from, const ScriptStyle& to)
{
    const bool underline_changed = (to.underline != 0) != (from.underline != 0);
    const bool slant_changed = to.slant != from.slant;
    if (underline_changed && to.underline != 0)
        out << '_';
    if (slant_changed && to.slant != kSlantUpright)
        out << '*';
    if (to.weight != from.weight)
        out << "**";
    if (slant_changed && to.slant == kSlantUpright)
        out << '*';
    if (underline_changed && to.underline == 0)
        out << '_';
}

}  // namespace

wxString ParagraphFountainText(const Paragraph& paragraph)
{
    const ScriptStyle plain(nullptr, 0);
    // The format that the markers written so far leave open.
    const ScriptStyle* open = &plain;
    wxString out;
    for (size_t r = 0; r < paragraph.GetLeafCount(); ++r) {
        const TextLeaf& run = *paragraph.GetLeaf(r);
        const ScriptStyle& format = run.format;
        const wxString text = EscapeRunText(run.text.ToString());
        size_t start = 0;
        for (;;) {
            const size_t end = text.find('\n', start);
            const wxString piece = text.substr(start, end == wxString::npos ? wxString::npos : end - start);
            if (!piece.empty()) {
                AppendFormatChange(out, *open, format);
                open = &format;
                out << piece;
            }
            if (end == wxString::npos)
                break;
            // Emphasis does not reach across a line break: it closes before
            // the break and opens again on the next line.
            AppendFormatChange(out, *open, plain);
            open = &plain;
            out << "  \n";
            start = end + 1;
        }
    }
    AppendFormatChange(out, *open, plain);
    return out;
}

void ParagraphsToFountain(const Screenplay& screenplay, wxArrayString& lines, const Paragraph* first,
                          const Paragraph* last)
{
    const size_t first_new = lines.size();
    bool second_speaker = false;
    const bool numbering = screenplay.styles[kSceneHeading]->numbering;
    for (const Paragraph* p = first != nullptr ? first : screenplay.root; p != nullptr; p = p->GetNext()) {
        const wxString text = p->GetText();
        const bool capitals = IsAllCapitals(text);
        wxString f = ParagraphFountainText(*p);
        const ScriptStyle resolved = screenplay.ResolveStyle(p->style);
        const ScriptStyle& own = p->style;
        // A page break stands on a line of its own after a blank line: directly
        // under a paragraph other readers take it as that paragraph's text.
        wxString prefix = resolved.pagebreakbefore ? "\n===\n" : "";
        // Fountain has no empty heading (a lone "." reads as action): one
        // is written only for the note or page break it carries.
        bool written = true;
        if (own.IsBuiltinType(kSceneHeading)) {
            MakeUpperCase(f);
            prefix << '\n';
            second_speaker = false;
            if (text.Strip(wxString::both).empty()) {
                f.clear();
                written = resolved.pagebreakbefore || (p->has_note && !p->Extras().note.empty());
            } else {
                if (!HasWrittenHeadingPrefix(f))
                    prefix << '.';
                if (numbering && !DisplayedSceneNumber(*p).empty())
                    f << " #" << DisplayedSceneNumber(*p) << '#';
            }
        } else if (own.IsBuiltinType(kAction)) {
            prefix << '\n';
            if (capitals && !text.empty() && IsPunctuation(text.Last()))
                prefix << '!';
            second_speaker = false;
        } else if (own.IsBuiltinType(kCharacter)) {
            if (second_speaker) {
                f << " ^";
                second_speaker = false;
            } else {
                second_speaker = resolved.dualdialogue;
            }
            prefix << '\n';
            MakeUpperCase(f);
        } else if (own.IsBuiltinType(kDialogue)) {
            // A speech line opening with "(" reads as a parenthetical; the
            // backslash keeps it speech.
            if (f.StartsWith("("))
                f.Prepend("\\");
            f.Replace("  \n(", "  \n\\(");
        } else if (own.IsBuiltinType(kParenthetical)) {
            if (!text.StartsWith("("))
                f = "(" + f;
            if (!text.EndsWith(")"))
                f << ')';
        } else if (own.IsBuiltinType(kTransition)) {
            prefix << '\n';
            MakeUpperCase(f);
            if (!text.empty() && !text.EndsWith("TO:"))
                f = "> " + f;
            second_speaker = false;
        } else if (own.IsBuiltinType(kShot)) {
            prefix << '\n';
            MakeUpperCase(f);
            second_speaker = false;
        } else {
            if (resolved.spacebefore > 0)
                prefix << '\n';
            second_speaker = false;
        }
        if (resolved.align == kAlignCentre)
            f = ">" + f + "<";
        if (p->has_note && !p->Extras().note.empty())
            f << "[[" << p->Extras().note << "]]";
        if (written)
            lines.Add(prefix + f);
        if (p->has_synopsis && !p->Extras().synopsis.empty())
            AddSynopsis(p->Extras().synopsis, lines, written ? lines.size() - 1 : lines.size());
        if (p == last)
            break;
    }
    while (first_new < lines.size() && lines[first_new].StartsWith("\n"))
        lines[first_new].erase(0, 1);
}
