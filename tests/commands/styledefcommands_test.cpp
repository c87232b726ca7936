#include "command_fixture.h"
#include "commands/scripteditor.h"
#include "commands/styledefcommands.h"
#include "model/paginator.h"

#include <wx/cmdproc.h>

#include <string>
#include <vector>

namespace {

class StylesSession : public FakeSession {
public:
    void SendStyles() override { ++styles_sent; }
    void SendLists(bool) override { ++lists_sent; }
    int styles_sent = 0;
    int lists_sent = 0;
};

// Appends a writer's own element based on another style; returns its index.
// Scene, action, then two paragraphs of "Insert" (index 8, based on
// Action) and one of "Close Insert" (index 9, based on "Insert").
struct StyledScript : CommandScript {
    StyledScript()
        : CommandScript({{Element::SceneHeading, "INT. OFFICE - NIGHT"},
                         {Element::Action, "A desk."},
                         {Element::Action, "A LETTER, unsigned."},
                         {Element::Action, "The ink is still wet."},
                         {Element::Action, "A PHOTO, torn in half."}})
    {
        insert = AddUserStyle(*script, "Insert", "Action");
        close_insert = AddUserStyle(*script, "Close Insert", "Insert");
        script->styles[static_cast<size_t>(insert)]->leftindent = 300;
        script->styles[static_cast<size_t>(insert)]->set_mask |= kStyleLeftIndent;
        Para(2)->style.Change([&](ScriptStyle& changed) {
            changed.SetBaseStyle(*script->styles[static_cast<size_t>(insert)]);
        });
        Para(3)->style.Change([&](ScriptStyle& changed) {
            changed.SetBaseStyle(*script->styles[static_cast<size_t>(close_insert)]);
        });
        Para(4)->style.Change([&](ScriptStyle& changed) {
            changed.SetBaseStyle(*script->styles[static_cast<size_t>(insert)]);
        });
    }
    ScriptStyle& Style(int32_t index) { return *script->styles[static_cast<size_t>(index)]; }
    int32_t insert = 0;
    int32_t close_insert = 0;
};

}  // namespace

TEST(StyleDefinitionCommands, RenamingAUserElementKeepsItsParagraphsAndBasedElementsWithIt)
{
    StyledScript script;
    ScriptStyle renamed = script.Style(script.insert);
    renamed.name = "Insert Shot";
    renamed.leftindent = 250;
    ExpectExactUndoRedo(*script, [&] { return script.script_editor.DoModifyStyle(script.insert, renamed, wxString()); });
    EXPECT_EQ(script.script_editor.Processor().GetCurrentCommand()->GetName(), "Modify Element Style");
    EXPECT_EQ(script.Para(2)->style->basestyle, "Insert Shot");
    EXPECT_EQ(script.Para(4)->style->GetBaseStyle(), &script.Style(script.insert));
    EXPECT_EQ(script.Style(script.close_insert).basestyle, "Insert Shot");
    EXPECT_EQ(script.Para(3)->style->basestyle, "Close Insert");
    EXPECT_EQ(script->ResolveStyle(script.Para(2)->style).leftindent, 250);
    std::vector<int32_t> renamed_styles;
    int any_style = 0;
    for (const ScriptChange& change : script.changes.Of(ScriptChange::Kind::Styles)) {
        if (change.style >= 0)
            renamed_styles.push_back(change.style);
        else
            ++any_style;
    }
    EXPECT_EQ(renamed_styles, (std::vector<int32_t>{script.insert, script.insert, script.insert}))
        << "the element menu item of the renamed style, once for each of Do, Undo and Redo";
    EXPECT_GT(any_style, 0) << "the format panel shows the selection's style again";

    script.script_editor.Processor().Undo();
    EXPECT_EQ(script.Style(script.insert).name, "Insert");
    EXPECT_EQ(script.Para(2)->style->basestyle, "Insert");
    EXPECT_EQ(script.Style(script.close_insert).basestyle, "Insert");
    EXPECT_EQ(script->ResolveStyle(script.Para(2)->style).leftindent, 300);
}

