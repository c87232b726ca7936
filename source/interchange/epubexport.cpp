#include "interchange/epubexport.h"

#include "documents/documentstreams.h"
#include "foundation/applog.h"
#include "foundation/dialoghost.h"
#include "foundation/textutil.h"
#include "foundation/units.h"
#include "interchange/htmlexport.h"
#include "model/markup.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/scriptstyle.h"
#include "view/viewchooser.h"

#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// A template entry is a page or a style sheet; the script goes in through
// a placeholder, not through the template.
constexpr uint64_t kMaxTemplateEntryBytes = 4u * 1024u * 1024u;

// Removes every opening and closing tag of the kind (in any case) and
// wraps the whole text in it.
void WrapWholeIn(wxString& text, const char* tag)
{
    const wxString open = wxString::Format("<%s>", tag);
    const wxString close = wxString::Format("</%s>", tag);
    ReplaceText(text, open, wxString(), true, false);
    ReplaceText(text, close, wxString(), true, false);
    text = open + text + close;
}

// Bold, italic and underlined styles wrap the paragraph's whole text.
void WrapForStyle(wxString& text, const ScriptStyle& effective)
{
    if (effective.weight == kWeightBold)
        WrapWholeIn(text, "b");
    if (effective.slant == kSlantItalic)
        WrapWholeIn(text, "i");
    if (effective.underline != 0)
        WrapWholeIn(text, "u");
}

// The book's pages are XHTML5, which has no "strike" element and no
// unclosed "br": a struck-through run is written as "s", which marks the
// same thing.
void MakeXhtml(wxString& text)
{
    text.Replace("<br>", "<br/>", true);
    text.Replace("<strike>", "<s>", true);
    text.Replace("</strike>", "</s>", true);
}

bool JoinsPrevious(const Paragraph& p)
{
    const Paragraph* previous = p.GetPrevious();
    if (previous == nullptr)
        return false;
    const ScriptStyle& before = previous->style;
    if (p.style->IsBuiltinType(kParenthetical))
        return before.IsBuiltinType(kCharacter) || before.IsBuiltinType(kDialogue);
    if (p.style->IsBuiltinType(kDialogue))
        return before.IsBuiltinType(kCharacter) || before.IsBuiltinType(kParenthetical);
    return false;
}

// The language's code without its region: "en_US" and "en-GB" give "en".
wxString LanguageCode(const wxString& language)
{
    return language.BeforeFirst('_').BeforeFirst('-');
}

// The entry's whole content; false on a read error or when it is larger
// than a template entry may be.
bool ReadEntry(wxZipInputStream& zip, std::string& bytes)
{
    return ReadStreamWithin(zip, kMaxTemplateEntryBytes, bytes) == BoundedCopy::Whole;
}

}  // namespace

wxString EPUBExporter::EscapedField(const wxString& name) const
{
    // Escaped whole: a "<" in a field would break the book's XML.
    wxString text = m_screenplay->GetTitlePageField(name);
    text.Replace("&", "&amp;", true);
    text.Replace("<", "&lt;", true);
    text.Replace(">", "&gt;", true);
    return text;
}

wxString EPUBExporter::TitleField(const wxString& name, bool is_title) const
{
    wxString text = EscapedField(name);
    if (is_title) {
        text.Replace("\n\n", " <br/>", true);
    } else {
        text.Replace("\n\n", "<br/>&nbsp;<br/>", true);
    }
    text.Replace("\n", " <br/>", true);
    return text;
}

wxString EPUBExporter::TitleFieldText(const wxString& name) const
{
    wxString text;
    bool blank = false;
    for (const wxUniChar c : EscapedField(name)) {
        if (c == '\n') {
            blank = !text.empty();
            continue;
        }
        if (blank)
            text << ' ';
        blank = false;
        text << c;
    }
    return text;
}

wxString EPUBExporter::WriteScript() const
{
    switch (m_layout) {
    case kBook:
        return WriteBook();
    case kScript:
        return WriteScriptLayout();
    case kNoLayout:
        break;
    }
    return wxString();
}

wxString EPUBExporter::WriteBook() const
{
    wxString out;
    ContinuedCue cue(*m_screenplay);
    for (const Paragraph* p = m_screenplay->root; p != nullptr; p = p->GetNext()) {
        wxString text = ParagraphHtml(*p);
        cue.Apply(*p, text);
        if (p->style->IsBuiltinType(kSceneHeading)) {
            WrapWholeIn(text, "b");
        } else if (p->style->IsBuiltinType(kCharacter)) {
            text << ": ";
        } else if (p->style->IsBuiltinType(kParenthetical)) {
            text = AddParentheses(text);
            WrapWholeIn(text, "i");
        }
        MakeXhtml(text);
        text.Replace("--", "&mdash;", true);
        text = CurlQuotes(text, 0);
        if (JoinsPrevious(*p)) {
            if (!out.EndsWith(" "))
                out << ' ';
            out << text;
            continue;
        }
        const ScriptStyle effective = m_screenplay->ResolveStyle(p->style);
        WrapForStyle(text, effective);
        if (!out.empty())
            out << "</p>";
        out << "<p" << HtmlStyleAttribute(effective, true) << '>' << text;
    }
    if (!out.empty())
        out << "</p>";
    return out;
}

