#include "interchange/htmlimport.h"

#include "documents/documentstreams.h"
#include "foundation/applog.h"
#include "foundation/textutil.h"
#include "interchange/htmlentities.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/scriptstyle.h"
#include "model/selection.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/html/htmlwin.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/regex.h>
#include <wx/stream.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Stand-ins for "&lt;" and "&gt;" while a block's other references are
// decoded, so that escaped angle brackets stay text.
constexpr char kLessThan[] = "{{{leT}}}";
constexpr char kGreaterThan[] = "{{{grT}}}";

bool IsKeptFormatTag(const wxString& name)
{
    static const wxString kKept[] = {"b", "/b", "i", "/i", "u", "/u", "s", "/s"};
    for (const wxString& kept : kKept) {
        if (name == kept)
            return true;
    }
    return false;
}

// The next tag at or after from: the positions of its "<" and ">"; false
// when either is missing.
bool FindTag(const wxString& text, size_t from, size_t& open, size_t& close)
{
    open = text.find('<', from);
    if (open == wxString::npos)
        return false;
    close = text.find('>', open);
    return close != wxString::npos;
}

// The run mark-up knows strike-through as "<strike>".
void StrikeTagsToMarkup(wxString& text)
{
    text.Replace("<s>", "<strike>", true);
    text.Replace("</s>", "</strike>", true);
}

// The element named by a block's class.
BuiltinElement ElementOfClass(const wxString& block_class)
{
    const wxString name = block_class.Lower();
    if (name.StartsWith("scene"))
        return kSceneHeading;
    if (name == "action")
        return kAction;
    if (name == "character")
        return kCharacter;
    if (name == "parenthetical")
        return kParenthetical;
    if (name.StartsWith("dialog"))
        return kDialogue;
    if (name == "transition")
        return kTransition;
    if (name == "shot")
        return kShot;
    return kNormalText;
}

// The inline tag each recognised style declaration of a span stands for.
const char* SpanDeclarationTag(const wxString& declaration)
{
    if (declaration.StartsWith("font-weight:") && declaration.Contains("bold"))
        return "b";
    if (declaration.StartsWith("font-style:") && declaration.Contains("italic"))
        return "i";
    if (declaration.StartsWith("text-decoration:") && declaration.Contains("underline"))
        return "u";
    if (declaration.StartsWith("text-decoration:") && declaration.Contains("line-through"))
        return "s";
    return nullptr;
}

// The text with every tag replaced by what on_tag appends for its name
// (the text between "<" and ">"). The result is built as the scan goes, so
// that a text of many tags costs no more than its length.
template <typename OnTag>
wxString RewriteTags(const wxString& text, OnTag on_tag)
{
    wxString out;
    out.reserve(text.length());
    size_t position = 0;
    size_t open = 0;
    size_t close = 0;
    while (FindTag(text, position, open, close)) {
        out.append(text, position, open - position);
        on_tag(text.substr(open + 1, close - open - 1), out);
        position = close + 1;
    }
    out.append(text, position, wxString::npos);
    return out;
}

// Keeps the b, i, u and s tags of a block's content, turns styled spans
// into them and removes every other tag.
void RewriteBlockTags(wxString& content)
{
    static const wxRegEx kSpanStyle("style=\"(.+)\"", wxRE_ADVANCED);
    std::vector<wxString> pending;
    content = RewriteTags(content, [&pending](const wxString& name, wxString& out) {
        if (IsKeptFormatTag(name)) {
            out << '<' << name << '>';
        } else if (name.StartsWith("span")) {
            if (!kSpanStyle.Matches(name))
                return;
            wxString inserted;
            for (const wxString& declaration : wxSplit(kSpanStyle.GetMatch(name, 1), ';', 0)) {
                if (const char* tag = SpanDeclarationTag(declaration)) {
                    inserted.Prepend(wxString::Format("<%s>", tag));
                    pending.push_back(wxString::Format("</%s>", tag));
                }
            }
            out << inserted;
        } else if (name == "/span" && !pending.empty()) {
            out << pending.back();
            pending.pop_back();
        }
    });
}

