#include "interchange/htmlexport.h"

#include "foundation/folders.h"
#include "foundation/textutil.h"
#include "interchange/importer.h"
#include "model/markup.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/scriptstyle.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <string>

namespace {

// A template is a small page; anything larger is no template.
constexpr size_t kMaxTemplateBytes = 4u * 1024u * 1024u;

constexpr char kTitlePlaceholder[] = "<!-- Title placeholder -->";
constexpr char kContentPlaceholder[] = "<!-- Content placeholder -->";

// The template's text, its encoding detected; false when it cannot be read.
bool ReadTemplateText(const wxString& path, wxString& text)
{
    std::string bytes;
    if (!ReadWholeFile(path, bytes, kMaxTemplateBytes))
        return false;
    text = DecodeTextBytes(bytes);
    return true;
}

}  // namespace

void StripNonHtmlMarkup(wxString& text)
{
    for (const MarkupTagId id : {kTagFont, kTagSize, kTagColour, kTagBackground, kTagRevision,
                                 kTagMark, kTagLabel, kTagCategory})
        StripMarkupTag(text, GetMarkupTag(id));
}

const char* HtmlParagraphClass(const ScriptStyle& style)
{
    static constexpr std::pair<BuiltinElement, const char*> kClasses[] = {
        {kSceneHeading, "sceneheader"}, {kCharacter, "character"},   {kParenthetical, "parenthetical"},
        {kDialogue, "dialogue"},        {kTransition, "transition"}, {kShot, "shot"},
    };
    for (const auto& [element, name] : kClasses) {
        if (style.IsBuiltinType(element))
            return name;
    }
    return "action";
}

wxString ParagraphHtml(const Paragraph& paragraph)
{
    wxString text = NewlinesToHtmlBreaks(paragraph.ToMarkedText());
    StripNonHtmlMarkup(text);
    if (paragraph.style->HasEffect(kEffectAllCaps))
        UpperCaseMarkupText(text);
    return text;
}

void ContinuedCue::Apply(const Paragraph& paragraph, wxString& text)
{
    if (paragraph.style->IsBuiltinType(kSceneHeading)) {
        m_speaker.clear();
    } else if (paragraph.style->IsBuiltinType(kCharacter)) {
        const wxString plain = paragraph.GetText();
        if (CompareText(plain, m_speaker, false) == 0) {
            if (m_screenplay.dialogue_continues && !m_screenplay.cont_text.empty())
                text << ' ' << EscapeMarkupText(m_screenplay.cont_text);
        } else {
            m_speaker = plain;
        }
    }
}

wxString ScriptParagraphHtml(const Paragraph& paragraph, ContinuedCue& cue)
{
    wxString text = ParagraphHtml(paragraph);
    cue.Apply(paragraph, text);
    if (paragraph.style->IsBuiltinType(kParenthetical))
        text = AddParentheses(text);
    return text;
}

wxString HtmlStyleAttribute(const ScriptStyle& effective, bool with_page_break)
{
    wxString style;
    if (effective.align == kAlignCentre)
        style = "text-align: center;";
    else if (effective.align == kAlignRight)
        style = "text-align: right;";
    if (with_page_break && effective.pagebreakbefore)
        style << "page-break-before: always;";
    return style.empty() ? wxString() : wxString::Format(" style=\"%s\"", style);
}

wxString ExportTemplatePath(const wxString& name)
{
    return wxFileName(GetDataPath(wxS("templates")), name).GetFullPath();
}

bool HTMLExporter::Export()
{
    wxString page;
    if (!ReadTemplateText(ExportTemplatePath("HTML.html.template"), page))
        return false;
    // A file name may hold "&" or "<": escaped, it stays the page's text.
    page.Replace(kTitlePlaceholder, EscapeMarkupText(m_screenplay->GetDocumentName()));
    wxString out;
    wxString tail;
    const size_t at = page.find(kContentPlaceholder);
    if (at == wxString::npos) {
        out = page;
    } else {
        out = page.substr(0, at);
        tail = page.substr(at + wxStrlen(kContentPlaceholder));
    }
    ContinuedCue cue(*m_screenplay);
    for (const Paragraph* p = m_screenplay->root; p != nullptr; p = p->GetNext()) {
        const wxString text = ScriptParagraphHtml(*p, cue);
        const ScriptStyle effective = m_screenplay->ResolveStyle(p->style);
        out << "<p class=\"" << HtmlParagraphClass(p->style) << '"'
            << HtmlStyleAttribute(effective, false) << '>' << text << "</p>\n";
    }
    out << tail;

    wxLogNull quiet;  // failure is the result; the caller tells the user
    wxTempFile file;
    if (!file.Open(m_file_name))
        return false;
    if (!file.Write(out, wxConvUTF8)) {
        file.Discard();
        return false;
    }
    return file.Commit();
}
