// The "para" element: a paragraph with its style, runs, marks, nested
// chains and outline level.

#include "foundation/folders.h"
#include "foundation/locale.h"
#include "foundation/textutil.h"
#include "foundation/xmltree.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/xml_util.h"
#include "prefs/prefs.h"

#include <wx/xml/xml.h>

#include <algorithm>
#include <cmath>

namespace {

const wxString kProductData = wxS("orvane_data");
const wxString kDefaultSynopsisColour = wxS("#40A0FF");

bool NumbersParagraphs(const Paragraph& p)
{
    const ScriptStyle* element = p.style->GetBaseStyle();
    return element->numbering || element->number_locked;
}

void AddUsedImage(Screenplay* owner, const wxString& name)
{
    if (owner != nullptr && owner->used_images.Index(name) == wxNOT_FOUND)
        owner->used_images.Add(name);
}

void WriteAttributes(Paragraph& p, wxXmlNode* element)
{
    Screenplay* owner = p.owner;
    const bool as_template = owner != nullptr && (owner->is_template || owner->saving_as_template);
    if (!p.Extras().edited_by.empty() && !as_template)
        AddXmlAttr(element, wxS("edited_by"), p.Extras().edited_by);
    if (!p.Extras().number.empty() && NumbersParagraphs(p))
        AddXmlAttr(element, wxS("number"), p.Extras().number);
    if (owner != nullptr && owner->pages_locked) {
        if (!p.Extras().page_number.empty())
            AddXmlAttr(element, wxS("page_number"), p.Extras().page_number);
        if (p.page_break)
            AddXmlAttr(element, wxS("page_break"), wxS("true"));
        if (p.break_at > 0)
            AddXmlInt(element, wxS("break_at"), ToUtf16Offset(p.GetText(), p.break_at));
        if (!p.Extras().break_onto.empty())
            AddXmlAttr(element, wxS("break_onto"), p.Extras().break_onto);
    }
    if (p.has_synopsis) {
        AddXmlAttr(element, wxS("synopsis"), p.Extras().synopsis);
        AddXmlAttr(element, wxS("synopsis_color"), ColourToXml(p.Extras().synopsis_color));
    }
    if (p.has_note)
        AddXmlAttr(element, wxS("note"), p.Extras().note);
    if (!p.Extras().bookmark.empty())
        AddXmlAttr(element, wxS("bookmark"), p.Extras().bookmark);
}

void WriteRuns(Paragraph& p, wxXmlNode* element)
{
    for (size_t i = 0; i < p.GetLeafCount(); ++i) {
        const TextLeaf& run = *p.GetLeaf(i);
        if (i > 0 && run.text.empty())
            continue;
        if (run.IsImage()) {
            wxXmlNode* image = AddXmlChild(element, wxS("image"));
            AddXmlAttr(image, wxS("src"), run.image_name);
            AddXmlAttr(image, wxS("scale"), FormatEnglishNumber(wxS("%.3f"), run.scale / 1000.0));
            AddUsedImage(p.owner, run.image_name);
            continue;
        }
        wxXmlNode* text = AddXmlChild(element, wxS("text"));
        run.format->Save(text, false);
        text->AddChild(new wxXmlNode(wxXML_TEXT_NODE, wxString(), run.text.ToString()));
    }
}

void WriteVersions(Paragraph& p, wxXmlNode* element)
{
    const bool scene = p.style->IsBuiltinType(kSceneHeading) &&
                       (p.Nested().omitted != nullptr || !p.Nested().scene_versions.empty());
    if (!scene && p.Nested().alts.empty())
        return;
    wxXmlNode* versions = AddXmlChild(element, wxS("versions"));
    const ParagraphNesting& nested = p.Nested();
    if (nested.omitted != nullptr)
        Paragraph::WriteChain(nested.omitted, AddXmlChild(versions, wxS("omitted")));
    if (!nested.scene_versions.empty()) {
        wxXmlNode* list = AddXmlChild(versions, wxS("scene_versions"));
        for (size_t i = 0; i < nested.scene_versions.size(); ++i) {
            wxXmlNode* version = AddXmlChild(list, wxS("version"));
            const wxArrayString& labels = nested.scene_version_labels;
            AddXmlAttr(version, wxS("label"), i < labels.size() ? labels[i] : wxString());
            Paragraph::WriteChain(nested.scene_versions[i], version);
        }
    }
    if (!p.Nested().alts.empty()) {
        wxXmlNode* list = AddXmlChild(versions, wxS("alts"));
        int64_t k = 0;
        for (Paragraph* alt : p.Nested().alts) {
            if (k == p.Nested().current_alt)
                ++k;
            wxXmlNode* node = AddXmlChild(list, wxS("alt"));
            AddXmlInt(node, wxS("index"), k++);
            alt->WriteXml(node);
        }
    }
}

void ReadAttributes(Paragraph& p, const XmlTreeNode* element, Screenplay* screenplay)
{
    wxString value;
    if (screenplay == nullptr || !screenplay->from_template)
        p.SetEditedBy(GetXmlText(element, wxS("edited_by")));
    for (const char* name : {"number", "scene_number", "dialogue_number"}) {
        if (GetXmlAsciiAttribute(element, name, &value) && !value.empty()) {
            p.SetNumber(value);
            break;
        }
    }
    p.SetPageNumber(GetXmlText(element, wxS("page_number")));
    p.page_break = GetXmlTrue(element, wxS("page_break"));
    p.break_at = GetXmlInt(element, wxS("break_at"));  // UTF-16 units until the text is read
    p.SetBreakOnto(GetXmlText(element, wxS("break_onto")));
    p.SetSynopsis(wxString());
    if (GetXmlAsciiAttribute(element, "synopsis", &value)) {
        p.has_synopsis = true;
        p.SetSynopsis(HtmlBreaksToNewlines(value));
        if (GetXmlAsciiAttribute(element, "synopsis_color", &value))
            p.SetSynopsisColour(ColourFromXml(value));
    }
    p.SetNote(wxString());
    if (GetXmlAsciiAttribute(element, "note", &value)) {
        p.has_note = true;
        p.SetNote(HtmlBreaksToNewlines(value));
    }
    p.SetBookmark(GetXmlText(element, wxS("bookmark")));
}

// Reads the "style" child; returns the paragraph revision it carried.
uint32_t ReadStyle(Paragraph& p, const XmlTreeNode* node, Screenplay* screenplay)
{
    ScriptStyle style(screenplay, 0);
    style.Load(node);
    if (screenplay != nullptr)
        style.SetBaseStyle(*screenplay->GetStyleByName(style.basestyle));
    uint32_t level = 0;
    if (style.IsSet(kStyleRevision)) {
        level = style.revision;
        style.SetRevision(0);
    }
    p.style = style;
    return level;
}

void ReadImageRun(Paragraph& p, const XmlTreeNode* node, Screenplay* screenplay)
{
    ScriptStyle format(screenplay, 0);
    format.set_mask |= kStyleImage;
    TextLeaf run(wxS(" "), format);
    const wxString name = GetXmlText(node, wxS("src"));
    run.image_name = IsPlainFileName(name) ? name : wxString();
    run.scale = 1000;
    wxString scale;
    if (GetXmlAsciiAttribute(node, "scale", &scale)) {
        const double value = std::trunc(ParseEnglishNumber(scale) * 1000.0);
        run.scale = std::isfinite(value) ? static_cast<int32_t>(std::clamp(value, -2.0e9, 2.0e9)) : 0;
    }
    p.AppendLeaf(run);
    if (!run.image_name.empty())
        AddUsedImage(screenplay, run.image_name);
}

void ReadTextRun(Paragraph& p, const XmlTreeNode* node, Screenplay* screenplay)
{
    if (p.GetLeafCount() == 0 || !p.GetLastLeaf()->text.empty())
        p.AppendLeaf(TextLeaf(wxString(), ScriptStyle(screenplay, 0)));
    TextLeaf& run = *p.GetLastLeaf();
    run.ChangeFormat([screenplay, node](ScriptStyle& format) {
        format.owner = screenplay;
        format.Load(node);
    });
    if (const XmlTreeNode* content = node->GetChildren()) {
        // ASCII bytes are the run's one-byte characters as they stand.
        const XmlTreeText& text = content->Content();
        if (text.IsAscii())
            run.text = RunText(TextSpan(reinterpret_cast<const unsigned char*>(text.data), text.size));
        else
            run.text = content->GetContent();
    }
}

// Reads the run elements from node on; returns the first node after them.
const XmlTreeNode* ReadRuns(Paragraph& p, const XmlTreeNode* node, Screenplay* screenplay)
{
    for (; node != nullptr; node = node->GetNext()) {
        if (!node->IsElement())
            continue;
        if (node->GetName() == wxS("text"))
            ReadTextRun(p, node, screenplay);
        else if (node->GetName() == wxS("image"))
            ReadImageRun(p, node, screenplay);
        else
            break;
    }
    return node;
}

ScriptRange WholeParagraph(Paragraph& p)
{
    return ScriptRange(ScriptPosition(&p, 0), ScriptPosition(&p, p.GetLength()));
}

// Marks the text read revised at the level the paragraph's style carried.
// Text of an old document is marked as if that level were current and no
// writer were named. So is the text of a document being loaded, whatever
// the revision mode: the settings that hold the mode are read after the
// paragraphs, and the level is the file's own, not a change made now.
void MarkStyleRevision(Paragraph& p, Screenplay* screenplay, uint32_t level, bool old_document)
{
    if (screenplay == nullptr || level == 0)
        return;
    const bool loading = screenplay->bulk_loading;
    if (!old_document && !loading) {
        screenplay->MarkRangeRevised(WholeParagraph(p), level, false);
        return;
    }
    const uint32_t current = screenplay->revision;
    const bool mode = screenplay->revision_mode;
    const wxString name = GetPrefs().GetString("Name");
    screenplay->revision = level;
    screenplay->revision_mode = mode || loading;
    GetPrefs().SetString("Name", wxString());
    screenplay->MarkRangeRevised(WholeParagraph(p), level, false);
    screenplay->revision = current;
    screenplay->revision_mode = mode;
    GetPrefs().SetString("Name", name);
}

void ReadVersions(Paragraph& p, const XmlTreeNode* element, Screenplay* screenplay)
{
    for (const XmlTreeNode* child = element->GetChildren(); child != nullptr; child = child->GetNext()) {
        if (!child->IsElement())
            continue;
        if (child->GetName() == wxS("omitted")) {
            Paragraph* chain = p.ReadChain(child);
            Paragraph::DeleteAllParagraphs(&p.EditNested().omitted);
            p.EditNested().omitted = chain;
        } else if (child->GetName() == wxS("scene_versions")) {
            for (const XmlTreeNode* v = child->GetChildren(); v != nullptr; v = v->GetNext()) {
                if (!v->IsElement() || v->GetName() != wxS("version"))
                    continue;
                p.EditNested().scene_versions.push_back(p.ReadChain(v));
                p.EditNested().scene_version_labels.Add(GetXmlText(v, wxS("label")));
            }
        } else if (child->GetName() == wxS("alts")) {
            p.EditNested().current_alt = 0;
            for (const XmlTreeNode* a = child->GetChildren(); a != nullptr; a = a->GetNext()) {
                if (!a->IsElement() || a->GetName() != wxS("alt"))
                    continue;
                auto* alt = new Paragraph(screenplay);
                alt->ReadXml(a, screenplay);
                if (GetXmlInt(a, wxS("index")) == p.Nested().current_alt)
                    ++p.EditNested().current_alt;
                p.EditNested().alts.push_back(alt);
            }
        }
    }
}

void ReadProductData(Paragraph& p, const XmlTreeNode* element)
{
    const int32_t level = GetXmlInt(element, wxS("outline_level"));
    if (level > 0)
        p.outline_level = level;
    if (GetXmlTrue(element, wxS("linked")))
        p.outline_level = 1;
}

}  // namespace

