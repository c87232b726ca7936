#include "command_fixture.h"
#include "commands/editor_of.h"
#include "commands/layoutcommands.h"
#include "commands/scripteditor.h"
#include "model/paginator.h"

#include <wx/cmdproc.h>

#include <string>
#include <vector>

namespace {

// A connected session that records what the commands send, in order.
class SettingsSession : public FakeSession {
public:
    void SendSettings(const wxString& name) override { sent.push_back("settings:" + name.ToStdString()); }
    void SendStyles() override { sent.push_back("styles"); }
    void SendSync(bool) override { sent.push_back("sync"); }
    void SendLists(bool) override { sent.push_back("lists"); }
    void SendPara(const Paragraph*) override { sent.push_back("para"); }
    std::vector<std::string> sent;
};

std::vector<FixtureParagraph> LongScript()
{
    std::vector<FixtureParagraph> paragraphs{{Element::SceneHeading, "INT. HALL - DAY"}};
    for (int i = 0; i < 80; ++i) {
        paragraphs.push_back({Element::Action, "The crowd moves slowly across the hall, whispering."});
        paragraphs.push_back({Element::Character, "ANNA"});
        paragraphs.push_back({Element::Dialogue, "We should never have come back here, not tonight."});
    }
    return paragraphs;
}

wxString LastCommandName(Screenplay& script)
{
    return EditorOf(script).Processor().GetCurrentCommand()->GetName();
}

}  // namespace

