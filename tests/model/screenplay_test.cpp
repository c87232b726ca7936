#include "model/screenplay.h"
#include "harness/scoped_pref.h"

#include "model/spelling.h"
#include "model/spellthread.h"
#include "fixtures/screenplay_builder.h"
#include "foundation/applog.h"
#include "foundation/colours.h"
#include "foundation/globalhook.h"
#include "foundation/publisher.h"
#include "harness/fake_main_window.h"
#include "harness/wx_test_environment.h"
#include "model/scriptchange.h"
#include "model/titlepage.h"
#include "prefs/prefs.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/time.h>

#include <set>
#include <vector>

namespace {

TEST(ScreenplayObject, NewModelIsOneEmptySceneHeadingAndNotModified)
{
    Screenplay screenplay(nullptr);
    ASSERT_NE(screenplay.root, nullptr);
    EXPECT_EQ(screenplay.root->GetNext(), nullptr);
    EXPECT_EQ(screenplay.root->GetText(), "");
    EXPECT_TRUE(screenplay.root->style->IsBuiltinType(kSceneHeading));
    EXPECT_FALSE(screenplay.IsModified());
    EXPECT_TRUE(screenplay.IsShowingScript());

    EXPECT_EQ(screenplay.styles.size(), 8u);
    ASSERT_NE(screenplay.title_page, nullptr);
    EXPECT_NE(screenplay.spelling_interface, nullptr);
    EXPECT_NE(screenplay.spelling_thread, nullptr);
    EXPECT_EQ(screenplay.pagecount, 1u);
    EXPECT_EQ(screenplay.last_position.paragraph, -1);
    EXPECT_NEAR(static_cast<double>(screenplay.last_change_time),
                static_cast<double>(wxGetLocalTime()), 5.0);
}

TEST(ScreenplayObject, RevisionTablesHoldTenLevels)
{
    Screenplay screenplay(nullptr);
    ASSERT_EQ(screenplay.revision_names.size(), 10u);
    ASSERT_EQ(screenplay.revision_color_indices.size(), 10u);
    ASSERT_EQ(screenplay.revision_marks.size(), 10u);
    for (int level = 0; level < 10; ++level) {
        EXPECT_EQ(screenplay.revision_names[level], GetRevisionColourName(level));
        EXPECT_EQ(screenplay.revision_color_indices[level], level);
        EXPECT_EQ(screenplay.revision_marks[level], level == 0 ? "" : "*");
    }
    EXPECT_EQ(screenplay.show_revisions, kShowRevisionsAll);
    EXPECT_EQ(screenplay.selected_revisions, std::vector<int32_t>{0});
    EXPECT_EQ(screenplay.document_revision, -1);
    EXPECT_EQ(screenplay.revision, 0u);
    EXPECT_FALSE(screenplay.revision_mode);
}

TEST(ScreenplayObject, PageTextSettingsTakeTheirDefaults)
{
    Screenplay screenplay(nullptr);
    EXPECT_TRUE(screenplay.break_on_sentences);
    EXPECT_TRUE(screenplay.dialogue_continues);
    EXPECT_TRUE(screenplay.dialogue_pagebreaks);
    EXPECT_EQ(screenplay.cont_text, "(cont'd)");
    EXPECT_EQ(screenplay.more_text, "(MORE)");
    EXPECT_FALSE(screenplay.scenes_continue);
    EXPECT_EQ(screenplay.continued_text, "CONTINUED");
    EXPECT_TRUE(screenplay.number_continued);
    EXPECT_EQ(screenplay.scene_time_separator, " - ");
    EXPECT_EQ(screenplay.page_header, "#.");
    EXPECT_EQ(screenplay.page_footer, "");
    EXPECT_EQ(screenplay.header_alignment, 3u);
    EXPECT_EQ(screenplay.footer_alignment, 3u);
    EXPECT_EQ(screenplay.pagenumber_start, "1");
    EXPECT_EQ(screenplay.pagenumber_mode, 0u);
    EXPECT_FALSE(screenplay.pages_locked);
    EXPECT_TRUE(screenplay.narrator_default);
    EXPECT_EQ(screenplay.language, "en_US");
}

TEST(ScreenplayObject, IdentifiersDifferWithinAndAcrossModels)
{
    Screenplay a(nullptr);
    Screenplay b(nullptr);
    const std::set<wxString> ids = {a.uuid, a.draft_uuid, b.uuid, b.draft_uuid};
    EXPECT_EQ(ids.size(), 4u);
    EXPECT_EQ(a.uuid.length(), 36u);
}

TEST(ScreenplayObject, PageSizeFollowsTheDefaultPageSizeSetting)
{
    struct Case {
        long setting;
        int32_t width;
        int32_t height;
    };
    for (const Case& c : {Case{3, 2100, 2970}, Case{0, 2159, 2794}, Case{1, 2159, 2794}}) {
        ScopedPref size("Default pagesize", c.setting);
        Screenplay screenplay(nullptr);
        EXPECT_EQ(screenplay.page_width, c.width) << c.setting;
        EXPECT_EQ(screenplay.page_height, c.height) << c.setting;
        EXPECT_EQ(screenplay.margin_top, 266);
        EXPECT_EQ(screenplay.margin_bottom, 228);
        EXPECT_EQ(screenplay.margin_left, 317);
        EXPECT_EQ(screenplay.margin_right, 317);
        EXPECT_EQ(screenplay.characters_per_inch, 10.0);
        EXPECT_EQ(screenplay.normal_linesperinch, 6.0);
        EXPECT_EQ(screenplay.element_spacing, 1.0);
    }
}

TEST(ScreenplayObject, SpellingLanguageComesFromTheSettingsWhenSet)
{
    const wxString old = GetPrefs().GetString("Default language");
    GetPrefs().SetString("Default language", "de_DE");
    Screenplay screenplay(nullptr);
    GetPrefs().SetString("Default language", old);
    EXPECT_EQ(screenplay.language, "de_DE");
    EXPECT_EQ(screenplay.spelling_interface->GetLanguage(), "de_DE");
}

// ---- Modified state

TEST(ScreenplayModified, ForcedModifiedHoldsWithAnEmptyHistory)
{
    Screenplay screenplay(nullptr);
    screenplay.SetModified(true);
    EXPECT_TRUE(screenplay.IsModified());
    screenplay.SetModified(false);
    EXPECT_FALSE(screenplay.IsModified());
}

TEST(ScreenplayModified, EachChangeOfTheModifiedStateIsAnnounced)
{
    FakeViewer view;
    Screenplay screenplay(&view);
    // The state each announcement finds: the menus and the recovery index
    // follow it.
    std::vector<bool> announced;
    const Subscription menus = screenplay.changes.Subscribe([&](const ScriptChange& change) {
        if (change.kind == ScriptChange::Kind::Modified)
            announced.push_back(screenplay.IsModified());
    });

    screenplay.UpdateModified();
    EXPECT_TRUE(announced.empty()) << "unchanged state, not forced";
    screenplay.UpdateModified(true);
    screenplay.SetModified(true);
    screenplay.SetModified(false);
    EXPECT_EQ(announced, (std::vector<bool>{false, true, false}));
}

// ---- Teardown

TEST(ScreenplayTeardown, LongChainIsDestroyedWithoutRecursion)
{
    auto screenplay = std::make_unique<Screenplay>(nullptr);
    screenplay->bulk_loading = true;
    Paragraph* last = screenplay->root;
    for (int i = 1; i < 100000; ++i)
        last = new Paragraph(screenplay.get(), last);
    screenplay->bulk_loading = false;
    screenplay->root->RenumberFrom(0, true);
    EXPECT_EQ(last->index, 99999u);
    screenplay.reset();  // the sanitizers report a leak or an overflow
}

TEST(ScreenplayTeardown, DestroyingWhileTheTitlePageIsShownFreesBothChains)
{
    FakeViewer view;
    auto screenplay = BuildScreenplay({{Element::SceneHeading, "INT. HOUSE - DAY"},
                                       {Element::Action, "Rain."}},
                                      &view);
    screenplay->title_page->SetOpen(true);
    ASSERT_FALSE(screenplay->IsShowingScript());
    screenplay.reset();  // the sanitizers report a leak or a double free
}

TEST(ScreenplayTeardown, SpellCheckerPointingAtAParagraphIsNeverTouchedAfterItIsFreed)
{
    auto screenplay = BuildScreenplay({{Element::SceneHeading, "INT. HOUSE - DAY"},
                                       {Element::Action, "Rain."}});
    Paragraph* second = screenplay->root->GetNext();
    screenplay->spelling_thread->MarkDirty(second, false);
    ASSERT_EQ(screenplay->spelling_thread->GetNextParagraph(), second);
    // The checker goes before the chains; each paragraph's destructor then
    // finds no checker instead of a freed one (AddressSanitizer watches).
    screenplay.reset();
}

class ScreenplayLogTest : public ::testing::Test {
protected:
    ScreenplayLogTest() : m_data_home("XDG_DATA_HOME", MakeTestFolder())
    {
        m_log = std::make_unique<ApplicationLog>();
        gApplicationLog = m_log.get();
    }
    ~ScreenplayLogTest() override { gApplicationLog = nullptr; }