// The content decoded once more where it was UTF-8 read as the single-byte
// code page: text that went through such a conversion before comes back.
void RepairDoubleEncoding(wxString& content)
{
    static wxCSConv single_byte(wxFONTENCODING_CP1252);
    const wxCharBuffer bytes = content.mb_str(single_byte);
    if (bytes.length() == 0)
        return;
    const wxString repaired = wxString::FromUTF8(bytes.data(), bytes.length());
    if (!repaired.empty())
        content = repaired;
}

// A p or div block: its opening tag without the ">", its content, and the
// position of its closing tag.
struct HtmlBlock {
    wxString opening;
    wxString content;
    size_t end = 0;
};

// The next block at or after from: a p block, or a div block once no "<p"
// is left; false when there is no further complete block. no_more_p
// remembers that no "<p" is left, so that a page of div blocks
// is not searched to its end for one at every block.
bool FindBlock(const wxString& text, size_t from, HtmlBlock& block, bool& no_more_p)
{
    size_t start = no_more_p ? wxString::npos : text.find("<p", from);
    no_more_p = start == wxString::npos;
    if (start == wxString::npos)
        start = text.find("<div", from);
    if (start == wxString::npos)
        return false;
    const size_t tag_end = text.find('>', start);
    if (tag_end == wxString::npos)
        return false;
    block.opening = text.substr(start, tag_end - start);
    const wxString closing = block.opening.StartsWith("<p") ? "</p>" : "</div>";
    const size_t close = text.find(closing, tag_end + 1);
    if (close == wxString::npos)
        return false;
    block.content = text.substr(tag_end + 1, close - tag_end - 1);
    block.end = close;
    return true;
}

wxString BlockClass(const wxString& opening)
{
    const size_t at = opening.find("class=\"");
    if (at == wxString::npos)
        return wxString();
    const size_t start = at + 7;
    const size_t end = opening.find('"', start);
    return opening.substr(start, end == wxString::npos ? wxString::npos : end - start);
}

void ReadBlockInto(Screenplay& screenplay, Paragraph& p, const HtmlBlock& block, bool utf8)
{
    wxString content = block.content;
    for (const char* blank : {"\r\n", "\n", "\r", "\t"})
        content.Replace(blank, " ", true);
    static const std::pair<const char*, const char*> kRenamed[] = {
        {"<em>", "<i>"},     {"</em>", "</i>"},     {"<strong>", "<b>"}, {"</strong>", "</b>"},
        {"<del>", "<s>"},    {"</del>", "</s>"},    {"<strike>", "<s>"}, {"</strike>", "</s>"},
        {"<br>", "\n"},      {"<br/>", "\n"},
    };
    for (const auto& [from, to] : kRenamed)
        content.Replace(from, to, true);
    content = TrimText(content, true);
    RewriteBlockTags(content);

    const BuiltinElement element = ElementOfClass(BlockClass(block.opening));
    if (element == kCharacter) {
        const wxString tail = content.Right(8);
        if (tail.length() == 8 && (CompareText(tail, "(CONT'D)", false) == 0 ||
                                   CompareText(tail, wxString::FromUTF8("(CONT\xE2\x80\x99" "D)"), false) == 0))
            content.RemoveLast(8);
    }
    if (block.opening.Contains("text-align: center")) {
        p.style.Change([&](ScriptStyle& changed) {
            changed.align = kAlignCentre;
            changed.set_mask |= kStyleAlign;
        });
    } else if (block.opening.Contains("text-align: right")) {
        p.style.Change([&](ScriptStyle& changed) {
            changed.align = kAlignRight;
            changed.set_mask |= kStyleAlign;
        });
    }
    p.style.Change([&](ScriptStyle& changed) { changed.SetBaseStyle(*screenplay.styles[element]); });
    if (utf8)
        RepairDoubleEncoding(content);
    content.Replace("&lt;", kLessThan, true);
    content.Replace("&gt;", kGreaterThan, true);
    DecodeHtmlEntities(content);
    content = HtmlToPlainText(content);
    content.Replace(kLessThan, "&lt;", true);
    content.Replace(kGreaterThan, "&gt;", true);
    content = SanitizeText(TrimText(content, true));
    StrikeTagsToMarkup(content);
    p.FromMarkedText(content);
}

