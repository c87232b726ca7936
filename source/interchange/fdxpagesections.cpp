// The page sections of a Final Draft XML file: the header and footer with
// the first page's number, and the texts and rules of MORE and CONT'D.
#include "interchange/fdxexport.h"
#include "interchange/fdxformat.h"
#include "interchange/fdximport.h"
#include "model/screenplay.h"

#include <wx/xml/xml.h>

namespace {

// The "DynamicLabel" type of a header field, by its lower-case name; empty
// for a field the format has no label for.
wxString DynamicLabelType(const wxString& name)
{
    if (name == wxS("date"))
        return wxS("Date");
    if (name == wxS("filename"))
        return wxS("File Name");
    if (name == wxS("page"))
        return wxS("Page #");
    if (name == wxS("pagecolor") || name.StartsWith(wxS("pagerev")))
        return wxS("Collated Revisions");
    if (name == wxS("revision"))
        return wxS("Active Revision");
    if (name.StartsWith(wxS("scene")))
        return wxS("Scene #");
    for (const wxChar* date : {wxS("yy"), wxS("mm"), wxS("m-"), wxS("dd"), wxS("d-")}) {
        if (name.StartsWith(date))
            return wxS("Date");
    }
    return wxString();
}

// The header text of a "DynamicLabel" type; empty for any other type.
wxString FieldOfDynamicLabel(const wxString& type)
{
    static const struct {
        const wxChar* type;
        const wxChar* field;
    } kFields[] = {
        {wxS("Date"), wxS("@")},
        {wxS("File Name"), wxS("{Filename}")},
        {wxS("Collated Revisions"), wxS("{PageColor}")},
        {wxS("Active Revision"), wxS("{Revision}")},
        {wxS("Page #"), wxS("#")},
        {wxS("Scene #"), wxS("{Scene}")},
    };
    for (const auto& entry : kFields) {
        if (type == entry.type)
            return entry.field;
    }
    return wxString();
}

// Fills an emptied header or footer "Paragraph" from the program's text:
// plain characters as "Text" elements, fields as "DynamicLabel" elements.
void FillHeaderParagraph(wxXmlNode* paragraph, const wxString& text)
{
    wxString pending;
    const auto field = [&](const wxString& name) {
        if (name.empty()) {
            pending << '{';
            return;
        }
        AddFDXTextNode(paragraph, pending);
        pending.clear();
        const wxString type = DynamicLabelType(name.Lower());
        if (type.empty())
            return;
        auto* label = new wxXmlNode(wxXML_ELEMENT_NODE, wxS("DynamicLabel"));
        SetFDXAttribute(label, wxS("Type"), type);
        paragraph->AddChild(label);
    };
    const size_t length = text.length();
    for (size_t i = 0; i < length; ++i) {
        const wxUniChar ch = text[i];
        if (ch == '\\') {
            if (++i == length)
                break;
            pending << text[i];
        } else if (ch == '#') {
            field(wxS("page"));
        } else if (ch == '*' && i + 1 < length && text[i + 1] == '*') {
            ++i;
            field(wxS("revision"));
        } else if (ch == '*') {
            field(wxS("pagecolor"));
        } else if (ch == '@') {
            field(wxS("date"));
        } else if (const size_t close = ch == '{' ? text.find('}', i + 1) : wxString::npos; close != wxString::npos) {
            const wxString name = text.substr(i + 1, close - i - 1);
            i = close;
            for (int digits = 0; digits < 2 && i + 1 < length && wxIsdigit(text[i + 1]); ++digits)
                ++i;
            field(name);
        } else {
            pending << ch;
        }
    }
    AddFDXTextNode(paragraph, pending);
}

// The characters that the header and footer texts read as fields or as the
// escape; a file's plain text keeps them as text behind a backslash.
wxString EscapeHeaderText(const wxString& text)
{
    wxString escaped;
    escaped.reserve(text.length());
    for (const wxUniChar ch : text) {
        if (ch == '\\' || ch == '#' || ch == '*' || ch == '@' || ch == '{')
            escaped << '\\';
        escaped << ch;
    }
    return escaped;
}

// The program's text of a file's "Header" or "Footer": its paragraphs
// joined by five blanks.
wxString ReadHeaderText(const XmlTreeNode* element)
{
    const wxString gap(' ', 5);
    wxString text;
    for (const XmlTreeNode* paragraph = element->GetChildren(); paragraph != nullptr;
         paragraph = paragraph->GetNext()) {
        if (!IsFDXElement(paragraph, "Paragraph"))
            continue;
        if (!text.empty())
            text << gap;
        for (const XmlTreeNode* child = paragraph->GetChildren(); child != nullptr; child = child->GetNext()) {
            if (IsFDXElement(child, "Text") && child->GetChildren() != nullptr) {
                const wxString content = child->GetChildren()->GetContent();
                if (content == wxS("\t"))
                    text << (text.empty() ? wxString() : gap);
                else
                    text << EscapeHeaderText(content);
            } else if (IsFDXElement(child, "DynamicLabel")) {
                text << FieldOfDynamicLabel(FDXAttribute(child, "Type"));
            }
        }
    }
    return text;
}

}  // namespace

