// The lists a Final Draft XML file keeps beside the script: the word lists
// that typing completes from, the words the spelling check ignores, and the
// cast.
#include "documents/document.h"
#include "foundation/applog.h"
#include "interchange/fdxexport.h"
#include "interchange/fdxformat.h"
#include "interchange/fdximport.h"
#include "model/screenplay.h"
#include "model/xml_util.h"

#include <wx/xml/xml.h>

namespace {

// The word lists in the order the writer appends them.
const struct SmartTypeList {
    const char* list;
    const char* item;
    wxArrayString Screenplay::*words;
} kSmartTypeLists[] = {
    {"Characters", "Character", &Screenplay::characters},
    {"Extensions", "Extension", &Screenplay::extensions},
    {"SceneIntros", "SceneIntro", &Screenplay::scene_intros},
    {"Locations", "Location", &Screenplay::locations},
    {"TimesOfDay", "TimeOfDay", &Screenplay::scene_times},
    {"Transitions", "Transition", &Screenplay::transitions},
};

// The text of the node's first text or CDATA child; empty when it has none.
wxString FirstText(const XmlTreeNode* node)
{
    for (const XmlTreeNode* child = node->GetChildren(); child != nullptr; child = child->GetNext()) {
        if (!child->IsElement())
            return child->GetContent();
    }
    return wxString();
}

// Appends child after last, the parent's last child (null when it has
// none), and makes it the last: the toolkit's AddChild walks the whole
// child list each time.
void AppendAfter(wxXmlNode* parent, wxXmlNode*& last, wxXmlNode* child)
{
    if (last == nullptr)
        parent->AddChild(child);
    else
        parent->InsertChildAfter(child, last);
    last = child;
}

// Appends to an element without children one element of that name per
// word, each holding the word as shaped.
void AppendWords(wxXmlNode* parent, const wxString& name, const wxArrayString& words,
                 wxString (*shape)(const wxString&) = nullptr)
{
    wxXmlNode* last = nullptr;
    for (const wxString& word : words) {
        auto* element = NewXmlElement(name);
        element->AddChild(new wxXmlNode(wxXML_TEXT_NODE, wxString(), shape != nullptr ? shape(word) : word));
        AppendAfter(parent, last, element);
    }
}

void RemoveChildrenNamed(wxXmlNode* element, const wxString& name)
{
    wxXmlNode* child = element->GetChildren();
    while (child != nullptr) {
        wxXmlNode* next = child->GetNext();
        if (child->GetType() == wxXML_ELEMENT_NODE && child->GetName() == name) {
            element->RemoveChild(child);
            delete child;
        }
        child = next;
    }
}

// A scene intro as the format keeps it: without its final full stop, which
// the list's separator stands for.
wxString SceneIntroWithoutStop(const wxString& intro)
{
    return intro.EndsWith(wxS(".")) ? intro.Left(intro.length() - 1) : intro;
}

}  // namespace

void FDXExporter::WriteSmartType(wxXmlNode* element)
{
    for (const SmartTypeList& entry : kSmartTypeLists)
        WriteSmartTypeList(element, entry.list, entry.item, m_screenplay->*entry.words);
}

void FDXExporter::WriteSmartTypeList(wxXmlNode* smart_type, const wxString& list_name, const wxString& item_name,
                                     const wxArrayString& list)
{
    RemoveChildrenNamed(smart_type, list_name);
    wxXmlNode* element = AddXmlChild(smart_type, list_name);
    const bool intros = list_name == wxS("SceneIntros");
    if (intros)
        SetFDXAttribute(element, wxS("Separator"), wxS(". "));
    else if (list_name == wxS("TimesOfDay"))
        SetFDXAttribute(element, wxS("Separator"), m_screenplay->scene_time_separator);
    AppendWords(element, item_name, list, intros ? &SceneIntroWithoutStop : nullptr);
}

void FDXImporter::ReadSmartType(const XmlTreeNode* element)
{
    LogTargetGuard guard;
    for (const XmlTreeNode* child = element->GetChildren(); child != nullptr; child = child->GetNext()) {
        for (const SmartTypeList& entry : kSmartTypeLists) {
            if (!IsFDXElement(child, entry.list))
                continue;
            ReadSmartTypeList(child, m_screenplay->*entry.words);
            if (entry.words == &Screenplay::characters)
                m_screenplay->UpdateCharacterList();
        }
    }
    // The lists are the file's: the import must not rebuild them from the
    // script afterwards.
    if (m_document != nullptr)
        m_document->finish_import = false;
}

void FDXImporter::ReadSmartTypeList(const XmlTreeNode* element, wxArrayString& list)
{
    list.clear();
    const wxString separator = FDXAttribute(element, "Separator");
    const bool add_stop = element->IsElementNamed("SceneIntros") && (separator == wxS(".") || separator == wxS(". "));
    for (const XmlTreeNode* child = element->GetChildren(); child != nullptr; child = child->GetNext()) {
        const wxString word = FirstText(child);
        if (!word.empty())
            list.Add(add_stop ? word + wxS(".") : word);
    }
}

void FDXExporter::WriteSpellCheckIgnoreLists(wxXmlNode* element)
{
    RemoveChildrenNamed(element, wxS("IgnoredWords"));
    AppendWords(AddXmlChild(element, wxS("IgnoredWords")), wxS("Word"), m_screenplay->ignored);
}

void FDXImporter::ReadSpellCheckIgnoreLists(const XmlTreeNode* element)
{
    for (const XmlTreeNode* list = element->GetChildren(); list != nullptr; list = list->GetNext()) {
        if (!IsFDXElement(list, "IgnoredWords"))
            continue;
        wxArrayString& ignored = m_screenplay->ignored;
        ignored.clear();
        for (const XmlTreeNode* word = list->GetChildren(); word != nullptr; word = word->GetNext()) {
            if (!IsFDXElement(word, "Word"))
                continue;
            const wxString text = FirstText(word);
            if (!text.empty())
                ignored.Add(text);
        }
    }
}

void FDXExporter::WriteCast(wxXmlNode* element)
{
    wxXmlNode* last = nullptr;
    for (wxXmlNode* child = element->GetChildren(); child != nullptr; child = child->GetNext())
        last = child;
    for (const wxString& name : m_screenplay->characters) {
        auto* member = new wxXmlNode(wxXML_ELEMENT_NODE, wxS("Member"));
        SetFDXAttribute(member, wxS("Actor"), wxS("Man 1"));
        SetFDXAttribute(member, wxS("Character"), name);
        AppendAfter(element, last, member);
    }
}