// The whole file's bytes, up to the bound.
BoundedCopy ReadBoundedFile(const wxString& path, std::string& bytes)
{
    wxLogNull quiet;  // an unreadable file is the import's result
    wxFFileInputStream file(path, "rb");
    if (!file.IsOk())
        return BoundedCopy::Failed;
    return ReadStreamWithin(file, kMaxHtmlBytes, bytes);
}

// The deepest nesting of elements the rendered-page reader hands to the
// toolkit's HTML parser, which descends into every element by recursion:
// a page of some ten thousand unclosed tags would run it out of stack.
// Pages nest a few dozen levels.
constexpr int kMaxRenderedDepth = 2000;

bool IsVoidElement(const wxString& name)
{
    static const wxString kVoid[] = {"area", "base", "br", "col", "embed", "hr", "img", "input",
                                     "link", "meta", "param", "source", "track", "wbr"};
    const wxString lower = name.Lower();
    for (const wxString& element : kVoid) {
        if (lower == element)
            return true;
    }
    return false;
}

// How deep the page's elements nest, counting every start tag that is not
// empty and not closed by its own "/>" until an end tag closes it; stops
// counting once the depth passes limit.
int MeasureHtmlDepth(const wxString& html, int limit)
{
    int depth = 0;
    int deepest = 0;
    for (size_t at = html.find('<'); at != wxString::npos && deepest <= limit; at = html.find('<', at + 1)) {
        const size_t next = at + 1;
        if (next >= html.length())
            break;
        if (html[next] == '/') {
            depth = std::max(0, depth - 1);
            continue;
        }
        size_t end = next;
        while (end < html.length() && wxIsalnum(html[end]))
            ++end;
        if (end == next)
            continue;  // "<!", "<?" or a "<" of the text
        const size_t close = html.find('>', end);
        if (close == wxString::npos)
            break;
        if (html[close - 1] == '/' || IsVoidElement(html.substr(next, end - next)))
            continue;
        deepest = std::max(deepest, ++depth);
    }
    return deepest;
}

// An HTML window that loads nothing but the page it is given: a page from
// outside does not get to open other files for its images or frames.
class PageOnlyHtmlWindow : public wxHtmlWindow {
public:
    using wxHtmlWindow::wxHtmlWindow;
    wxHtmlOpeningStatus OnOpeningURL(wxHtmlURLType, const wxString&, wxString*) const override
    {
        return wxHTML_BLOCK;
    }
};

}  // namespace

bool ParseHtmlBlocks(Screenplay& screenplay, wxInputStream& stream)
{
    std::string bytes;
    if (ReadStreamWithin(stream, kMaxHtmlBytes, bytes) != BoundedCopy::Whole)
        return false;
    return ParseHtmlBlocks(screenplay, bytes);
}

bool ParseHtmlBlocks(Screenplay& screenplay, const std::string& bytes)
{
    bool utf8 = true;
    wxString text = ReplaceInvalidCharacters(wxString::FromUTF8(bytes.data(), bytes.size()));
    if (text.empty()) {
        text = wxString(bytes.data(), wxConvISO8859_1, bytes.size());
        utf8 = false;
    }
    Paragraph* current = screenplay.root;
    bool read = false;
    HtmlBlock block;
    bool no_more_p = false;
    for (size_t position = 0; FindBlock(text, position, block, no_more_p); position = block.end) {
        if (read)
            current = new Paragraph(&screenplay, current);
        ReadBlockInto(screenplay, *current, block, utf8);
        read = true;
    }
    return read;
}