wxString EPUBExporter::WriteScriptLayout() const
{
    wxString out;
    ContinuedCue cue(*m_screenplay);
    for (const Paragraph* p = m_screenplay->root; p != nullptr; p = p->GetNext()) {
        wxString text = ScriptParagraphHtml(*p, cue);
        MakeXhtml(text);
        const ScriptStyle effective = m_screenplay->ResolveStyle(p->style);
        WrapForStyle(text, effective);
        out << "<p class=\"" << HtmlParagraphClass(p->style) << '"'
            << HtmlStyleAttribute(effective, true) << '>' << text << "</p>";
    }
    return out;
}

bool EPUBExporter::Export()
{
    if (!m_asked) {
        wxArrayString choices;
        choices.Add(_("Book (reformatted)"));
        choices.Add(_("Script (less compatible)"));
        DialogHost* host = GetDialogHost();
        const int chosen = RunViewChooser(host != nullptr ? host->GetWindow() : nullptr,
                                          _("Select an EPUB output format:"), _("EPUB Format"),
                                          choices, 0);
        m_layout = chosen == 0 ? kBook : chosen == 1 ? kScript : kNoLayout;
    }
    if (m_layout == kNoLayout)
        return false;
    LogTargetGuard guard;
    return WriteFromTemplate(ExportTemplatePath(m_layout == kBook ? "EPUB - Book.epub.template"
                                                                  : "EPUB - Script.epub.template"));
}

bool EPUBExporter::WriteFromTemplate(const wxString& template_path)
{
    wxFFileInputStream source(template_path, "rb");
    if (!source.IsOk())
        return false;
    wxTempFileOutputStream target(m_file_name);
    if (!target.IsOk())
        return false;

    wxString title = TitleField("Title", true);
    wxString title_text = TitleFieldText("Title");
    const wxString subtitle = TitleField("Subtitle", false);
    if (!subtitle.empty()) {
        title << ": " << subtitle;
        title_text << ": " << TitleFieldText("Subtitle");
    }
    // A book has a title: without one on the title page it is the
    // document's name, and failing that the file's.
    if (title.empty())
        title = title_text = EscapeMarkupText(m_screenplay->GetDocumentName());
    if (title.empty())
        title = title_text = EscapeMarkupText(wxFileName(m_file_name).GetName());
    const wxString author = TitleField("Author", false);
    const wxString copyright = TitleField("Copyright", false);
    // Where only text may stand, the fields go in without their line
    // breaks; an empty creator or rights entry is no entry at all.
    const std::pair<const char*, wxString> text_only[] = {
        {"<title>{{TITLE}}</title>", "<title>" + title_text + "</title>"},
        {"<dc:title>{{TITLE}}</dc:title>", "<dc:title>" + title_text + "</dc:title>"},
        {"<dc:creator>{{AUTHOR}}</dc:creator>",
         author.empty() ? wxString() : "<dc:creator>" + TitleFieldText("Author") + "</dc:creator>"},
        {"<dc:rights>{{COPYRIGHT}}</dc:rights>",
         copyright.empty() ? wxString() : "<dc:rights>" + TitleFieldText("Copyright") + "</dc:rights>"},
    };
    const std::pair<const char*, wxString> placeholders[] = {
        {"{{TITLE}}", title},
        {"{{AUTHOR}}", author},
        {"{{COPYRIGHT}}", copyright},
        {"{{CONTACT}}", TitleField("Contact", false)},
        {"{{DRAFTS}}", TitleField("Draft", false)},
        {"{{LANG}}", LanguageCode(m_screenplay->language)},
        {"{{UUID}}", CreateUuidString()},
        {"{{CREATOR}}", "Orvane Screenwriting Software"},
        {"{{DATE}}", wxDateTime::Now().Format("%Y-%m-%d")},
        {"<!-- Script placeholder -->", WriteScript()},
    };

    wxZipInputStream zip(source);
    wxZipOutputStream book(target, -1, wxConvUTF8);
    std::unique_ptr<wxZipEntry> entry;
    while (entry.reset(zip.GetNextEntry()), entry != nullptr) {
        std::string bytes;
        if (!ReadEntry(zip, bytes))
            return false;
        wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
        for (const auto& [place, value] : text_only)
            text.Replace(place, value, true);
        for (const auto& [placeholder, value] : placeholders)
            text.Replace(placeholder, value, true);
        // XHTML knows no named entities but XML's own: these two go in
        // as numbers.
        text.Replace("&nbsp;", "&#160;", true);
        text.Replace("&mdash;", "&#8212;", true);
        const wxScopedCharBuffer utf8 = text.utf8_str();
        wxZipEntry* written = NewDocumentEntry(entry->GetName());
        // Readers know a book by its first entry, which must be stored.
        if (entry->GetName() == kEPUBMimetypeEntry)
            written->SetMethod(wxZIP_METHOD_STORE);
        if (!book.PutNextEntry(written) || !book.Write(utf8.data(), utf8.length()).IsOk())
            return false;
    }
    if (zip.GetLastError() != wxSTREAM_EOF && zip.GetLastError() != wxSTREAM_NO_ERROR)
        return false;
    if (!book.Close())
        return false;
    return target.Commit();
}