bool Paragraph::WriteXml(wxXmlNode* element)
{
    WriteAttributes(*this, element);
    style->Save(AddXmlChild(element, wxS("style")), false);
    WriteRuns(*this, element);
    if (!Extras().marks.empty())
        WriteMarks(element);
    WriteVersions(*this, element);
    if (outline_level != 0 && owner != nullptr && owner->StartsScene(this))
        AddXmlInt(AddXmlChild(element, kProductData), wxS("outline_level"), static_cast<uint32_t>(outline_level));
    return true;
}

void Paragraph::WriteMarks(wxXmlNode* element)
{
    ParagraphMarkArray& marks = EditExtras().marks;
    std::stable_sort(marks.begin(), marks.end(), [](const ParagraphMark& a, const ParagraphMark& b) {
        return a.at != b.at ? a.at < b.at : a.revision < b.revision;
    });
    wxXmlNode* list = AddXmlChild(element, wxS("marks"));
    const wxString text = GetText();
    for (const ParagraphMark& mark : marks) {
        if (mark.revision == 0)
            continue;
        wxXmlNode* node = AddXmlChild(list, wxS("mark"));
        AddXmlInt(node, wxS("at"), ToUtf16Offset(text, mark.at));
        AddXmlInt(node, wxS("revision"), mark.revision);
        if (!mark.edited_by.empty())
            AddXmlAttr(node, wxS("edited_by"), mark.edited_by);
    }
}