void FDXExporter::WriteHeaderAndFooter(wxXmlNode* element)
{
    const Screenplay& s = *m_screenplay;
    for (wxXmlNode* part = element->GetChildren(); part != nullptr; part = part->GetNext()) {
        const bool header = IsFDXElement(part, wxS("Header"));
        if (!header && !IsFDXElement(part, wxS("Footer")))
            continue;
        const wxString& text = header ? s.page_header : s.page_footer;
        for (wxXmlNode* paragraph = part->GetChildren(); paragraph != nullptr; paragraph = paragraph->GetNext()) {
            if (!IsFDXElement(paragraph, wxS("Paragraph")))
                continue;
            while (wxXmlNode* child = paragraph->GetChildren()) {
                paragraph->RemoveChild(child);
                delete child;
            }
            FillHeaderParagraph(paragraph, text);
        }
    }
    SetFDXAttribute(element, wxS("HeaderFirstPage"), FDXFlag(s.header_first_page));
    SetFDXAttribute(element, wxS("HeaderVisible"), FDXFlag(!s.page_header.empty()));
    SetFDXAttribute(element, wxS("FooterFirstPage"), FDXFlag(s.footer_first_page));
    SetFDXAttribute(element, wxS("FooterVisible"), FDXFlag(!s.page_footer.empty()));
    SetFDXAttribute(element, wxS("StartingPage"), s.pagenumber_start);
}

void FDXImporter::ReadHeaderAndFooter(const XmlTreeNode* element)
{
    Screenplay& s = *m_screenplay;
    for (const XmlTreeNode* part = element->GetChildren(); part != nullptr; part = part->GetNext()) {
        const bool header = IsFDXElement(part, "Header");
        if (!header && !IsFDXElement(part, "Footer"))
            continue;
        const wxString text = ReadHeaderText(part);
        if (FDXAttribute(element, header ? "HeaderVisible" : "FooterVisible") == wxS("Yes"))
            (header ? s.page_header : s.page_footer) = text;
    }
    s.header_first_page = FDXAttribute(element, "HeaderFirstPage") == wxS("Yes");
    s.footer_first_page = FDXAttribute(element, "FooterFirstPage") == wxS("Yes");
    s.pagenumber_start = element->GetAttribute("StartingPage", wxS("1"));
}

void FDXExporter::WriteMoresAndContinueds(wxXmlNode* element)
{
    const Screenplay& s = *m_screenplay;
    for (wxXmlNode* child = element->GetChildren(); child != nullptr; child = child->GetNext()) {
        if (IsFDXElement(child, wxS("DialogueBreaks"))) {
            SetFDXAttribute(child, wxS("AutomaticCharacterContinueds"), FDXFlag(s.dialogue_continues));
            SetFDXAttribute(child, wxS("BottomOfPage"), FDXFlag(s.dialogue_pagebreaks));
            SetFDXAttribute(child, wxS("TopOfNext"), FDXFlag(s.dialogue_pagebreaks));
            SetFDXAttribute(child, wxS("DialogueBottom"), s.more_text);
            SetFDXAttribute(child, wxS("DialogueTop"), s.cont_text);
        } else if (IsFDXElement(child, wxS("SceneBreaks"))) {
            SetFDXAttribute(child, wxS("ContinuedNumber"), FDXFlag(s.scenes_continue));
            SetFDXAttribute(child, wxS("SceneBottomOfPage"), FDXFlag(s.scenes_continue));
            SetFDXAttribute(child, wxS("SceneTopOfNext"), FDXFlag(s.scenes_continue));
            SetFDXAttribute(child, wxS("SceneBottom"), wxString::Format("(%s)", s.continued_text));
            SetFDXAttribute(child, wxS("SceneTop"), wxString::Format("%s:", s.continued_text));
        }
    }
}

void FDXImporter::ReadMoresAndContinueds(const XmlTreeNode* element)
{
    Screenplay& s = *m_screenplay;
    const auto yes = [](const XmlTreeNode* node, const char* name) { return FDXAttribute(node, name) == wxS("Yes"); };
    for (const XmlTreeNode* child = element->GetChildren(); child != nullptr; child = child->GetNext()) {
        if (IsFDXElement(child, "DialogueBreaks")) {
            s.dialogue_continues = yes(child, "AutomaticCharacterContinueds");
            s.dialogue_pagebreaks = yes(child, "BottomOfPage") || yes(child, "TopOfNext");
            wxString more;
            if (child->GetAttribute("DialogueBottom", &more))
                s.more_text = more;
            m_file_cont_text = FDXAttribute(child, "DialogueTop");
        } else if (IsFDXElement(child, "SceneBreaks")) {
            s.scenes_continue = yes(child, "SceneBottomOfPage") || yes(child, "SceneTopOfNext");
            // The word is written as "WORD:" at the top of the next page.
            const wxString top = FDXAttribute(child, "SceneTop");
            if (top.length() > 1 && top.EndsWith(wxS(":")))
                s.continued_text = top.Left(top.length() - 1);
        }
    }
}
