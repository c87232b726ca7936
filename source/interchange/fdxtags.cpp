#include "interchange/fdxtags.h"

#include "foundation/units.h"
#include "interchange/fdxexport.h"
#include "interchange/fdxformat.h"
#include "interchange/fdximport.h"
#include "model/screenplay.h"
#include "model/xml_util.h"

#include <wx/xml/xml.h>

#include <algorithm>
#include <unordered_map>

const StringPair TagCategoryUuidMap[23] = {
    {"8f6683ce-091e-4bdf-8328-ffb77e533f72", "01fc9642-84ff-4366-b37c-a3068dee57e8"},  // Cast
    {"9f77c0ce-f451-4f56-a07a-38207ff112ef", "028a4e2b-b507-4d09-88ab-90e3edae9071"},  // Background Actors
    {"9ae4b95f-f5b0-4f13-9ba5-f131db00665a", "0377dbe6-77a3-41af-bda8-86eb2468fdbf"},  // Stunts
    {"7b4a0c59-cf8d-45c5-b8e2-1021c12b12df", "04721a56-f54b-49c8-80ad-d53887d6b851"},  // Vehicles
    {"3673492a-664a-44e5-a981-0a8fcffdf1b3", "05c556eb-6bc1-4a3a-b09f-f8b5ba1b6afa"},  // Props
    {"a4ee63ed-8113-4d04-8950-cb24eebe74e2", "47b02ff1-5161-4137-b736-f36eebba7643"},  // Camera
    {"96ccbf08-5282-4741-9526-1f87c4507a65", "069e18b8-2109-4f3d-94e7-d802027a60a8"},  // Special Effects
    {"4695e56a-4a44-47ff-b668-561b6b26e62f", "0726fa85-1e65-4ab8-87de-bf21d09b01f0"},  // Wardrobe
    {"cc593c50-ae61-430c-aa7b-9c23aabf5ae3", "08ae1eef-32ce-415f-9a9b-0982d2453ec4"},  // Makeup/Hair
    {"b276f264-f116-4a71-8019-e27ac7ae1a11", "09cb0d1c-ce01-4f22-bb64-b5f2e6c491c6"},  // Animals
    {"c2ba2979-3743-4fca-b14b-5611ba97f530", "0ae40617-cc7c-48e6-ae2b-5aaecc09986f"},  // Animal Handler
    {"f9aa25cf-15e6-43a2-8e04-45402779a727", "0b0b44c9-aa4b-4c40-88b1-d94472ad7a26"},  // Music
    {"a9edf2a3-1d71-45e0-99f8-a63e14f537c9", "0ce7d308-096d-4603-8fe8-349f72cd89ff"},  // Sound
    {"3d304168-5ab9-4ad0-b469-7001e7b96801", "0debb71b-5743-4c53-80cc-e17e841ce645"},  // Set Dressing
    {"9bb2bebb-ba87-40ba-81de-c842790ee9f4", "0e7a8fc5-5441-4bad-a9bf-5ddd3fe51c69"},  // Greenery
    {"7159c037-31a7-41ed-a948-b194b3f9be43", "0ff5cda4-4d43-4cfe-940f-91380c46fdad"},  // Special Equipment
    {"d1d1f295-d2bb-4bae-a846-ba71c5e5a9d2", "109d0eaa-0334-4823-ac0c-b44d3f209dc4"},  // Security
    {"80877b70-58d0-4881-96e1-b7aa1c7f1baf", "1179a4b1-70ee-4011-b4a2-809a0af09e92"},  // Additional Labor
    {"73f112c5-ebf6-483e-927e-4c21d3cf9ff1", "12ab0932-e3b9-4b4a-bcd0-3da1b4e61d5e"},  // Visual Effects
    {"076f2f4a-5d2e-40f6-9d18-74811de445b0", "135cc9d1-c4d5-4d00-83d9-571f584ea9cd"},  // Mechanical Effects
    {"0c28a847-5584-4d57-9cdb-deb242c351a0", "148267ae-50ae-4746-8202-659fb7447b55"},  // Miscellaneous
    {"67605ea1-853a-4634-99e3-e870d54ac813", "15b6f4fd-4e74-4ad8-9971-b239d88c2997"},  // Notes
    {"", ""},
};