void Paragraph::ReadMarks(const XmlTreeNode* element)
{
    const wxString text = GetText();
    for (const XmlTreeNode* node = element->GetChildren(); node != nullptr; node = node->GetNext()) {
        if (!node->IsElement() || node->GetName() != wxS("mark"))
            continue;
        const int32_t at = FromUtf16Offset(text, GetXmlInt(node, wxS("at")));
        SetMark(at, static_cast<uint32_t>(GetXmlInt(node, wxS("revision"))), GetXmlText(node, wxS("edited_by")));
    }
}

bool Paragraph::ReadXml(const XmlTreeNode* element, Screenplay* screenplay)
{
    owner = screenplay;
    TakeStyleOwner();
    ReadAttributes(*this, element, screenplay);
    const int version = screenplay != nullptr ? screenplay->GetFormatVersion() : ScriptStyle().GetFormatVersion();
    uint32_t level = 0;
    const XmlTreeNode* node = element->GetChildren();
    while (node != nullptr) {
        if (!node->IsElement()) {
            node = node->GetNext();
            continue;
        }
        const XmlTreeText& name = node->GetName();
        if (name == wxS("style")) {
            level = ReadStyle(*this, node, screenplay);
        } else if ((name == wxS("text") || name == wxS("image")) && version >= 20) {
            node = ReadRuns(*this, node, screenplay);
            MarkStyleRevision(*this, screenplay, level, false);
            MergeLeaves();
            level = 0;
            continue;
        } else if (name == wxS("text") || name == wxS("image")) {
            if (const XmlTreeNode* content = node->GetChildren())
                FromMarkedText(content->GetContent());
            MarkStyleRevision(*this, screenplay, level, true);
            level = 0;
        } else if (name == wxS("marks")) {
            ReadMarks(node);
        } else if (name == wxS("versions")) {
            ReadVersions(*this, node, screenplay);
        } else if (name == kProductData) {
            ReadProductData(*this, node);
        }
        node = node->GetNext();
    }
    if (break_at > 0)
        break_at = FromUtf16Offset(GetText(), break_at);
    if (outline_level != 0 && (screenplay == nullptr || !screenplay->StartsScene(this)))
        outline_level = 0;
    return true;
}

