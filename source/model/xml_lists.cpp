// The "lists" element: characters, locations, scene intros and times,
// extensions, transitions, revision levels, tag categories and highlight
// rules.

#include "foundation/textutil.h"
#include "foundation/xmltree.h"
#include "model/revisionlist.h"
#include "model/screenplay.h"
#include "model/xml_util.h"

#include <wx/xml/xml.h>

namespace {

struct NameList {
    const char* container;
    const char* entry;
    wxArrayString Screenplay::*list;
};

const NameList kNameLists[] = {
    {"locations", "location", &Screenplay::locations},
    {"scene_intros", "scene_intro", &Screenplay::scene_intros},
    {"scene_times", "scene_time", &Screenplay::scene_times},
    {"extensions", "extension", &Screenplay::extensions},
    {"transitions", "transition", &Screenplay::transitions},
};

void AddIfNotEmpty(wxXmlNode* node, const wxString& name, const wxString& value)
{
    if (!value.empty())
        AddXmlAttr(node, name, value);
}

wxString RuleTypeName(int32_t type)
{
    if (type == HighlightRule::kCharacterCues)
        return wxS("Character");
    if (type == HighlightRule::kSceneHeadings)
        return wxS("Scene Heading");
    return wxS("Other");
}

int32_t RuleTypeFromName(const wxString& name)
{
    if (name.CmpNoCase(wxS("Character")) == 0)
        return HighlightRule::kCharacterCues;
    if (name.CmpNoCase(wxS("Scene Heading")) == 0)
        return HighlightRule::kSceneHeadings;
    return HighlightRule::kOther;
}

template <typename Each>
void ForEachChild(const XmlTreeNode* node, const wxString& name, Each each)
{
    for (const XmlTreeNode* child = node->GetChildren(); child != nullptr; child = child->GetNext()) {
        if (child->IsElement() && child->GetName() == name)
            each(child);
    }
}

void SaveCharacters(const Screenplay& s, wxXmlNode* lists)
{
    wxXmlNode* container = AddXmlChild(lists, wxS("characters"));
    for (const CharacterData& data : s.character_data) {
        wxXmlNode* node = AddXmlChild(container, wxS("character"));
        AddXmlAttr(node, wxS("name"), data.name);
        AddIfNotEmpty(node, wxS("gender"), data.gender);
        AddIfNotEmpty(node, wxS("mac_voice"), data.mac_voice);
        AddIfNotEmpty(node, wxS("win_voice"), data.win_voice);
        AddIfNotEmpty(node, wxS("espeak_voice"), data.espeak_voice);
        if (data.retain)
            AddXmlAttr(node, wxS("retain"), wxS("true"));
    }
}

void SaveRevisionColours(const Screenplay& s, wxXmlNode* lists)
{
    AddRevisionColorsElement(lists, s.revision_names, s.revision_color_indices, s.revision_marks);
}

void SaveTagsAndRules(const Screenplay& s, wxXmlNode* lists)
{
    const bool full = s.GetFormatVersion() >= 40;
    wxXmlNode* categories = AddXmlChild(lists, wxS("tag_categories"));
    for (const TagCategory& category : s.tag_categories) {
        wxXmlNode* node = AddXmlChild(categories, wxS("tag_category"));
        AddXmlAttr(node, wxS("name"), category.name);
        if (full) {
            AddXmlAttr(node, wxS("color"), category.color);
            AddXmlTrueFalse(node, wxS("show"), category.show);
            AddXmlAttr(node, wxS("uuid"), category.uuid);
        }
    }
    wxXmlNode* rules = AddXmlChild(lists, wxS("highlight_rules"));
    const auto save_rules = [&](auto matches) {
        for (const HighlightRule& rule : s.highlight_rules) {
            if (!rule.colour.IsOk() || !matches(rule.type))
                continue;
            wxXmlNode* node = AddXmlChild(rules, wxS("highlight_rule"));
            AddXmlAttr(node, wxS("type"), RuleTypeName(rule.type));
            AddXmlAttr(node, wxS("text"), rule.text);
            AddXmlAttr(node, wxS("color"), ColourToXml(rule.colour));
        }
    };
    save_rules([](int32_t type) { return type == HighlightRule::kCharacterCues; });
    save_rules([](int32_t type) { return type == HighlightRule::kSceneHeadings; });
    save_rules([](int32_t type) {
        return type != HighlightRule::kCharacterCues && type != HighlightRule::kSceneHeadings;
    });
}

void LoadCharacters(Screenplay& s, const XmlTreeNode* container)
{
    s.character_data.clear();
    ForEachChild(container, wxS("character"), [&](const XmlTreeNode* node) {
        CharacterData data;
        data.name = TrimText(GetXmlText(node, wxS("name")), true);
        data.gender = GetXmlText(node, wxS("gender"));
        data.mac_voice = GetXmlText(node, wxS("mac_voice"));
        data.win_voice = GetXmlText(node, wxS("win_voice"));
        data.espeak_voice = GetXmlText(node, wxS("espeak_voice"));
        data.retain = GetXmlTrue(node, wxS("retain"));
        s.character_data.push_back(data);
    });
    s.characters.clear();
    for (const CharacterData& data : s.character_data)
        s.characters.Add(data.name);
}

void LoadRevisionColours(Screenplay& s, const XmlTreeNode* container)
{
    s.revision_names.clear();
    s.revision_color_indices.clear();
    s.revision_marks.clear();
    int32_t k = 0;
    ForEachChild(container, wxS("revision_color"), [&](const XmlTreeNode* node) {
        wxString name;
        if (!node->GetAttribute(wxS("name"), &name))
            return;
        s.revision_names.Add(name);
        s.revision_color_indices.push_back(GetXmlInt(node, wxS("color_index"), k));
        s.revision_marks.Add(GetXmlText(node, wxS("mark"), k == 0 ? wxString() : wxString(wxS("*"))));
        ++k;
    });
}

void LoadTagCategories(Screenplay& s, const XmlTreeNode* container)
{
    if (s.GetFormatVersion() < 40) {
        s.CreateDefaultTagCategories();
        return;
    }
    s.tag_categories.clear();
    ForEachChild(container, wxS("tag_category"), [&](const XmlTreeNode* node) {
        wxString name, colour, uuid, show;
        if (!node->GetAttribute(wxS("name"), &name) || !node->GetAttribute(wxS("color"), &colour) ||
            !node->GetAttribute(wxS("uuid"), &uuid) || !node->GetAttribute(wxS("show"), &show))
            return;
        s.tag_categories.emplace_back(name, colour, uuid, show == wxS("true"));
    });
}

void LoadHighlightRules(Screenplay& s, const XmlTreeNode* container)
{
    s.highlight_rules.clear();
    ForEachChild(container, wxS("highlight_rule"), [&](const XmlTreeNode* node) {
        HighlightRule rule;
        if (!node->GetAttribute(wxS("text"), &rule.text))
            return;
        rule.type = RuleTypeFromName(GetXmlText(node, wxS("type")));
        wxString colour;
        if (node->GetAttribute(wxS("color"), &colour))
            rule.colour = ColourFromXml(colour);
        rule.flag = false;
        if (rule.colour.IsOk())
            s.highlight_rules.push_back(rule);
    });
}

}  // namespace