wxString HtmlPreText(const wxString& html)
{
    wxString text;
    size_t position = 0;
    while (true) {
        const size_t lower = html.find("<pre>", position);
        const size_t upper = html.find("<PRE>", position);
        const size_t open = std::min(lower, upper);
        if (open == wxString::npos)
            break;
        const size_t close = std::min(html.find("</pre>", open + 5), html.find("</PRE>", open + 5));
        if (close == wxString::npos) {
            text << html.substr(open + 5);
            break;
        }
        text << html.substr(open + 5, close - open - 5);
        position = close;
    }
    wxString kept = RewriteTags(text, [](const wxString& name, wxString& out) {
        if (IsKeptFormatTag(name))
            out << '<' << name << '>';
    });
    StrikeTagsToMarkup(kept);
    return kept;
}

wxString RenderedHtmlText(const wxString& html)
{
    if (MeasureHtmlDepth(html, kMaxRenderedDepth) > kMaxRenderedDepth) {
        AppLog("RenderedHtmlText(): the page nests too deep to be rendered");
        return wxString();
    }
    wxWindow* parent = wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr;
    // Without a main window (a test, a batch run) a hidden frame holds it.
    wxFrame* holder = nullptr;
    if (parent == nullptr)
        parent = holder = new wxFrame(nullptr, wxID_ANY, wxString());
    wxString text;
    {
        wxLogNull quiet;  // the page's faults are no messages to the user
        auto* window = new PageOnlyHtmlWindow(parent, wxID_ANY, wxPoint(0, 0), wxSize(1, 1),
                                              wxHW_DEFAULT_STYLE, "htmlWindow");
        if (window->SetPage(html))
            text = window->ToText();
        window->Destroy();
    }
    if (holder != nullptr)
        holder->Destroy();
    return text;
}

bool HTMLImporter::Import()
{
    LogTargetGuard guard;
    std::string bytes;
    switch (ReadBoundedFile(m_file_name, bytes)) {
    case BoundedCopy::Whole:
        break;
    case BoundedCopy::TooLarge:
        ReportRefusedFile(TooLargeReason(kMaxHtmlBytes));
        return false;
    case BoundedCopy::Failed:
        return false;
    }
    // The markers are ASCII, the same bytes in UTF-8 and ISO 8859-1: the
    // page is only decoded here when it is read as plain text, so a large
    // script is not held a second time, four bytes a character, while its
    // blocks are read.
    const auto holds = [&bytes](const char* marker) { return bytes.find(marker) != std::string::npos; };
    const bool pre = holds("<pre>") || holds("<PRE>");
    bool classes = false;
    for (const char* marker : {"class=\"scene", "class=\"character", "class=\"Scene", "class=\"Character"})
        classes = classes || holds(marker);
    if (!pre && classes)
        return ParseHtmlBlocks(*m_screenplay, bytes);
    // UTF-8 when the bytes are UTF-8, else ISO 8859-1, which takes any bytes.
    wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
    if (text.empty())
        text = DecodeTextBytes(bytes);
    text = ReplaceInvalidCharacters(text);
    if (text.empty())
        return false;
    if (bytes.size() > kMaxHtmlPageBytes) {
        ReportRefusedFile(wxString::Format(_("It is not marked up as a script, and as a page of plain text it "
                                             "is larger than %u MB, more than any script takes."),
                                           static_cast<unsigned>(kMaxHtmlPageBytes / (1024 * 1024))));
        return false;
    }

    wxString plain = pre ? HtmlPreText(text) : RenderedHtmlText(text);
    DecodeHtmlEntities(plain);
    plain = SanitizeText(plain);
    // A page of blanks and control characters shows nothing to import.
    if (TrimText(plain, true).empty())
        return false;
    m_screenplay->root->style = *m_screenplay->styles[kNormalText];
    Selection selection(m_screenplay);
    selection.SetFromPlainText(plain, pre, true);
    PasteAtScriptStart(*m_screenplay, selection);
    return true;
}