TEST(LayoutCommands, EachCommandSwapsItsSettingsExactlyAndMakesTheDocumentModified)
{
    struct Case {
        const char* name;
        std::function<bool(Screenplay&)> submit;
        std::function<void(Screenplay&)> expect_applied;
    };
    const std::vector<Case> cases = {
        {"Page Layout",
         [](Screenplay& s) {
             PageLayoutSettings settings = s.GetPageLayout();
             settings.page_width = 2100;
             settings.page_height = 2970;
             settings.margin_left = 400;
             settings.margin_right = 200;
             settings.margin_top = 300;
             settings.margin_bottom = 250;
             settings.break_on_sentences = !settings.break_on_sentences;
             settings.normal_linesperinch = 5.5;
             settings.element_spacing = 1.3;
             return EditorOf(s).DoPageLayout(settings);
         },
         [](Screenplay& s) {
             EXPECT_EQ(s.page_width, 2100);
             EXPECT_EQ(s.page_height, 2970);
             EXPECT_EQ(s.margin_left, 400);
             EXPECT_EQ(s.margin_right, 200);
             EXPECT_EQ(s.margin_top, 300);
             EXPECT_EQ(s.margin_bottom, 250);
             EXPECT_DOUBLE_EQ(s.normal_linesperinch, 5.5);
             EXPECT_DOUBLE_EQ(s.element_spacing, 1.3);
         }},
        {"Header/Footer",
         [](Screenplay& s) {
             HeaderFooterSettings settings = HeaderFooterSettings(s.GetHeaderFooter());
             settings.page_header = "Draft #P";
             settings.page_footer = "Confidential";
             settings.third_text = "never applied";
             settings.header_alignment = 1;
             settings.footer_alignment = 2;
             settings.header_first_page = true;
             settings.footer_first_page = true;
             settings.header_style.size = 10;
             settings.header_style.set_mask |= kStyleSize;
             settings.footer_style.weight = kWeightBold;
             settings.footer_style.set_mask |= kStyleWeight;
             return EditorOf(s).DoHeaderFooter(settings);
         },
         [](Screenplay& s) {
             EXPECT_EQ(s.page_header, "Draft #P");
             EXPECT_EQ(s.page_footer, "Confidential");
             EXPECT_EQ(s.header_alignment, 1u);
             EXPECT_EQ(s.footer_alignment, 2u);
             EXPECT_TRUE(s.header_first_page);
             EXPECT_TRUE(s.footer_first_page);
             EXPECT_EQ(s.header_style.size, 10);
             EXPECT_EQ(s.footer_style.weight, kWeightBold);
             EXPECT_EQ(s.header_style.owner, &s);
         }},
        {"More and Continued",
         [](Screenplay& s) {
             MoreContinuedSettings settings = s.GetMoreContinued();
             settings.more_text = "(MORE...)";
             settings.cont_text = "(CONT)";
             settings.continued_text = "CONT.";
             settings.dialogue_continues = !settings.dialogue_continues;
             settings.dialogue_pagebreaks = !settings.dialogue_pagebreaks;
             settings.scenes_continue = !settings.scenes_continue;
             settings.number_continued = !settings.number_continued;
             return EditorOf(s).DoMoreContinued(settings);
         },
         [](Screenplay& s) {
             EXPECT_EQ(s.more_text, "(MORE...)");
             EXPECT_EQ(s.cont_text, "(CONT)");
             EXPECT_EQ(s.continued_text, "CONT.");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommandScript script(LongScript());
        script->SetModified(false);
        const wxString after = ExpectExactUndoRedo(*script, [&] { return c.submit(*script); });
        c.expect_applied(*script);
        EXPECT_EQ(LastCommandName(*script), c.name);
        EXPECT_TRUE(script->IsModified());
        script.script_editor.Processor().Undo();
        EXPECT_FALSE(script->IsModified());
        // A second redo after another undo lands on the same document.
        script.script_editor.Processor().Redo();
        EXPECT_EQ(DocumentXml(*script), after);
    }
}

TEST(LayoutCommands, PageLayoutLaysTheDocumentOutAgainWithTheNewGeometry)
{
    CommandScript script(LongScript());
    script->paginator->Finish();
    const size_t letter_pages = script->paginator->GetPages().GetCount();
    PageLayoutSettings settings = script->GetPageLayout();
    settings.normal_linesperinch = 5.5;
    settings.page_height = settings.page_height / 2;
    ASSERT_TRUE(script.script_editor.DoPageLayout(settings));
    script->paginator->Finish();
    EXPECT_GT(script->paginator->GetPages().GetCount(), letter_pages);
    script.script_editor.Processor().Undo();
    script->paginator->Finish();
    EXPECT_EQ(script->paginator->GetPages().GetCount(), letter_pages);
}

TEST(LayoutCommands, HeaderFooterUndoRestoresBothFontsAndSendsStylesBeforeSettings)
{
    CommandScript script(LongScript());
    SettingsSession session;
    script->session = &session;
    const ScriptStyle header = script->header_style;
    const ScriptStyle footer = script->footer_style;
    HeaderFooterSettings settings = HeaderFooterSettings(script->GetHeaderFooter());
    settings.header_style.SetFaceName("Liberation Sans");
    settings.footer_style.size = 8;
    settings.footer_style.set_mask |= kStyleSize;
    settings.third_text = "third";
    ASSERT_TRUE(script.script_editor.DoHeaderFooter(settings));
    EXPECT_EQ(session.sent, (std::vector<std::string>{"styles", "settings:Header/Footer"}));
    session.sent.clear();
    ASSERT_TRUE(script.script_editor.Processor().Undo());
    EXPECT_EQ(session.sent, (std::vector<std::string>{"styles", "settings:Header/Footer"}));
    EXPECT_EQ(script->header_style, header);
    EXPECT_EQ(script->footer_style, footer);
    script->session = nullptr;
}

TEST(LayoutCommands, HeaderFooterRedoTakesTheOldValuesAgain)
{
    CommandScript script(LongScript());
    HeaderFooterSettings settings = HeaderFooterSettings(script->GetHeaderFooter());
    settings.page_header = "first";
    ASSERT_TRUE(script.script_editor.DoHeaderFooter(settings));
    script.script_editor.Processor().Undo();
    // Changed outside the history between the undo and the redo: the redo's
    // undo must come back to what the redo found, not to the first value.
    script->page_header = "meanwhile";
    script.script_editor.Processor().Redo();
    EXPECT_EQ(script->page_header, "first");
    script.script_editor.Processor().Undo();
    EXPECT_EQ(script->page_header, "meanwhile");
}

TEST(LayoutCommands, RelayoutLaysPagesOutThroughTheCaretPageAndVisiblePagesAfterIt)
{
    CommandScript script(LongScript());
    script->paginator->Finish();
    const uint32_t total = static_cast<uint32_t>(script->paginator->GetPages().GetCount());
    ASSERT_GE(total, 7u);
    // The caret on page 3.
    const PageInfo& third = script->paginator->GetPages().Item(2);
    script->edit.caret = third.end;
    struct Case {
        std::set<uint32_t> visible;
        uint32_t laid_out;  // pages in the table when the command returns
    };
    // Background pagination starts behind the last page laid out, which
    // lays one more page out at once.
    const std::vector<Case> cases = {{{}, 4}, {{4}, 5}, {{4, 5}, 6}};
    for (const Case& c : cases) {
        script.viewer.visible = c.visible;
        MoreContinuedSettings settings = script->GetMoreContinued();
        settings.more_text += "!";
        ASSERT_TRUE(script.script_editor.DoMoreContinued(settings));
        EXPECT_EQ(script->paginator->GetPages().GetCount(), c.laid_out);
        EXPECT_TRUE(script->paginator->IsRunning());
        script->paginator->Finish();
        EXPECT_EQ(script->paginator->GetPages().GetCount(), total);
    }
}

TEST(LayoutCommands, RelayoutAtTheEndOfTheScriptDoesNotRestartPagination)
{
    CommandScript script(LongScript());
    script->paginator->Finish();
    const size_t total = script->paginator->GetPages().GetCount();
    Paragraph* last = GetLastInChain(script->root);
    script->edit.caret = ScriptPosition(last, last->GetLength());
    MoreContinuedSettings settings = script->GetMoreContinued();
    settings.cont_text = "(CONTINUING)";
    ASSERT_TRUE(script.script_editor.DoMoreContinued(settings));
    EXPECT_EQ(script->paginator->GetPages().GetCount(), total);
    EXPECT_FALSE(script->paginator->IsRunning());
}

TEST(LayoutCommands, RelayoutWithoutACaretRefillsThePagesInTheBackground)
{
    CommandScript script(LongScript());
    script->paginator->Finish();
    const size_t total = script->paginator->GetPages().GetCount();
    script->edit.caret = ScriptPosition();
    ASSERT_TRUE(script.script_editor.DoMoreContinued(script->GetMoreContinued()));
    EXPECT_TRUE(script->paginator->IsRunning());
    script->paginator->Finish();
    EXPECT_EQ(script->paginator->GetPages().GetCount(), total);
}
