#include "model/paragraph.h"
#include "model/screenplay.h"
#include "xml_fixtures.h"

#include <gtest/gtest.h>

namespace {

class SettingsXmlTest : public ::testing::Test {
protected:
    wxXmlNode* Saved()
    {
        m_node.reset(NewElement("settings"));
        m_screenplay.SaveSettings(m_node.get());
        return m_node.get();
    }
    void Load(const wxString& xml)
    {
        ParsedXml parsed = ParseXml(xml);
        m_screenplay.LoadSettings(parsed.root());
    }

    DocumentViewer m_viewer;
    Screenplay m_screenplay{&m_viewer, &m_viewer};
    std::unique_ptr<wxXmlNode> m_node;
};

TEST_F(SettingsXmlTest, SettingsRoundTrip)
{
    m_screenplay.margin_left = 400;
    m_screenplay.element_spacing = 1.25;
    m_screenplay.more_text = "(MORE...)";
    m_screenplay.pages_locked = true;
    m_screenplay.pagenumber_mode = kNumberModeAB2;
    m_screenplay.revision = 2;
    m_screenplay.revision_mode = true;
    m_screenplay.show_revisions = kShowRevisionsSelected;
    m_screenplay.selected_revisions = {1, 2};
    m_screenplay.header_alignment = 2;
    const wxString saved = XmlText(Saved());
    EXPECT_EQ(m_node->GetAttribute("element_spacing"), "1.25");
    EXPECT_EQ(m_node->GetAttribute("selected_revisions"), "1,2");

    Screenplay other(&m_viewer, &m_viewer);
    other.LoadSettings(ParseXml(m_node.get()).root());
    wxXmlNode again(wxXML_ELEMENT_NODE, "settings");
    other.SaveSettings(&again);
    EXPECT_EQ(XmlText(&again), saved);
    EXPECT_EQ(other.selected_revisions, (std::vector<int32_t>{1, 2}));

    // A level that reading drops (a new script's level 0) is not written,
    // so that a copy read from the text saves the same text.
    m_screenplay.selected_revisions = {0, 2, 99};
    const wxString with_dropped = XmlText(Saved());
    EXPECT_EQ(m_node->GetAttribute("selected_revisions"), "2");
    Screenplay reread(&m_viewer, &m_viewer);
    reread.LoadSettings(ParseXml(m_node.get()).root());
    wxXmlNode once_more(wxXML_ELEMENT_NODE, "settings");
    reread.SaveSettings(&once_more);
    EXPECT_EQ(XmlText(&once_more), with_dropped);
}

TEST_F(SettingsXmlTest, ReadingRulesForAbsentAndOddValues)
{
    m_screenplay.margin_left = 317;
    m_screenplay.dialogue_continues = false;
    m_screenplay.break_on_sentences = true;
    m_screenplay.pages_locked = true;
    Load("<settings margin_left='-5' margin_right='0' pagenumber_mode='ZZZ' show_revisions='true'"
         " pagenumber_start='' selected_revisions='1,3,9,x,' revision='-2'/>");
    EXPECT_EQ(m_screenplay.margin_left, 317);
    EXPECT_FALSE(m_screenplay.dialogue_continues);
    EXPECT_FALSE(m_screenplay.break_on_sentences);
    EXPECT_FALSE(m_screenplay.pages_locked);
    EXPECT_EQ(m_screenplay.pagenumber_mode, 0u);
    EXPECT_EQ(m_screenplay.pagenumber_start, "1");
    EXPECT_EQ(m_screenplay.show_revisions, kShowRevisionsCurrent);
    EXPECT_EQ(m_screenplay.revision, 0u);
    m_screenplay.revision_names = Strings({"0", "1", "2", "3", "4"});
    Load("<settings selected_revisions='1,3,9'/>");
    EXPECT_EQ(m_screenplay.selected_revisions, (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(Saved()->GetAttribute("pagenumber_mode"), "1AB");
    EXPECT_EQ(m_node->GetAttribute("show_revisions"), "none");  // absent reads as 0
}

TEST_F(SettingsXmlTest, OlderHeaderAndShowAllRevisions)
{
    Load("<settings pagenumber_format='Page #' pagenumber_first='true' show_all_revisions='true'/>");
    EXPECT_EQ(m_screenplay.page_header, "Page #");
    EXPECT_TRUE(m_screenplay.header_first_page);
    EXPECT_TRUE(m_screenplay.footer_first_page);
    EXPECT_EQ(m_screenplay.show_revisions, kShowRevisionsAll);
}

TEST_F(SettingsXmlTest, Version39NumberingLivesInTheSettings)
{
    m_viewer.document_version = 39;
    Load("<settings scene_numbering='true' scenenumber_mode='AB2' scenenumber_skip_io='true'"
         " scenenumber_start='' dialoguenumber_format='()' dialogue_numbering='false'/>");
    const ScriptStyle& scene = *m_screenplay.styles[kSceneHeading];
    EXPECT_TRUE(scene.numbering);
    EXPECT_TRUE(scene.IsSet(kStyleNumbering));
    EXPECT_EQ(scene.number_mode, uint32_t{kNumberModeAB2} | kNumberModeSkipIO);
    EXPECT_EQ(scene.number_start, "1");
    EXPECT_EQ(m_screenplay.styles[kCharacter]->number_format, "(#)");
    EXPECT_FALSE(m_screenplay.styles[kCharacter]->numbering);
    wxXmlNode* node = Saved();
    EXPECT_EQ(node->GetAttribute("scenenumber_mode"), "AB2");
    EXPECT_EQ(node->GetAttribute("scenenumber_skip_io"), "true");
    EXPECT_FALSE(node->HasAttribute("selected_revisions"));

    m_viewer.document_version = 42;
    EXPECT_FALSE(Saved()->HasAttribute("scene_numbering"));
    Load("<settings dialoguenumber_format='()'/>");
    EXPECT_EQ(m_screenplay.styles[kCharacter]->number_format, "(#)");  // unchanged from above
}

TEST_F(SettingsXmlTest, ViewSettingsKeepTheCaretInUtf16Units)
{
    FillScreenplay(m_screenplay, {{Element::Action, "one"},
                                  {Element::Action, "\xF0\x9F\x98\x80" "x" "\xF0\x9F\x98\x80" "yz"}});
    m_screenplay.edit.caret = ScriptPosition(m_screenplay.root->GetNext(), 3);
    m_screenplay.hide_notes = true;
    m_screenplay.index_cards = {2, 14, true, false};
    wxXmlNode node(wxXML_ELEMENT_NODE, "orvane_settings");
    m_screenplay.SaveViewSettings(&node);
    EXPECT_EQ(node.GetAttribute("last_position"), "1,5");
    EXPECT_EQ(node.GetAttribute("hide_notes"), "true");
    EXPECT_FALSE(node.HasAttribute("hide_synopsis"));

    m_screenplay.hide_notes = false;
    m_screenplay.index_cards = {};
    m_screenplay.LoadViewSettings(ParseXml(&node).root());
    EXPECT_EQ(m_screenplay.last_position.paragraph, 1);
    EXPECT_EQ(m_screenplay.last_position.offset, 3);
    EXPECT_TRUE(m_screenplay.hide_notes);
    EXPECT_EQ(m_screenplay.index_cards.text_size, 14);
    EXPECT_TRUE(m_screenplay.index_cards.use_folders);

    m_screenplay.last_position = {};
    ParsedXml bad = ParseXml("<v last_position='12'/>");
    m_screenplay.LoadViewSettings(bad.root());
    EXPECT_EQ(m_screenplay.last_position.paragraph, -1);
}

TEST_F(SettingsXmlTest, TemplatesCarryOnlyTheirMark)
{
    m_screenplay.hide_notes = true;
    m_screenplay.saving_as_template = true;
    wxXmlNode node(wxXML_ELEMENT_NODE, "orvane_settings");
    m_screenplay.SaveViewSettings(&node);
    EXPECT_EQ(AttributeNames(&node), "saved_with saved_os is_template");
    m_screenplay.hide_notes = false;
    m_screenplay.LoadViewSettings(ParseXml(&node).root());
    EXPECT_FALSE(m_screenplay.hide_notes);
}

}  // namespace
