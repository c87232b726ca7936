// The Format page on the real main window: the element rows, what it shows
// of the caret and the selection, the one undoable command each of its
// controls submits, and the real pointer on its bold button.
#include "app/frame_commands_fixture.h"
#include "chrome/custombutton.h"
#include "commands/command_fixture.h"
#include "commands/scriptcommandprocessor.h"
#include "commands/scripteditor.h"
#include "formatting/formatpanel.h"
#include "foundation/folders.h"
#include "harness/modal_simulation.h"
#include "harness/wx_test_environment.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "records/findspec.h"
#include "view/scriptviewer.h"

#include <wx/aui/framemanager.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>
#include <wx/uiaction.h>

#include <gtest/gtest.h>

namespace {

class FormatPanelOnScript : public FrameCommandsFixture {
protected:
    void SetUp() override
    {
        FrameCommandsFixture::SetUp();
        OpenNative("panel.orv", {{Element::SceneHeading, "INT. HOUSE - NIGHT"},
                                 {Element::Action, "Rain falls on the roof."},
                                 {Element::Character, "MARY"},
                                 {Element::Dialogue, "It never stops."}});
        frame->Panes().GetAuiManager().GetPane("format_notebook").Show();
        frame->Panes().GetAuiManager().Update();
        frame->Panes().GetFormatNotebook()->SetSelection(0);
        panel = frame->Panes().GetFormatPane();
        ASSERT_NE(panel, nullptr);
        panel->UpdateFromSelection();
        SettleEvents(8);
    }

    Screenplay& Script() { return *frame->GetScreenplay(); }
    ScriptViewer& View() { return *frame->GetScriptViewer(); }
    Paragraph* Para(size_t n)
    {
        Paragraph* p = Script().root;
        for (size_t i = 0; i < n; ++i)
            p = p->GetNext();
        return p;
    }
    // Places the caret (and a selection from `from` when it differs) as
    // the writer's keys would, so that the view reports it.
    void Place(size_t n, int32_t from, int32_t to)
    {
        const ScriptPosition end(Para(n), to);
        View().SetSelectionRange(from == to ? ScriptRange() : ScriptRange(ScriptPosition(Para(n), from), end));
        View().SetCaretPosition(end);
        View().UpdateCaret(false);
        SettleEvents(8);
    }
    long SelectedRow() const
    {
        return panel->GetStyleList()->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    }
    bool Pressed(int id) const { return panel->GetButton(id)->GetValue(); }
    // What the button sends when it is clicked.
    void Toggle(int id)
    {
        wxCustomButton* button = panel->GetButton(id);
        wxCommandEvent event(wxEVT_TOGGLEBUTTON, id);
        event.SetEventObject(button);
        event.SetInt(button->GetValue() ? 0 : 1);
        button->GetEventHandler()->ProcessEvent(event);
        SettleEvents(8);
    }

