#include "model/selection.h"

#include "foundation/applog.h"
#include "foundation/charclass.h"
#include "foundation/folders.h"
#include "foundation/textutil.h"
#include "foundation/xmltree.h"
#include "foundation/xmlwriter.h"
#include "model/fountaintext.h"
#include "model/paragraph.h"
#include "model/plaintext.h"
#include "model/screenplay.h"
#include "model/xml_util.h"

#include <wx/base64.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/xml/xml.h>

namespace {

wxString ScreenplayIdentity(const Screenplay* screenplay)
{
    return wxString::Format(wxS("%p"), static_cast<const void*>(screenplay));
}

wxString CacheFolder(const Screenplay* screenplay)
{
    return screenplay != nullptr ? screenplay->GetImageFolder() : wxString();
}

// The path of an image of the document's cache folder; empty when there is
// no folder or the name is not a plain file name.
wxString ImagePath(const Screenplay* screenplay, const wxString& name)
{
    const wxString folder = CacheFolder(screenplay);
    if (folder.empty() || !IsPlainFileName(name))
        return wxString();
    return wxFileName(folder, name).GetFullPath();
}

void WriteImages(const Screenplay* screenplay, const Paragraph& p, wxArrayString& written,
                 wxXmlNode* element)
{
    for (size_t i = 0; i < p.GetLeafCount(); ++i) {
        const TextLeaf& run = *p.GetLeaf(i);
        if (!run.IsImage() || written.Index(run.image_name) != wxNOT_FOUND)
            continue;
        const wxString path = ImagePath(screenplay, run.image_name);
        wxFile file;
        if (path.empty() || !wxFileName::FileExists(path) || !file.Open(path))
            continue;
        const wxFileOffset length = file.Length();
        wxMemoryBuffer bytes;
        if (length > 0 && file.Read(bytes.GetWriteBuf(static_cast<size_t>(length)), static_cast<size_t>(length)) != length)
            continue;
        bytes.UngetWriteBuf(length > 0 ? static_cast<size_t>(length) : 0);
        wxXmlNode* image = AddXmlChild(element, wxS("image"));
        AddXmlAttr(image, wxS("name"), run.image_name);
        wxXmlNode* data = AddXmlChild(image, wxS("data"));
        data->AddChild(new wxXmlNode(wxXML_TEXT_NODE, wxString(), wxBase64Encode(bytes)));
        written.Add(run.image_name);
    }
}

// Stores an image of a fragment in the cache folder unless a file of that
// name is there already.
void StoreImage(const Screenplay* screenplay, const XmlTreeNode* image)
{
    const wxString name = GetXmlText(image, wxS("name"));
    if (name.empty() || !IsPlainFileName(name)) {
        AppLog(wxS("Selection::SetFromXML(): Invalid image"));
        return;
    }
    const wxString path = ImagePath(screenplay, name);
    if (path.empty() || wxFileName::Exists(path))
        return;
    wxString encoded;
    for (const XmlTreeNode* data = image->GetChildren(); data != nullptr; data = data->GetNext()) {
        if (data->IsElement() && data->GetName() == wxS("data") && data->GetChildren() != nullptr) {
            encoded = data->GetChildren()->GetContent();
            break;
        }
    }
    const wxMemoryBuffer bytes = wxBase64Decode(encoded, wxBase64DecodeMode_Strict);
    wxFile file;
    if (file.Create(path, false, wxS_IRUSR | wxS_IWUSR) && bytes.GetDataLen() > 0)
        file.Write(bytes.GetData(), bytes.GetDataLen());
}

}  // namespace

Selection::Selection(Screenplay* owner) : screenplay(owner)
{
    AppTrace(kLogModel, wxS("Selection::Selection(): %p"), static_cast<void*>(this));
}

Selection::~Selection()
{
    AppTrace(kLogModel, wxS("Selection::~Selection(): %p"), static_cast<void*>(this));
    Clear();
}

void Selection::Clear()
{
    leading = false;
    trailing = false;
    for (Paragraph* p : paragraphs)
        delete p;
    paragraphs.clear();
}

void Selection::CopyFrom(const ScriptRange& range)
{
    AppTrace(kLogModel, wxS("Selection::CopyFrom()"));
    Clear();
    Paragraph* const first = range.start.paragraph;
    Paragraph* const last = range.end.paragraph;
    if (first == nullptr || last == nullptr || first->owner == nullptr || last->owner == nullptr ||
        !(range.end >= range.start))
        return;
    Screenplay* const source = first->owner;
    const bool collapsed = range.start == range.end;
    for (Paragraph* p = first; p != nullptr; p = p->GetNext()) {
        const int32_t from = p == first ? range.start.offset : 0;
        const int32_t to = p == last ? range.end.offset : p->GetLength();
        auto* copy = new Paragraph(screenplay);
        *copy = *p;
        if (from > 0 || to < p->GetLength() || collapsed) {
            copy->SetLeaves(p->CopyLeaves(from, to));
            copy->KeepMarksInRange(from, to);
            copy->ShiftMarks(-from, 0);
            copy->break_at -= from;
            if (p == first && p == last)
                leading = true;
            else
                copy->CopyNestedChains(*p);
        } else {
            copy->CopyNestedChains(*p);
        }
        if (source->styles.size() > kSceneHeading && !source->styles[kSceneHeading]->number_locked)
            copy->SetNumber(wxString());
        if (!source->pages_locked) {
            copy->SetPageNumber(wxString());
            copy->SetBreakOnto(wxString());
            copy->page_break = false;
            copy->break_at = 0;
        }
        paragraphs.push_back(copy);
        if (p == last)
            break;
    }
}