bool Paragraph::ReplaceFromXml(const XmlTreeNode* element, Screenplay* screenplay)
{
    has_synopsis = false;
    SetSynopsis(wxString());
    SetSynopsisColour(ColourFromXml(kDefaultSynopsisColour));
    has_note = false;
    SetNote(wxString());
    style.Change([screenplay](ScriptStyle& changed) {
        changed.owner = screenplay;
        if (screenplay != nullptr && !screenplay->styles.empty())
            changed.SetBaseStyle(*screenplay->styles[0]);
    });
    ClearText();
    SetMarks({});
    DeleteNestedChains();
    SetEditedBy(wxString());
    outline_level = 0;
    ReadXml(element, screenplay);
    if (runs.IsEmpty())
        ClearText();
    return true;
}

void Paragraph::WriteChain(Paragraph* first, wxXmlNode* parent)
{
    // Appending a child walks all its elder siblings; each paragraph goes
    // straight after the one before, or a long script writes in quadratic time.
    wxXmlNode* last = parent->GetChildren();
    while (last != nullptr && last->GetNext() != nullptr)
        last = last->GetNext();
    for (Paragraph* p = first; p != nullptr; p = p->next) {
        auto* node = new wxXmlNode(wxXML_ELEMENT_NODE, wxS("para"));
        if (last != nullptr)
            parent->InsertChildAfter(node, last);
        else
            parent->AddChild(node);
        last = node;
        p->WriteXml(node);
    }
}

Paragraph* Paragraph::ReadChain(const XmlTreeNode* element)
{
    Paragraph* first = nullptr;
    Paragraph* last = nullptr;
    for (const XmlTreeNode* node = element->GetChildren(); node != nullptr; node = node->GetNext()) {
        if (!node->IsElement() || node->GetName() != wxS("para"))
            continue;
        auto* p = new Paragraph(owner, last);
        p->ReadXml(node, owner);
        if (first == nullptr)
            first = p;
        last = p;
    }
    return first;
}