bool Screenplay::SaveLists(wxXmlNode* lists) const
{
    SaveCharacters(*this, lists);
    for (const NameList& entry : kNameLists) {
        wxXmlNode* container = AddXmlChild(lists, wxString::FromAscii(entry.container));
        for (const wxString& name : this->*entry.list)
            AddXmlAttr(AddXmlChild(container, wxString::FromAscii(entry.entry)), wxS("name"), name);
    }
    SaveRevisionColours(*this, lists);
    SaveTagsAndRules(*this, lists);
    return true;
}

bool Screenplay::LoadLists(const XmlTreeNode* lists)
{
    for (const XmlTreeNode* child = lists->GetChildren(); child != nullptr; child = child->GetNext()) {
        if (!child->IsElement())
            continue;
        const wxString name = child->GetName();
        if (name == wxS("characters"))
            LoadCharacters(*this, child);
        else if (name == wxS("revision_colors"))
            LoadRevisionColours(*this, child);
        else if (name == wxS("tag_categories"))
            LoadTagCategories(*this, child);
        else if (name == wxS("highlight_rules"))
            LoadHighlightRules(*this, child);
        for (const NameList& entry : kNameLists) {
            if (name != wxString::FromAscii(entry.container))
                continue;
            wxArrayString& list = this->*entry.list;
            list.clear();
            ForEachChild(child, wxString::FromAscii(entry.entry), [&](const XmlTreeNode* node) {
                wxString value;
                if (node->GetAttribute(wxS("name"), &value))
                    list.Add(value);
            });
        }
    }
    return true;
}