namespace {

// The other column of the first row whose `from` column holds the text;
// the text itself when no row does.
wxString MapTagCategory(const wxString& text, const char* StringPair::*from, const char* StringPair::*to)
{
    for (const StringPair* row = TagCategoryUuidMap; row->first[0] != '\0'; ++row) {
        if (text == row->*from)
            return wxString::FromAscii(row->*to);
    }
    return text;
}

wxString Decimal(size_t n)
{
    return wxString::Format("%llu", static_cast<unsigned long long>(n));
}

}  // namespace

wxString MapTagCategoryUuidForward(const wxString& uuid)
{
    return MapTagCategory(uuid, &StringPair::first, &StringPair::second);
}

wxString MapTagCategoryUuidBackward(const wxString& id)
{
    return MapTagCategory(id, &StringPair::second, &StringPair::first);
}

int CompareFDXTagCategoryNumbers(const FDXTagCategory& a, const FDXTagCategory& b)
{
    return a.number > b.number ? 1 : a.number < b.number ? -1 : 0;
}

int32_t FDXExporter::AddTag(const wxString& label, const wxString& category)
{
    const auto [found, added] = m_definition_of.try_emplace({label, category}, m_tag_definitions.size());
    if (added) {
        FDXTagDefinition definition;
        definition.cat_id = category;
        definition.id = CreateUuidString().Lower();
        definition.label = label;
        definition.number = static_cast<int32_t>(m_tag_definitions.size() + 1);
        m_tag_definitions.push_back(definition);
    }
    FDXTag tag;
    tag.number = static_cast<int32_t>(m_tags.size() + 1);
    tag.def_id = m_tag_definitions[found->second].id;
    m_tags.push_back(tag);
    return tag.number;
}

void FDXExporter::WriteTagData(wxXmlNode* element)
{
    wxXmlNode* categories = NewXmlElement(wxS("TagCategories"));
    const TagCategoryArray& document_categories = m_screenplay->tag_categories;
    for (size_t i = 0; i < document_categories.size(); ++i) {
        const TagCategory& category = document_categories[i];
        wxXmlNode* node = NewXmlElement(wxS("TagCategory"));
        const wxColour colour = ColourFromXml(category.color);
        SetFDXAttribute(node, wxS("Color"), FormatFDXColor(colour.IsOk() ? colour : *wxBLACK));
        SetFDXAttribute(node, wxS("Id"), MapTagCategoryUuidForward(category.uuid));
        SetFDXAttribute(node, wxS("Name"), category.name);
        SetFDXAttribute(node, wxS("Number"), Decimal(i + 1));
        SetFDXAttribute(node, wxS("Style"), wxS("Bold"));
        categories->AddChild(node);
    }
    // Built in reverse and prepended, so that each list is written in
    // constant time per entry.
    wxXmlNode* definitions = NewXmlElement(wxS("TagDefinitions"));
    for (size_t i = m_tag_definitions.size(); i-- > 0;) {
        const FDXTagDefinition& definition = m_tag_definitions[i];
        wxXmlNode* node = NewXmlElement(wxS("TagDefinition"));
        SetFDXAttribute(node, wxS("CatId"), MapTagCategoryUuidForward(definition.cat_id));
        SetFDXAttribute(node, wxS("Id"), definition.id);
        SetFDXAttribute(node, wxS("Label"), definition.label);
        SetFDXAttribute(node, wxS("Number"), Decimal(i + 1));
        definitions->InsertChild(node, definitions->GetChildren());
    }
    wxXmlNode* tags = NewXmlElement(wxS("Tags"));
    for (size_t i = m_tags.size(); i-- > 0;) {
        wxXmlNode* node = NewXmlElement(wxS("Tag"));
        SetFDXAttribute(node, wxS("Number"), Decimal(i + 1));
        wxXmlNode* def_id = NewXmlElement(wxS("DefId"));
        def_id->AddChild(new wxXmlNode(wxXML_TEXT_NODE, wxString(), m_tags[i].def_id));
        node->AddChild(def_id);
        tags->InsertChild(node, tags->GetChildren());
    }
    element->AddChild(categories);
    element->AddChild(definitions);
    element->AddChild(tags);
}

