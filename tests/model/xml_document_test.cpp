#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/titlepage.h"
#include "model/xml_util.h"
#include "run_formats.h"
#include "xml_fixtures.h"

#include <gtest/gtest.h>

namespace {

// The document body as the native file holds it: written to text and
// parsed back, as the document container does.
wxString SaveToText(Screenplay& screenplay)
{
    auto* root = NewElement("document");
    root->AddAttribute("type", "orvane");
    root->AddAttribute("version", "42");
    screenplay.Save(root);
    wxXmlDocument document;
    document.SetRoot(root);
    wxString text;
    wxStringOutputStream stream(&text);
    document.Save(stream, 2);
    return text;
}

void LoadFromText(Screenplay& screenplay, const wxString& text)
{
    ParsedXml parsed = ParseXml(text);
    ASSERT_NE(parsed.root(), nullptr);
    screenplay.Load(parsed.root());
}

class DocumentXmlTest : public ::testing::Test {
protected:
    // A small script with something of everything the body carries.
    void FillRichScript()
    {
        auto made = FillScreenplay(m_screenplay, {{Element::SceneHeading, "INT. KITCHEN - NIGHT"},
                                                  {Element::Action, "Anna cuts \xF0\x9F\x8D\x8E apples."},
                                                  {Element::Character, "ANNA"},
                                                  {Element::Parenthetical, "(quietly)"},
                                                  {Element::Dialogue, "Not < & > tonight."},
                                                  {Element::Transition, "CUT TO:"}});
        made[1]->AppendLeaf(TextLeaf(" Bold end", BoldFormat()));
        made[1]->SetMark(3, 2, "Dana");
        made[0]->has_synopsis = true;
        made[0]->SetSynopsis("Line one\nLine two");
        made[0]->outline_level = 1;
        made[0]->SetNumber("4");
        made[2]->has_note = true;
        made[2]->SetNote("check");
        made[4]->SetBookmark("here");
        made[4]->SetPageNumber("2A");
        made[4]->page_break = true;
        made[4]->break_at = 4;
        m_screenplay.styles[kSceneHeading]->numbering = true;
        m_screenplay.styles[kSceneHeading]->set_mask |= kStyleNumbering;
        m_screenplay.pages_locked = true;
        m_screenplay.a_pages.push_back({"2A", {}, {}, 1, 0, false});
        AddUserStyle(m_screenplay, "Lyrics", "Dialogue", "Lyrics");
        m_screenplay.header_style.SetTextColour(wxColour(10, 20, 30));
        m_screenplay.user_dictionary = Strings({"Anna"});
        m_screenplay.ignored = Strings({"zzz", "zzz"});
        m_screenplay.language = "en_GB";
        m_screenplay.locations = Strings({"KITCHEN"});
        m_screenplay.selected_revisions = {2};
        SetBookmarkText("THE APPLE", "Title", m_screenplay.title_page->GetRoot());
    }

