#include "model/screenplay.h"
#include "model/xml_util.h"
#include "xml_fixtures.h"

#include <gtest/gtest.h>

namespace {

class ListsXmlTest : public ::testing::Test {
protected:
    wxXmlNode* Saved()
    {
        m_node.reset(NewElement("lists"));
        m_screenplay.SaveLists(m_node.get());
        return m_node.get();
    }
    void Load(const wxString& xml)
    {
        ParsedXml parsed = ParseXml(xml);
        m_screenplay.LoadLists(parsed.root());
    }
    static wxString ChildNames(const wxXmlNode* node)
    {
        wxString names;
        for (const wxXmlNode* c = node->GetChildren(); c != nullptr; c = c->GetNext())
            names += (names.empty() ? "" : " ") + c->GetName() + (c->GetAttribute("type").empty() ? "" : ":" + c->GetAttribute("type"));
        return names;
    }

    DocumentViewer m_viewer;
    Screenplay m_screenplay{&m_viewer, &m_viewer};
    std::unique_ptr<wxXmlNode> m_node;
};

TEST_F(ListsXmlTest, EveryListRoundTrips)
{
    m_screenplay.character_data = {{"ANNA", "f", "", "", "en", true}, {"BO", "", "", "", "", false}};
    m_screenplay.locations = Strings({"HALL", "HALL"});
    m_screenplay.scene_intros = Strings({"INT."});
    m_screenplay.scene_times = Strings({"DAY"});
    m_screenplay.extensions = Strings({"V.O."});
    m_screenplay.transitions = Strings({"CUT TO:"});
    m_screenplay.revision_names = Strings({"Original", "Blue"});
    m_screenplay.revision_color_indices = {0, 3};
    m_screenplay.revision_marks = Strings({"", "#"});
    m_screenplay.tag_categories = {TagCategory("Props", "#FF0000", "", false)};
    m_screenplay.highlight_rules = {{"ANNA", HighlightRule::kCharacterCues, wxColour(1, 2, 3), true}};
    const wxString saved = XmlText(Saved());

    Screenplay other(&m_viewer, &m_viewer);
    other.LoadLists(ParseXml(m_node.get()).root());
    ASSERT_EQ(other.character_data.size(), 2u);
    EXPECT_TRUE(other.character_data[0].retain);
    EXPECT_EQ(other.character_data[0].espeak_voice, "en");
    EXPECT_EQ(other.characters, Strings({"ANNA", "BO"}));
    EXPECT_EQ(other.locations.size(), 2u);
    EXPECT_EQ(other.revision_marks[1], "#");
    EXPECT_EQ(other.revision_color_indices[1], 3);
    ASSERT_EQ(other.tag_categories.size(), 1u);
    EXPECT_FALSE(other.tag_categories[0].show);
    EXPECT_EQ(other.tag_categories[0].uuid, m_screenplay.tag_categories[0].uuid);
    ASSERT_EQ(other.highlight_rules.size(), 1u);
    EXPECT_FALSE(other.highlight_rules[0].flag);
    wxXmlNode again(wxXML_ELEMENT_NODE, "lists");
    other.SaveLists(&again);
    EXPECT_EQ(XmlText(&again), saved);
}

TEST_F(ListsXmlTest, EmptyListsWriteNineContainers)
{
    m_screenplay.character_data.clear();
    m_screenplay.locations.clear();
    m_screenplay.scene_intros.clear();
    m_screenplay.scene_times.clear();
    m_screenplay.extensions.clear();
    m_screenplay.transitions.clear();
    m_screenplay.revision_names.clear();
    m_screenplay.tag_categories.clear();
    m_screenplay.highlight_rules.clear();
    EXPECT_EQ(ChildNames(Saved()), "characters locations scene_intros scene_times extensions transitions "
                                   "revision_colors tag_categories highlight_rules");
}

TEST_F(ListsXmlTest, RevisionLevelsDefaultTheirColourAndMark)
{
    Load("<lists><revision_colors><revision_color name='A' index='7' color_name='Pink'/>"
         "<revision_color/><revision_color name='B'/><revision_color name='C'/></revision_colors></lists>");
    EXPECT_EQ(m_screenplay.revision_color_indices, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(m_screenplay.revision_marks, Strings({"", "*", "*"}));
}

TEST_F(ListsXmlTest, TagCategoriesNeedAllFourAttributesAndVersion40)
{
    Load("<lists><tag_categories><tag_category name='A' color='#000000' uuid='u' show='true'/>"
         "<tag_category name='B' color='#000000' uuid='v'/></tag_categories></lists>");
    ASSERT_EQ(m_screenplay.tag_categories.size(), 1u);
    EXPECT_EQ(m_screenplay.tag_categories[0].name, "A");

    m_viewer.document_version = 39;
    Load("<lists><tag_categories><tag_category name='A' color='#000000' uuid='u' show='true'/>"
         "</tag_categories></lists>");
    EXPECT_EQ(m_screenplay.tag_categories.size(), 22u);
    EXPECT_EQ(AttributeNames(FindXmlChild(FindXmlChild(Saved(), "tag_categories"), "tag_category")), "name");
}

TEST_F(ListsXmlTest, HighlightRulesGroupByTypeAndNeedAColour)
{
    m_screenplay.highlight_rules = {{"o", 0, wxColour(1, 1, 1), false},
                                    {"c", 3, wxColour(1, 1, 1), false},
                                    {"s", 1, wxColour(1, 1, 1), false},
                                    {"two", 2, wxColour(1, 1, 1), false},
                                    {"bad", 3, wxColour(), false}};
    EXPECT_EQ(ChildNames(FindXmlChild(Saved(), "highlight_rules")),
              "highlight_rule:Character highlight_rule:Scene Heading highlight_rule:Other highlight_rule:Other");
    Load("<lists><highlight_rules><highlight_rule type='character' text='x' color='#010203'/>"
         "<highlight_rule type='Other' text='nocolour'/><highlight_rule color='#010203'/>"
         "</highlight_rules></lists>");
    ASSERT_EQ(m_screenplay.highlight_rules.size(), 1u);
    EXPECT_EQ(m_screenplay.highlight_rules[0].type, HighlightRule::kCharacterCues);
}

TEST_F(ListsXmlTest, AbsentContainersKeepTheirLists)
{
    m_screenplay.locations = Strings({"HALL"});
    Load("<lists><characters><character/></characters><junk/></lists>");
    EXPECT_EQ(m_screenplay.locations.size(), 1u);
    ASSERT_EQ(m_screenplay.characters.size(), 1u);
    EXPECT_EQ(m_screenplay.characters[0], "");
}

}  // namespace