    std::string LogText() const { return ReadFileBytes(m_log->GetPath()); }

    ScopedEnv m_data_home;
    std::unique_ptr<ApplicationLog> m_log;
};

TEST_F(ScreenplayLogTest, ConstructionAndDestructionAreLogged)
{
    auto screenplay = std::make_unique<Screenplay>(nullptr);
    const wxString address = wxString::Format("%p", static_cast<void*>(screenplay.get()));
    screenplay.reset();
    const std::string text = LogText();
    EXPECT_NE(text.find("Creating screenplay object (" + address.ToStdString() + ")"),
              std::string::npos);
    EXPECT_NE(text.find("Destroying screenplay object (" + address.ToStdString() + ")"),
              std::string::npos);
}

TEST_F(ScreenplayLogTest, ParagraphsLeftInTheRegistryAreReportedAtDestruction)
{
    auto other = BuildScreenplay({{Element::Action, "A paragraph that is still alive here"}});
    auto screenplay = std::make_unique<Screenplay>(nullptr);
    screenplay->live_paragraphs.push_back(other->root);
    screenplay.reset();
    const wxString expected =
        wxString::Format("Leaked paragraph: %p: 36 characters", static_cast<void*>(other->root));
    EXPECT_NE(LogText().find(expected.ToStdString() + "\n"), std::string::npos) << LogText();
    EXPECT_EQ(LogText().find("still alive"), std::string::npos);
}

TEST_F(ScreenplayLogTest, DefaultStylesAreListedUnderTheirLogBit)
{
    m_log->AddToMask(kLogDefaultStyles);
    Screenplay screenplay(nullptr);
    const std::string text = LogText();
    EXPECT_NE(text.find("Created default styles:"), std::string::npos);
    const wxString line = wxString::Format("%p: Shot", static_cast<void*>(screenplay.styles[7]));
    EXPECT_NE(text.find(line.ToStdString()), std::string::npos);
}

}  // namespace