wxString Selection::GetTextString(bool formatted) const
{
    wxString result;
    for (const Paragraph* p : paragraphs) {
        if (!result.empty())
            result += '\n';
        wxString text = p->GetText();
        if (formatted && p->owner != nullptr) {
            const ScriptStyle resolved = p->owner->ResolveStyle(p->style);
            if ((resolved.effects & kEffectAllCaps) != 0)
                MakeUpperCase(text);
            if (p->style->IsBuiltinType(kParenthetical) && !text.empty())
                text = AddParentheses(text);
        }
        result += text;
    }
    if (!paragraphs.empty() && result.empty())
        result = wxS("\n");
    return result;
}

void Selection::WriteXML(wxXmlNode* element) const
{
    AddXmlAttr(element, wxS("uuid"), screenplay != nullptr ? screenplay->uuid : wxString());
    AddXmlAttr(element, wxS("screenplay"), ScreenplayIdentity(screenplay));
    if (leading)
        AddXmlAttr(element, wxS("leading"), wxS("1"));
    if (trailing)
        AddXmlAttr(element, wxS("trailing"), wxS("1"));
    wxArrayString written;
    for (Paragraph* p : paragraphs) {
        WriteImages(screenplay, *p, written, element);
        p->WriteXml(AddXmlChild(element, wxS("para")));
    }
}

wxString Selection::ToXMLString(bool keep_identity) const
{
    auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, wxS("xmlselection"));
    WriteXML(root);
    if (!keep_identity) {
        root->DeleteAttribute(wxS("screenplay"));
        root->DeleteAttribute(wxS("uuid"));
    }
    return XmlDocumentText(root, 2);
}

void Selection::SetFromXML(const XmlTreeNode* element)
{
    if (GetXmlText(element, wxS("leading"), wxS("0")) == wxS("1"))
        leading = true;
    if (GetXmlText(element, wxS("trailing"), wxS("0")) == wxS("1"))
        trailing = true;
    const bool same_document = screenplay != nullptr && GetXmlText(element, wxS("uuid")) == screenplay->uuid &&
                               GetXmlText(element, wxS("screenplay")) == ScreenplayIdentity(screenplay);
    for (const XmlTreeNode* child = element->GetChildren(); child != nullptr; child = child->GetNext()) {
        if (!child->IsElement())
            continue;
        if (child->GetName() == wxS("image") && !same_document) {
            StoreImage(screenplay, child);
        } else if (child->GetName() == wxS("para")) {
            auto* p = new Paragraph(screenplay);
            p->ReadXml(child, screenplay);
            paragraphs.push_back(p);
        }
    }
}

void Selection::SetFromXMLString(const wxString& text)
{
    AppTrace(kLogModel, wxS("Selection::SetFromXMLString()"));
    Clear();
    const size_t last = text.rfind('>');
    if (last == wxString::npos)
        return;
    XmlTree document;
    if (document.ParseText(text.Left(last + 1), XmlTree::Options{}) == XmlTree::Result::kParsed &&
        document.GetRoot()->GetName() == wxS("xmlselection"))
        SetFromXML(document.GetRoot());
}

void Selection::SetFromTextString(const wxString& text)
{
    AppTrace(kLogModel, wxS("Selection::SetFromTextString()"));
    Clear();
    wxString lines = text;
    lines.Replace(wxS("\r\n"), wxS("\n"));
    lines.Replace(wxS("\r"), wxS("\n"));
    if (lines.EndsWith(wxS("\n")))
        lines.RemoveLast();
    size_t start = 0;
    while (true) {
        const size_t end = lines.find('\n', start);
        auto* p = new Paragraph(screenplay);
        p->GetLeaf(0)->text = TrimText(lines.substr(start, end == wxString::npos ? wxString::npos : end - start), true);
        paragraphs.push_back(p);
        if (end == wxString::npos)
            break;
        start = end + 1;
    }
    if (paragraphs.size() == 1)
        leading = true;
}

void Selection::SetFromPlainText(const wxString& text, bool join_lines, bool with_markup)
{
    std::vector<Paragraph*> made;
    PlainTextToParagraphs(text, made, *screenplay, join_lines, with_markup);
    Append(made);
}

void Selection::SetFromFormattedText(const wxString& text)
{
    std::vector<Paragraph*> made;
    FormattedTextToParagraphs(text, made, *screenplay);
    Append(made);
}

void Selection::SetFromFountainString(const wxString& text)
{
    std::vector<Paragraph*> made;
    FountainToParagraphs(text, made, *screenplay);
    Append(made);
}

void Selection::SetFromFountainLines(std::vector<wxString>& lines)
{
    std::vector<Paragraph*> made;
    FountainLinesToParagraphs(lines, made, *screenplay);
    Append(made);
}

void Selection::Append(const std::vector<Paragraph*>& made)
{
    paragraphs.insert(paragraphs.end(), made.begin(), made.end());
    if (made.size() == 1)
        leading = true;
}

wxString Selection::GetFountainText() const
{
    if (paragraphs.empty())
        return wxString();
    // The writer follows the chain: link the held paragraphs for the call
    // and take the links away again.
    Paragraph::LinkDetached(paragraphs);
    wxArrayString lines;
    ParagraphsToFountain(*screenplay, lines, paragraphs.front(), nullptr);
    Paragraph::UnlinkDetached(paragraphs);
    wxString text;
    for (const wxString& line : lines)
        text << line << '\n';
    return text;
}