TEST(StyleDefinitionCommands, ChangeDocumentFontReachesEveryElementBasedOnNormalTextAndTheHeader)
{
    StyledScript script;
    const int32_t note = AddUserStyle(*script, "Note", "Normal Text");
    script->header_style = *script->styles[kNormalText];
    script->footer_style.SetFaceName("Liberation Sans");
    const ScriptStyle footer = script->footer_style;
    const wxString old_face = script.Style(kNormalText).font;
    ScriptStyle normal = script.Style(kNormalText);
    normal.SetFaceName("Liberation Mono");
    normal.size = 14;
    normal.set_mask |= kStyleSize;
    ExpectExactUndoRedo(*script, [&] { return script.script_editor.DoModifyStyle(kNormalText, normal, "Change Document Font"); });
    EXPECT_EQ(script.script_editor.Processor().GetCurrentCommand()->GetName(), "Change Document Font");
    for (int32_t k : {1, 2, 3, 4, 5, 6, 7, note}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(script.Style(k).font, "Liberation Mono");
        EXPECT_EQ(script.Style(k).size, 14);
    }
    // Elements based on a writer's element keep their own font.
    for (int32_t k : {script.insert, script.close_insert})
        EXPECT_FALSE(script.Style(k).IsSet(kStyleFace | kStyleSize));
    EXPECT_EQ(script->header_style.font, "Liberation Mono");
    EXPECT_EQ(script->header_style.size, 14);
    EXPECT_EQ(script->footer_style, footer);

    script.script_editor.Processor().Undo();
    for (int32_t k : {0, 1, 5, note})
        EXPECT_EQ(script.Style(k).font, old_face);
    EXPECT_EQ(script->header_style.font, old_face);
}

TEST(StyleDefinitionCommands, StyleChangeLaysOutThroughTheCaretPageAndContinuesInTheBackground)
{
    std::vector<FixtureParagraph> paragraphs(200, FixtureParagraph{Element::Action, "Rain again."});
    CommandScript script(paragraphs);
    script->paginator->Finish();
    script->edit.caret = script->paginator->GetPages().Item(2).end;
    ScriptStyle action = *script->styles[kAction];
    action.spacebefore = 2.0;
    action.set_mask |= kStyleSpaceBefore;
    const ScriptPosition caret = script->edit.caret;
    ASSERT_TRUE(script.script_editor.DoModifyStyle(kAction, action, wxString()));
    // Pages through the caret's page at once, then one more page by the
    // background's first step.
    const PageInfoArray& pages = script->paginator->GetPages();
    const size_t count = pages.GetCount();
    ASSERT_GE(count, 3u);
    EXPECT_TRUE(pages.Item(count - 2).end >= caret);
    EXPECT_FALSE(pages.Item(count - 3).end >= caret);
    EXPECT_TRUE(script->paginator->IsRunning());
}

TEST(StyleDefinitionCommands, DeletedElementLooksLikeNormalTextUntilUndoBringsItBack)
{
    StyledScript script;
    StylesSession session;
    script->session = &session;
    const size_t count = script->styles.size();
    ExpectExactUndoRedo(*script, [&] { return script.script_editor.DoDeleteStyle(script.insert); });
    EXPECT_EQ(script.script_editor.Processor().GetCurrentCommand()->GetName(), "Delete Element");
    ASSERT_EQ(script->styles.size(), count - 1);
    EXPECT_EQ(script.Para(2)->style->GetBaseStyle(), script->styles[kNormalText]);
    EXPECT_EQ(script.Para(2)->style->basestyle, "Insert");
    // The element based on the deleted one stands on Normal Text too.
    const int32_t close_insert = script.close_insert - 1;
    EXPECT_EQ(script.Style(close_insert).GetBaseStyle(), script->styles[kNormalText]);
    script->paginator->Finish();
    script.script_editor.Processor().Undo();
    ASSERT_EQ(script->styles.size(), count);
    EXPECT_EQ(script.Style(script.insert).name, "Insert");
    EXPECT_EQ(script.Para(2)->style->GetBaseStyle(), &script.Style(script.insert));
    // The element based on it was resolved to Normal Text meanwhile.
    EXPECT_EQ(script.Style(script.close_insert).GetBaseStyle(), &script.Style(script.insert));
    script->paginator->Finish();
    EXPECT_EQ(session.styles_sent, 4);  // Do, Undo, Redo, Undo
    script->session = nullptr;
}