    FormatPanel* panel = nullptr;
};

TEST_F(FormatPanelOnScript, ListsTheElementsWithUnformattedTextAfterTheBuiltInsAndUserStylesByName)
{
    AddUserStyle(Script(), "Insert", "Action");
    panel->FillStyleList();
    wxListCtrl* list = panel->GetStyleList();
    ASSERT_EQ(static_cast<size_t>(list->GetItemCount()), Script().styles.size());
    EXPECT_EQ(list->GetItemText(0), "1 Scene Heading");
    EXPECT_EQ(list->GetItemText(6), "7 Shot");
    EXPECT_EQ(list->GetItemText(7), "0 Unformatted Text");
    EXPECT_EQ(list->GetItemText(8), "Insert");
    const struct {
        long row;
        int32_t index;
    } map[] = {{0, 1}, {6, 7}, {7, 0}, {8, 8}, {12, 12}};
    for (const auto& m : map) {
        EXPECT_EQ(FormatPanel::RowToStyleIndex(m.row), m.index);
        EXPECT_EQ(FormatPanel::StyleIndexToRow(m.index), m.row);
    }
    EXPECT_EQ(panel->GetName(), "Format panel");
    EXPECT_EQ(list->GetName(), "Style list");
    EXPECT_EQ(panel->GetButton(FormatPanel::kBoldId)->GetName(), "Bold button");
}

TEST_F(FormatPanelOnScript, ThePicturesLoadOnceFoundAndPressedButtonsShowTheBlackSilhouette)
{
    const wxString previous = SetProgramDataFolder(SourceTreePath("resources"));
    panel->ApplyColours();
    SetProgramDataFolder(previous);
    for (int id = FormatPanel::kBoldId; id <= FormatPanel::kLineLengthId; ++id) {
        wxCustomButton* button = panel->GetButton(id);
        ASSERT_TRUE(button->GetBitmapLabel().IsOk()) << id;
        const wxImage pressed = button->GetBitmapSelected().ConvertToImage();
        ASSERT_TRUE(pressed.HasAlpha()) << id;
        bool black = true;
        int opaque = 0;
        for (int y = 0; y < pressed.GetHeight(); ++y) {
            for (int x = 0; x < pressed.GetWidth(); ++x) {
                black = black && pressed.GetRed(x, y) == 0 && pressed.GetGreen(x, y) == 0 && pressed.GetBlue(x, y) == 0;
                opaque += pressed.GetAlpha(x, y) > 128 ? 1 : 0;
            }
        }
        EXPECT_TRUE(black) << id;
        EXPECT_GT(opaque, 0) << id << ": the shape keeps its transparency";
        EXPECT_TRUE(button->GetBitmapDisabled().IsOk()) << id;
    }
}

TEST_F(FormatPanelOnScript, ShowsTheCaretsElementFaceSizeStylesAlignmentAndOwnIndents)
{
    Place(1, 3, 3);
    EXPECT_EQ(SelectedRow(), 1) << "Action";
    const ScriptStyle resolved = Script().ResolveStyle(Para(1)->style);
    EXPECT_EQ(panel->GetFontLabel()->GetLabel(), wxString(resolved.font) + wxString::Format(" %d pt", resolved.size));
    EXPECT_TRUE(Pressed(FormatPanel::kLeftId));
    EXPECT_FALSE(Pressed(FormatPanel::kBoldId));
    EXPECT_FALSE(Pressed(FormatPanel::kLineLengthId));

    Place(3, 0, 0);
    EXPECT_EQ(SelectedRow(), 4) << "Dialogue";

    // Bold text in the middle of the action line: the ends decide.
    Place(1, 5, 10);
    Toggle(FormatPanel::kBoldId);
    Place(1, 5, 10);
    EXPECT_TRUE(Pressed(FormatPanel::kBoldId));
    Place(1, 0, 10);
    EXPECT_FALSE(Pressed(FormatPanel::kBoldId)) << "a selection that spans bold and plain text is not bold";

    // A paragraph's own indent shows on the line-length button.
    Para(1)->style.Change([&](ScriptStyle& changed) {
        changed.leftindent = 50;
        changed.set_mask |= kStyleLeftIndent;
    });
    Place(1, 2, 2);
    EXPECT_TRUE(Pressed(FormatPanel::kLineLengthId));
    Place(0, 2, 2);
    EXPECT_FALSE(Pressed(FormatPanel::kLineLengthId));
    EXPECT_EQ(SelectedRow(), 0);
}

TEST_F(FormatPanelOnScript, ASearchMatchShowsTheElementItWasFoundIn)
{
    Place(2, 1, 1);
    ASSERT_EQ(SelectedRow(), 2) << "Character";
    ASSERT_TRUE(View().FindNext(FindSpec("never", true, false, false, wxString(), false, false)));
    SettleEvents(8);
    ASSERT_FALSE(View().GetCaretPosition().IsValid()) << "the match stands selected alone";
    EXPECT_EQ(SelectedRow(), 4) << "Dialogue";
    const ScriptStyle resolved = Script().ResolveStyle(Para(3)->style);
    EXPECT_EQ(panel->GetFontLabel()->GetLabel(), wxString(resolved.font) + wxString::Format(" %d pt", resolved.size));
}

TEST_F(FormatPanelOnScript, AMoveThatChangesNothingTouchesNoControl)
{
    Place(1, 3, 3);
    const uint64_t before = panel->GetControlUpdateCount();
    Place(1, 6, 6);
    panel->UpdateCurrentStyle();
    EXPECT_EQ(panel->GetControlUpdateCount(), before);
    Place(2, 1, 1);
    EXPECT_GT(panel->GetControlUpdateCount(), before) << "another element is shown";
}

TEST_F(FormatPanelOnScript, EachControlSubmitsOneUndoStepThatRestoresTheDocumentExactly)
{
    Place(1, 0, 4);
    const wxString before = DocumentXml(Script());
    ScriptCommandProcessor& history = EditorOf(Script()).Processor();

    const struct {
        const char* what;
        std::function<void()> act;
        std::function<bool()> done;
    } steps[] = {
        {"bold", [&] { Toggle(FormatPanel::kBoldId); },
         [&] { return Script().GetCharacterFormatAt(ScriptPosition(Para(1), 2)).weight == kWeightBold; }},
        {"italic", [&] { Toggle(FormatPanel::kItalicId); },
         [&] { return Script().GetCharacterFormatAt(ScriptPosition(Para(1), 2)).slant == kSlantItalic; }},
        {"centre", [&] { Toggle(FormatPanel::kCentreId); },
         [&] { return Script().ResolveStyle(Para(1)->style).align == kAlignCentre; }},
        {"element", [&] {
             wxListEvent pick(wxEVT_LIST_ITEM_SELECTED, FormatPanel::kStyleListId);
             pick.m_itemIndex = FormatPanel::StyleIndexToRow(kTransition);
             panel->GetEventHandler()->ProcessEvent(pick);
             SettleEvents(8);
         },
         [&] { return wxString(Para(1)->style->GetBaseStyle()->name) == "Transition"; }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        Place(1, 0, 4);
        const wxString prior = DocumentXml(Script());
        step.act();
        EXPECT_TRUE(step.done());
        ASSERT_TRUE(history.Undo());
        EXPECT_EQ(DocumentXml(Script()), prior) << "one undo step restores the document";
        SettleEvents(8);
    }
    EXPECT_EQ(DocumentXml(Script()), before);

    // The panel follows the command's announcements: after the centre
    // alignment the centre button shows pressed, without a caret move.
    Place(1, 0, 4);
    Toggle(FormatPanel::kCentreId);
    EXPECT_TRUE(Pressed(FormatPanel::kCentreId));
    EXPECT_FALSE(Pressed(FormatPanel::kLeftId));
    ASSERT_TRUE(history.Undo());
    SettleEvents(8);
    EXPECT_TRUE(Pressed(FormatPanel::kLeftId)) << "undo is announced too";

    // Picking the caret's own element submits nothing.
    const wxCommand* current = history.GetCurrentCommand();
    wxListEvent same(wxEVT_LIST_ITEM_SELECTED, FormatPanel::kStyleListId);
    same.m_itemIndex = FormatPanel::StyleIndexToRow(kAction);
    panel->GetEventHandler()->ProcessEvent(same);
    EXPECT_EQ(history.GetCurrentCommand(), current);
}

TEST_F(FormatPanelOnScript, WithoutADocumentThePanelIsDisabledAndEmpty)
{
    Place(1, 5, 10);
    ASSERT_TRUE(frame->Panes().GetNotebook()->CloseAllDocuments());
    SettleEvents(8);
    panel->UpdateFromSelection();
    EXPECT_FALSE(panel->IsEnabled());
    EXPECT_TRUE(panel->GetFontLabel()->GetLabel().empty());
    for (int id = FormatPanel::kBoldId; id <= FormatPanel::kLineLengthId; ++id)
        EXPECT_FALSE(Pressed(id)) << id;
    EXPECT_EQ(panel->GetStyleList()->GetItemCount(), 0);
}

TEST_F(FormatPanelOnScript, TheRealPointerOnTheBoldButtonMakesTheSelectionBold)
{
    frame->Raise();
    SettleEvents(8);
    Place(1, 5, 10);
    wxCustomButton* bold = panel->GetButton(FormatPanel::kBoldId);
    ASSERT_TRUE(bold->IsShownOnScreen());
    wxUIActionSimulator sim;
    sim.MouseMove(ScreenCentre(bold));
    SettleEvents(8);
    sim.MouseClick();
    SettleEvents(8);
    EXPECT_EQ(Script().GetCharacterFormatAt(ScriptPosition(Para(1), 7)).weight, kWeightBold);
    EXPECT_EQ(Script().GetCharacterFormatAt(ScriptPosition(Para(1), 2)).weight, kWeightNormal);
    EXPECT_TRUE(bold->GetValue());
    EXPECT_EQ(wxWindow::FindFocus(), static_cast<wxWindow*>(&View())) << "the keyboard goes back to the script";
}

TEST_F(FormatPanelOnScript, ARowLeftWithoutSelectionIsSelectedAgainWithoutACommand)
{
    Place(1, 3, 3);
    ASSERT_EQ(SelectedRow(), 1);
    const wxCommand* current = EditorOf(Script()).Processor().GetCurrentCommand();
    // A click on blank space of the list clears its selection.
    panel->GetStyleList()->SetItemState(1, 0, wxLIST_STATE_SELECTED);
    wxListEvent cleared(wxEVT_LIST_ITEM_DESELECTED, FormatPanel::kStyleListId);
    cleared.m_itemIndex = 1;
    panel->GetEventHandler()->ProcessEvent(cleared);
    SettleEvents(8);
    EXPECT_EQ(SelectedRow(), 1);
    EXPECT_EQ(EditorOf(Script()).Processor().GetCurrentCommand(), current);
    EXPECT_EQ(wxString(Para(1)->style->GetBaseStyle()->name), "Action");
}

TEST_F(FormatPanelOnScript, TheArrowKeysInTheListApplyTheElementAndEscapeReturnsToTheScript)
{
    frame->Raise();
    SettleEvents(8);
    Place(1, 3, 3);
    panel->GetStyleList()->SetFocus();
    SettleEvents(8);
    wxUIActionSimulator sim;
    sim.Char(WXK_DOWN);
    SettleEvents(8);
    EXPECT_EQ(wxString(Para(1)->style->GetBaseStyle()->name), "Character") << "applied at once";
    wxWindow* focus = wxWindow::FindFocus();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(focus == panel->GetStyleList() || focus->GetParent() == panel->GetStyleList())
        << "the keyboard stays in the list";
    sim.Char(WXK_ESCAPE);
    SettleEvents(8);
    EXPECT_EQ(wxWindow::FindFocus(), static_cast<wxWindow*>(&View()));
    ASSERT_TRUE(EditorOf(Script()).Processor().Undo());
    EXPECT_EQ(wxString(Para(1)->style->GetBaseStyle()->name), "Action");
}

}  // namespace