    DocumentViewer m_viewer;
    Screenplay m_screenplay{&m_viewer, &m_viewer};
};

TEST_F(DocumentXmlTest, WholeScriptReadsBackEqual)
{
    FillRichScript();
    const wxString saved = SaveToText(m_screenplay);
    EXPECT_TRUE(saved.Contains("<document type=\"orvane\" version=\"42\">"));

    DocumentViewer viewer;
    Screenplay other(&viewer, &viewer);
    LoadFromText(other, saved);
    EXPECT_EQ(FirstDifference(SaveToText(other), saved).ToStdString(), "");

    EXPECT_EQ(other.uuid, m_screenplay.uuid);
    std::vector<Paragraph*> chain = ChainOf(other.root);
    ASSERT_EQ(chain.size(), 6u);
    for (size_t i = 0; i < chain.size(); ++i)
        EXPECT_EQ(chain[i]->index, i);
    EXPECT_EQ(chain[1]->GetText(), wxString::FromUTF8("Anna cuts \xF0\x9F\x8D\x8E apples. Bold end"));
    EXPECT_EQ(chain[1]->GetLeafCount(), 2u);
    EXPECT_EQ(chain[1]->Extras().marks.at(0).at, 3);
    EXPECT_EQ(chain[4]->GetText(), "Not < & > tonight.");
    EXPECT_EQ(chain[4]->break_at, 4);
    EXPECT_EQ(chain[0]->Extras().synopsis, "Line one\nLine two");
    EXPECT_EQ(chain[0]->outline_level, 1);
    EXPECT_TRUE(chain[3]->style->IsBuiltinType(kParenthetical));
    ASSERT_EQ(other.styles.size(), 9u);
    EXPECT_EQ(other.styles[8]->name, "Lyrics");
    EXPECT_EQ(other.a_pages.size(), 1u);
    EXPECT_EQ(other.ignored.size(), 2u);
    EXPECT_EQ(other.language, "en_GB");
    EXPECT_EQ(GetBookmarkText("Title", other.title_page->GetRoot()), "THE APPLE");
}

TEST_F(DocumentXmlTest, GeneratedScriptRoundTrip)
{
    FillScreenplay(m_screenplay, GeneratedParagraphs(3));
    // Level 0 is never a selected level in a file: a new document's {0}
    // reads back as no selection, which shows the same.
    m_screenplay.selected_revisions.clear();
    const wxString saved = SaveToText(m_screenplay);
    Screenplay other(&m_viewer, &m_viewer);
    LoadFromText(other, saved);
    EXPECT_EQ(FirstDifference(SaveToText(other), saved).ToStdString(), "");
    EXPECT_EQ(ChainOf(other.root).size(), ChainOf(m_screenplay.root).size());
}

TEST_F(DocumentXmlTest, SavingWhileTheTitlePageIsShown)
{
    FillScreenplay(m_screenplay, {{Element::Action, "script text"}});
    m_viewer.document_ready = false;  // the page count is set by hand
    m_screenplay.pagecount = 7;
    m_screenplay.title_page->SetOpen(true);
    ASSERT_FALSE(m_screenplay.IsShowingScript());
    const wxString saved = SaveToText(m_screenplay);
    EXPECT_FALSE(m_screenplay.IsShowingScript());
    ToolkitXml parsed = ParseToolkitXml(saved);
    EXPECT_EQ(FindXmlChild(parsed.root(), "info")->GetAttribute("pagecount"), "7");
    EXPECT_EQ(FindXmlChild(FindXmlChild(FindXmlChild(parsed.root(), "paragraphs"), "para"), "text")
                  ->GetNodeContent(),
              "script text");
    EXPECT_NE(FindXmlChild(FindXmlChild(parsed.root(), "titlepage"), "para"), nullptr);
    m_screenplay.title_page->SetOpen(false);
}

TEST_F(DocumentXmlTest, ChainsAreNeverEmptyAndTheLastElementWins)
{
    LoadFromText(m_screenplay, "<document><paragraphs/></document>");
    ASSERT_NE(m_screenplay.root, nullptr);
    EXPECT_EQ(m_screenplay.root->GetNext(), nullptr);
    LoadFromText(m_screenplay, "<document><paragraphs><para><text>a</text></para></paragraphs>"
                               "<paragraphs><para><text>b</text></para><para/></paragraphs></document>");
    EXPECT_EQ(m_screenplay.root->GetText(), "b");
    EXPECT_EQ(ChainOf(m_screenplay.root).size(), 2u);
}

TEST_F(DocumentXmlTest, StylesContainer)
{
    LoadFromText(m_screenplay, "<document><styles>"
                               "<style builtin='1' builtin_index='3' name='Character' leftindent='99'/>"
                               "<style builtin='1' builtin_index='12' name='Twelve'/>"
                               "<style name='Mine'/><header_style size='9'/></styles></document>");
    EXPECT_EQ(m_screenplay.styles[kCharacter]->leftindent, 99);
    EXPECT_EQ(m_screenplay.styles[kCharacter]->number_format, "(#)");  // started from the old one
    ASSERT_EQ(m_screenplay.styles.size(), 10u);
    EXPECT_EQ(m_screenplay.styles[8]->name, "Twelve");
    EXPECT_EQ(m_screenplay.styles[9]->name, "Mine");
    EXPECT_EQ(m_screenplay.header_style.size, 9);

    m_viewer.document_version = 19;
    LoadFromText(m_screenplay, "<document><styles><style name='Song' style_enter='Action'/></styles></document>");
    EXPECT_EQ(m_screenplay.styles[kDialogue]->style_tab_after, "Parenthetical");
    EXPECT_EQ(m_screenplay.styles[8]->style_tab_after, "Action");
}

TEST_F(DocumentXmlTest, SettingsAreReadAfterTheStyles)
{
    m_viewer.document_version = 39;
    LoadFromText(m_screenplay, "<document><settings scene_numbering='true'/>"
                               "<styles><style builtin='1' builtin_index='1' name='Scene Heading'/></styles>"
                               "</document>");
    EXPECT_TRUE(m_screenplay.styles[kSceneHeading]->numbering);
}

TEST_F(DocumentXmlTest, OlderNumberingSettingsSurviveSavingInTheCurrentVersion)
{
    m_viewer.document_version = 39;
    LoadFromText(m_screenplay, "<document><settings scene_numbering='false' scenenumber_format='#-'"
                               " dialogue_numbering='false' dialoguenumber_format='[#]'/></document>");
    m_viewer.document_version = 42;
    const wxString saved = SaveToText(m_screenplay);

    DocumentViewer viewer;
    Screenplay other(&viewer, &viewer);
    LoadFromText(other, saved);
    EXPECT_EQ(other.styles[kCharacter]->number_format, "[#]");
    EXPECT_FALSE(other.styles[kCharacter]->numbering);
    EXPECT_EQ(other.styles[kSceneHeading]->number_format, "#-");
    EXPECT_FALSE(other.styles[kSceneHeading]->numbering);
}

TEST_F(DocumentXmlTest, AnOpenedDocumentShowsTheRevisionAParagraphStyleHeld)
{
    const struct {
        int version;
        const char* para;
    } cases[] = {
        {39, "<para><style basestyle='Action' revision='3'/><text>changed</text></para>"},
        {19, "<para><style basestylename='Action' revision='3'/><text>changed</text></para>"},
    };
    for (const auto& c : cases) {
        DocumentViewer viewer;
        viewer.document_version = c.version;
        Screenplay opened(&viewer, &viewer);
        LoadFromText(opened, wxString("<document><paragraphs>") + c.para +
                                 "</paragraphs><settings revision_mode='false' revision='0'/></document>");
        ASSERT_EQ(opened.root->GetText(), "changed") << c.version;
        EXPECT_FALSE(opened.root->style->IsSet(kStyleRevision)) << c.version;
        EXPECT_EQ(opened.root->GetLeaf(0)->format->revision, 3u) << c.version;
        EXPECT_FALSE(opened.revision_mode) << c.version;
        EXPECT_EQ(opened.revision, 0u) << c.version;
    }
}

TEST_F(DocumentXmlTest, Version19TitleFieldsMoveIntoTheTitlePage)
{
    m_viewer.document_version = 19;
    LoadFromText(m_screenplay, "<document><info title='A&lt;br&gt;B' written_by='Written by  Jane Roe '"
                               " title_format='&lt;b&gt;&lt;u&gt;*&lt;i&gt;'/></document>");
    Paragraph* title_root = m_screenplay.title_page->GetRoot();
    EXPECT_EQ(GetBookmarkText("Title", title_root), "A\nB");
    EXPECT_EQ(GetBookmarkText("Author", title_root), "Jane Roe");
    EXPECT_EQ(GetBookmarkText("Copyright", title_root), "");
    const ScriptStyle& format = FindParagraphByBookmark("Title", title_root)->GetLeaf(0)->format;
    EXPECT_EQ(format.weight, kWeightBold);
    EXPECT_EQ(format.underline, 1);
    EXPECT_NE(format.slant, kSlantItalic);
}

TEST_F(DocumentXmlTest, LockedPages)
{
    m_screenplay.a_pages = {{"3A", {}, {}, 1, 0, false}, {"3B", {}, {}, 2, 0, true},
                            {"3A", {}, {}, 4, 0, false}, {"4A", {}, {}, 2, 99, false}};
    wxXmlNode unlocked(wxXML_ELEMENT_NODE, "a_pages");
    m_screenplay.SaveAPages(&unlocked, "a_page");
    EXPECT_EQ(unlocked.GetChildren(), nullptr);

    m_screenplay.pages_locked = true;
    wxXmlNode node(wxXML_ELEMENT_NODE, "a_pages");
    m_screenplay.SaveAPages(&node, "a_page");
    ASSERT_NE(node.GetChildren(), nullptr);
    EXPECT_EQ(node.GetChildren()->GetAttribute("revision"), "4");
    EXPECT_EQ(node.GetChildren()->GetNext(), nullptr);

    ParsedXml parsed = ParseXml("<a_pages><a_page page_number='5A' revision='x'/><a_page revision='2'/>"
                                "<a_page page_number=''/><b_page page_number='6'/></a_pages>");
    m_screenplay.LoadAPages(parsed.root(), "a_page");
    ASSERT_EQ(m_screenplay.a_pages.size(), 1u);
    EXPECT_EQ(m_screenplay.a_pages[0].label, "5A");
    EXPECT_EQ(m_screenplay.a_pages[0].revision, 0u);

    m_screenplay.title_page->SetOpen(true);
    EXPECT_FALSE(m_screenplay.LoadAPages(parsed.root(), "a_page"));
    m_screenplay.title_page->SetOpen(false);
}

TEST_F(DocumentXmlTest, SpellingLists)
{
    m_screenplay.user_dictionary = Strings({"old"});
    ParsedXml parsed = ParseXml("<spelling language='de_DE'><user_dictionary><entry word='Wort'/>"
                                "<entry word='Wort'/><entry/></user_dictionary><ignored><entry word='x'/>"
                                "<entry word='x'/></ignored></spelling>");
    m_screenplay.LoadSpelling(parsed.root());
    EXPECT_EQ(m_screenplay.language, "de_DE");
    EXPECT_EQ(m_screenplay.user_dictionary, Strings({"Wort"}));
    EXPECT_EQ(m_screenplay.ignored, Strings({"x", "x"}));
}

TEST_F(DocumentXmlTest, DamagedDocumentsNeverBreakLoading)
{
    FillRichScript();
    const wxString saved = SaveToText(m_screenplay);
    ToolkitXml parsed = ParseToolkitXml(saved);
    // Every kind of attribute of the saved document (its first occurrence
    // under each element name) in turn removed or given a damaging value;
    // each document still loads and saves.
    std::vector<std::pair<wxXmlNode*, wxString>> attributes;
    wxArrayString seen;
    std::vector<wxXmlNode*> pending{parsed.root()};
    while (!pending.empty()) {
        wxXmlNode* node = pending.back();
        pending.pop_back();
        for (const wxXmlAttribute* a = node->GetAttributes(); a != nullptr; a = a->GetNext()) {
            const wxString kind = node->GetName() + "@" + a->GetName();
            if (seen.Index(kind) == wxNOT_FOUND) {
                seen.Add(kind);
                attributes.emplace_back(node, a->GetName());
            }
        }
        for (wxXmlNode* c = node->GetChildren(); c != nullptr; c = c->GetNext())
            if (c->GetType() == wxXML_ELEMENT_NODE)
                pending.push_back(c);
    }
    const wxString values[] = {"", "-99999999999999999999", "1e999,#zz/../x"};
    for (auto& [node, name] : attributes) {
        const wxString original = node->GetAttribute(name);
        for (const wxString& value : values) {
            node->DeleteAttribute(name);
            node->AddAttribute(name, value);
            Screenplay damaged(&m_viewer, &m_viewer);
            damaged.Load(ParseXml(parsed.root()).root());
            ASSERT_NE(damaged.root, nullptr) << name << "=" << value;
            wxXmlNode out(wxXML_ELEMENT_NODE, "document");
            damaged.Save(&out);
        }
        node->DeleteAttribute(name);
        Screenplay missing(&m_viewer, &m_viewer);
        missing.Load(ParseXml(parsed.root()).root());
        node->AddAttribute(name, original);
    }
    Screenplay odd(&m_viewer, &m_viewer);
    LoadFromText(odd, "<document><unknown/><paragraphs><junk/><para><para/></para></paragraphs>"
                      "<lists><characters><x/></characters></lists><spelling><user_dictionary>"
                      "<x word='a'/></user_dictionary></spelling></document>");
    EXPECT_EQ(odd.root->GetText(), "");
}

}  // namespace