void FDXImporter::ReadTagData(const XmlTreeNode* element)
{
    for (const XmlTreeNode* child = element->GetChildren(); child != nullptr; child = child->GetNext()) {
        if (IsFDXElement(child, "TagCategories")) {
            for (const XmlTreeNode* node = child->GetChildren(); node != nullptr; node = node->GetNext()) {
                if (!IsFDXElement(node, "TagCategory"))
                    continue;
                m_tag_categories.push_back({FDXAttribute(node, "Color"), FDXAttribute(node, "Id"),
                                            FDXAttribute(node, "Name"), FDXIntAttribute(node, "Number", 1)});
            }
        } else if (IsFDXElement(child, "TagDefinitions")) {
            for (const XmlTreeNode* node = child->GetChildren(); node != nullptr; node = node->GetNext()) {
                if (!node->IsElement())
                    continue;
                m_tag_definitions.push_back({FDXAttribute(node, "CatId"), FDXAttribute(node, "Id"),
                                             FDXAttribute(node, "Label"), FDXIntAttribute(node, "Number", 1)});
            }
        } else if (IsFDXElement(child, "Tags")) {
            for (const XmlTreeNode* node = child->GetChildren(); node != nullptr; node = node->GetNext()) {
                if (!node->IsElement())
                    continue;
                FDXTag tag;
                tag.number = FDXIntAttribute(node, "Number", 1);
                for (const XmlTreeNode* def = node->GetChildren(); def != nullptr; def = def->GetNext()) {
                    if (IsFDXElement(def, "DefId"))
                        tag.def_id = def->GetChildren() != nullptr ? def->GetChildren()->GetContent() : wxString();
                }
                m_tags.push_back(tag);
            }
        }
    }

    // Categories that share a number keep their file order.
    std::stable_sort(m_tag_categories.begin(), m_tag_categories.end(),
                     [](const FDXTagCategory& a, const FDXTagCategory& b) {
                         return CompareFDXTagCategoryNumbers(a, b) < 0;
                     });
    TagCategoryArray& categories = m_screenplay->tag_categories;
    categories.clear();
    categories.reserve(m_tag_categories.size());
    for (const FDXTagCategory& category : m_tag_categories) {
        categories.emplace_back(category.name, ParseFDXColor(category.color).GetAsString(wxC2S_HTML_SYNTAX),
                                MapTagCategoryUuidBackward(category.id), true);
    }

    // The last definition of an id decides, as does a later "DefId".
    std::unordered_map<wxString, size_t> definition_of;
    for (size_t i = 0; i < m_tag_definitions.size(); ++i)
        definition_of[m_tag_definitions[i].id] = i;
    m_first_tag_of.clear();
    for (size_t i = 0; i < m_tags.size(); ++i) {
        FDXTag& tag = m_tags[i];
        const auto found = definition_of.find(tag.def_id);
        if (found != definition_of.end()) {
            const FDXTagDefinition& definition = m_tag_definitions[found->second];
            tag.label = definition.label;
            tag.category = MapTagCategoryUuidBackward(definition.cat_id);
        }
        m_first_tag_of.try_emplace(tag.number, i);
    }
}

void FDXImporter::ApplyTagNumber(ScriptStyle& format, const wxString& text) const
{
    const int32_t number = ParseXmlInt(text);
    if (number == 0)
        return;
    const auto found = m_first_tag_of.find(number);
    if (found == m_first_tag_of.end())
        return;
    const FDXTag& tag = m_tags[found->second];
    format.tag_label = tag.label;
    format.tag_category = tag.category;
    format.set_mask |= kStyleTag;
}