TEST(StyleDefinitionCommands, BuiltInElementsAndIndicesOutsideTheStylesAreNeverDeleted)
{
    StyledScript script;
    const size_t count = script->styles.size();
    for (int32_t index : {-1, 0, 1, 5, 7, static_cast<int32_t>(count), 100}) {
        SCOPED_TRACE(index);
        EXPECT_FALSE(script.script_editor.DoDeleteStyle(index));
        EXPECT_EQ(script->styles.size(), count);
    }
    EXPECT_FALSE(script.script_editor.CanUndo());
    EXPECT_FALSE(script.script_editor.DoModifyStyle(static_cast<int32_t>(count), ScriptStyle(), wxString()));
    EXPECT_FALSE(script.script_editor.CanUndo());
}

TEST(StyleDefinitionCommands, DeleteAfterModifyUndoesBothWithoutTouchingFreedStyles)
{
    // A later command removes the style an earlier one changed; the history
    // undoes the deletion first, so the earlier one finds its slot again.
    StyledScript script;
    const wxString before = DocumentXml(*script);
    ScriptStyle changed = script.Style(script.close_insert);
    changed.name = "Close";
    ASSERT_TRUE(script.script_editor.DoModifyStyle(script.close_insert, changed, wxString()));
    ASSERT_TRUE(script.script_editor.DoDeleteStyle(script.insert));
    script->paginator->Finish();
    ASSERT_TRUE(script.script_editor.Processor().Undo());
    ASSERT_TRUE(script.script_editor.Processor().Undo());
    EXPECT_EQ(DocumentXml(*script), before);
    ASSERT_TRUE(script.script_editor.Processor().Redo());
    ASSERT_TRUE(script.script_editor.Processor().Redo());
    script->paginator->Finish();
    EXPECT_EQ(script.Para(3)->style->basestyle, "Close");
}

TEST(StyleDefinitionCommands, HighlightingUndoGivesBackThePreviousRulesInOrder)
{
    CommandScript script({{Element::SceneHeading, "EXT. BEACH - DAY"}, {Element::Character, "MIA"}});
    StylesSession session;
    script->session = &session;
    script->highlight_rules = {{"MIA", HighlightRule::kCharacterCues, *wxRED, false},
                               {"TOM", HighlightRule::kCharacterCues, *wxBLUE, false},
                               {"BEACH", HighlightRule::kSceneHeadings, *wxGREEN, false}};
    const std::vector<HighlightRule> rules = {{"TOM", HighlightRule::kCharacterCues, *wxGREEN, false},
                                              {"NIGHT", HighlightRule::kSceneHeadings, *wxRED, false}};
    ExpectExactUndoRedo(*script, [&] { return script.script_editor.DoConfigureHighlighting(rules); });
    EXPECT_EQ(script.script_editor.Processor().GetCurrentCommand()->GetName(), "Configure Highlighting");
    ASSERT_EQ(script->highlight_rules.size(), 2u);
    EXPECT_EQ(script->highlight_rules[1].text, "NIGHT");
    script.script_editor.Processor().Undo();
    std::vector<std::string> texts;
    for (const HighlightRule& rule : script->highlight_rules)
        texts.push_back(rule.text.ToStdString());
    EXPECT_EQ(texts, (std::vector<std::string>{"MIA", "TOM", "BEACH"}));
    EXPECT_EQ(session.lists_sent, 4);
    script->session = nullptr;
}
