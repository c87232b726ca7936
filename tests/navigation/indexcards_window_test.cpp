// The index cards in the real main window: shown in place of the pages by
// the Index Cards command, following the script's changes, and driven
// through their own keys, mouse, menus, commands and printing, every change
// an undoable command of the script.
#include "app/commandids.h"
#include "app/frame_commands_fixture.h"
#include "commands/command_fixture.h"
#include "harness/modal_answers.h"
#include "harness/modal_simulation.h"
#include "harness/scoped_pref.h"
#include "harness/wx_test_environment.h"
#include "navigation/four_scenes.h"
#include "navigation/indexcardprintout.h"
#include "navigation/indexcards.h"
#include "navigation/indexcardsoptions.h"
#include "navigation/navigatorstatus.h"
#include "printing/viewprinting.h"
#include "view/scriptviewer.h"
#include "view/synopsisdialog.h"

#include <wx/checkbox.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>
#include <wx/uiaction.h>

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string RunCommand(const wxString& command)
{
    std::string out;
    FILE* pipe = popen(command.utf8_str(), "r");
    if (pipe == nullptr)
        return out;
    char buffer[4096];
    size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    pclose(pipe);
    return out;
}

// Renders the printout's pages into a PDF file of the given sheet (points).
int WritePrintoutPdf(IndexCardsPrintout& printout, const wxString& path, int width, int height)
{
    cairo_surface_t* surface = cairo_pdf_surface_create(path.utf8_str(), width, height);
    cairo_t* cr = cairo_create(surface);
    int pages = 0;
    {
        wxGraphicsContext* gc = wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(cr);
        wxGCDC dc(gc);
        printout.SetDC(&dc);
        printout.SetPPIPrinter(72, 72);
        printout.SetPageSizePixels(width, height);
        int min_page = 0;
        int max_page = 0;
        int first = 0;
        int last = 0;
        printout.GetPageInfo(&min_page, &max_page, &first, &last);
        for (int page = 1; printout.HasPage(page) && page <= max_page; ++page) {
            printout.OnPrintPage(page);
            gc->Flush();
            cairo_show_page(cr);
            ++pages;
        }
        printout.SetDC(nullptr);
    }
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    return pages;
}

class IndexCardsWindowTest : public ResourceFrameCommandsFixture {
protected:
    void SetUp() override
    {
        ResourceFrameCommandsFixture::SetUp();
        OpenNative("cards.xml", FourScenes());
        view = frame->GetScriptViewer();
        ASSERT_NE(view, nullptr);
        script = frame->GetScreenplay();
        SettleEvents();
        ASSERT_TRUE(Run(ID_INDEX_CARDS));
        cards = dynamic_cast<IndexCards*>(view->GetIndexCards());
        ASSERT_NE(cards, nullptr);
        SettleEvents();
    }

    std::vector<wxString> Headings()
    {
        std::vector<wxString> headings;
        for (Paragraph* p = script->root; p != nullptr; p = p->GetNext())
            if (p->style->IsBuiltinType(kSceneHeading))
                headings.push_back(p->GetText());
        return headings;
    }

    // The centre of a card in window pixels, plus an offset.
    wxPoint CardPixel(int slot, wxPoint offset = wxPoint(0, 0))
    {
        const wxPoint corner = cards->GetCardPosition(slot);
        const double zoom = cards->GetZoom();
        const wxPoint at(corner.x + cards->Grid().CardWidth() / 2 + offset.x,
                         corner.y - cards->GetScrollOffset() + cards->Grid().CardHeight() / 2 + offset.y);
        return wxPoint(static_cast<int>(at.x * zoom), static_cast<int>(at.y * zoom));
    }

    ScriptViewer* view = nullptr;
    Screenplay* script = nullptr;
    IndexCards* cards = nullptr;
};

std::vector<wxString> Labels(const wxMenu& menu)
{
    std::vector<wxString> labels;
    for (const wxMenuItem* item : menu.GetMenuItems())
        if (!item->IsSeparator())
            labels.push_back(item->GetItemLabelText());
    return labels;
}

}  // namespace

TEST_F(IndexCardsWindowTest, TheCommandShowsOneCardPerSceneAndTheCardsFollowTheScript)
{
    EXPECT_TRUE(view->IndexCardsShown());
    EXPECT_TRUE(cards->IsShown());
    EXPECT_EQ(cards->GetSize(), view->GetClientSize());
    ASSERT_EQ(cards->Grid().SlotCount(), 4);
    EXPECT_EQ(cards->Grid().ParagraphAt(2)->GetText(), "INT. CHARLIE - DAY");

    // Cutting a card's scene is an undoable Cut that the cards follow.
    const wxString before = WithoutCaret(DocumentXml(*script));
    cards->SetCurrentCard(1, -1);
    cards->Cut();
    EXPECT_EQ(cards->Grid().SlotCount(), 3);
    EXPECT_EQ(Headings(), (std::vector<wxString>{"INT. ALPHA - DAY", "INT. CHARLIE - DAY", "INT. DELTA - NIGHT"}));
    ASSERT_TRUE(Run(wxID_UNDO));
    EXPECT_EQ(cards->Grid().SlotCount(), 4);
    EXPECT_EQ(FirstDifference(WithoutCaret(DocumentXml(*script)), before).ToStdString(), "");

    // The command again brings the pages back.
    ASSERT_TRUE(Run(ID_INDEX_CARDS));
    EXPECT_FALSE(view->IndexCardsShown());
    EXPECT_FALSE(cards->IsShown());
}

// The page line is empty while the cards show; Enter on a card brings the
// pages back with the page line telling the caret's page at once, before
// the caret moves again.
TEST_F(IndexCardsWindowTest, LeavingTheCardsGivesThePageLineBackAtOnce)
{
    auto* page_line = frame->Panes().GetNavigatorPageLine();
    ASSERT_NE(page_line, nullptr);
    script->paginator->Finish();
    frame->RefreshNavigatorPageInfo();
    EXPECT_EQ(page_line->GetLabelText(), wxString());

    cards->SelectCard(0);
    SettleEvents(20);
    cards->HandleKey(WXK_RETURN, 0);
    SettleEvents(20);
    ASSERT_FALSE(view->IndexCardsShown());
    EXPECT_EQ(page_line->GetLabelText(), PageStatusText(*view));
    EXPECT_TRUE(page_line->GetLabelText().StartsWith("Page 1")) << page_line->GetLabelText();
}

// Undoing pasted cards while the view is scrolled to its last row leaves
// the scroll offset inside the smaller grid, so no blank shows past its end.
TEST_F(IndexCardsWindowTest, UndoingAddedCardsKeepsTheScrollInsideTheGrid)
{
    const int client = static_cast<int>(cards->GetClientSize().y / cards->GetZoom());
    cards->SetCurrentCard(0, -1);
    cards->Copy();
    int pastes = 0;
    while (cards->Grid().ContentHeight() - client < 3 * cards->Grid().RowPitch() && pastes < 40) {
        cards->SetCurrentCard(0, -1);
        cards->Paste();
        ++pastes;
    }
    cards->SetScrollOffset(cards->Grid().ContentHeight());
    cards->ClampScroll();
    ASSERT_GE(cards->GetScrollOffset(), 3 * cards->Grid().RowPitch());

    for (int i = 0; i < pastes; ++i)
        ASSERT_TRUE(Run(wxID_UNDO));
    ASSERT_EQ(cards->Grid().SlotCount(), 4);
    EXPECT_LE(cards->GetScrollOffset(), std::max(0, cards->Grid().ContentHeight() - client));
    EXPECT_GE(cards->GetScrollOffset(), 0);
}

TEST_F(IndexCardsWindowTest, KeysMoveTheCurrentCardTheSelectionAndTheCaret)
{
    view->SetCaretPosition(ScriptPosition(script->root->GetNext()->GetNext()->GetNext(), 2));
    cards->SetCurrentCard(-1, -1);
    // The first key only picks the card of the caret's scene.
    cards->HandleKey(WXK_RIGHT, 0);
    EXPECT_EQ(cards->GetCurrentCard(), 1);
    cards->HandleKey(WXK_RIGHT, 0);
    EXPECT_EQ(cards->GetCurrentCard(), 2);
    EXPECT_EQ(view->GetCaretPosition().paragraph, cards->Grid().ParagraphAt(2));
    cards->HandleKey(WXK_LEFT, wxMOD_SHIFT);
    EXPECT_EQ(cards->GetSelection().first, 1);
    EXPECT_EQ(cards->GetSelection().last, 2);
    // The selected range runs from the first heading to the end of the
    // last selected scene.
    const ScriptRange range = cards->GetSelectedRange();
    EXPECT_EQ(range.start.paragraph->GetText(), "INT. BRAVO - DAY");
    EXPECT_EQ(range.end.paragraph->GetText(), "Charlie action.");
    EXPECT_EQ(range.end.offset, range.end.paragraph->GetLength());
    cards->HandleKey(WXK_END, 0);
    EXPECT_EQ(cards->GetCurrentCard(), 3);
    EXPECT_EQ(cards->GetAnchor(), -1);
    cards->HandleKey(WXK_RIGHT, 0);
    EXPECT_EQ(cards->GetCurrentCard(), 3);
    cards->HandleKey(WXK_HOME, 0);
    cards->HandleKey(WXK_LEFT, 0);
    EXPECT_EQ(cards->GetCurrentCard(), 0);

    // Enter goes back to the script at the card's scene.
    cards->HandleKey(WXK_DOWN, 0);
    const int chosen = cards->GetCurrentCard();
    Paragraph* heading = cards->Grid().ParagraphAt(chosen);
    cards->HandleKey(WXK_RETURN, 0);
    EXPECT_FALSE(view->IndexCardsShown());
    EXPECT_EQ(view->GetCaretPosition().paragraph, heading);
    EXPECT_EQ(cards->GetCurrentCard(), -1);

    // Go To from the script view while the cards show selects the card.
    ASSERT_TRUE(Run(ID_INDEX_CARDS));
    view->GoToPosition(ScriptPosition(script->GetLastParagraph(), 1));
    EXPECT_EQ(cards->GetCurrentCard(), 3);
}

TEST_F(IndexCardsWindowTest, DraggingCardsMovesTheirScenesAsOneUndoableStep)
{
    const wxString before = WithoutCaret(DocumentXml(*script));
    // The first card onto the right half of the last: to the end.
    cards->PressAt(CardPixel(0), 0);
    cards->DragTo(CardPixel(0, wxPoint(5, 5)));
    ASSERT_TRUE(cards->IsDragging());
    cards->DragTo(CardPixel(3, wxPoint(100, 0)));
    EXPECT_EQ(cards->GetDropSlot(), 3);
    EXPECT_FALSE(cards->GetDropBefore());
    cards->ReleaseAt(CardPixel(3, wxPoint(100, 0)), 0);
    EXPECT_FALSE(cards->IsDragging());
    EXPECT_EQ(Headings(), (std::vector<wxString>{"INT. BRAVO - DAY", "INT. CHARLIE - DAY", "INT. DELTA - NIGHT",
                                                 "INT. ALPHA - DAY"}));
    EXPECT_EQ(script->GetLastParagraph()->GetText(), "Alpha action.");
    EXPECT_EQ(cards->Grid().ParagraphAt(3)->GetText(), "INT. ALPHA - DAY");
    ASSERT_TRUE(Run(wxID_UNDO));
    EXPECT_EQ(FirstDifference(WithoutCaret(DocumentXml(*script)), before).ToStdString(), "");
    EXPECT_EQ(cards->Grid().ParagraphAt(0)->GetText(), "INT. ALPHA - DAY");

    // Two selected cards dragged before the first move together; a drop
    // next to the selection changes nothing.
    cards->SetCurrentCard(3, 2);
    cards->PressAt(CardPixel(2), 0);
    cards->DragTo(CardPixel(3, wxPoint(-100, 0)));
    cards->ReleaseAt(CardPixel(3, wxPoint(-100, 0)), 0);
    EXPECT_EQ(FirstDifference(WithoutCaret(DocumentXml(*script)), before).ToStdString(), "");
    cards->SetCurrentCard(3, 2);
    cards->PressAt(CardPixel(2), 0);
    cards->DragTo(CardPixel(0, wxPoint(-100, 0)));
    cards->ReleaseAt(CardPixel(0, wxPoint(-100, 0)), 0);
    EXPECT_EQ(Headings(), (std::vector<wxString>{"INT. CHARLIE - DAY", "INT. DELTA - NIGHT", "INT. ALPHA - DAY",
                                                 "INT. BRAVO - DAY"}));
    ASSERT_TRUE(Run(wxID_UNDO));
    EXPECT_EQ(FirstDifference(WithoutCaret(DocumentXml(*script)), before).ToStdString(), "");
}

TEST_F(IndexCardsWindowTest, ClicksSelectCardsAndCtrlClickGoesToTheScene)
{
    cards->PressAt(CardPixel(2), 0);
    cards->ReleaseAt(CardPixel(2), 0);
    EXPECT_EQ(cards->GetCurrentCard(), 2);
    EXPECT_EQ(view->GetCaretPosition().paragraph, cards->Grid().ParagraphAt(2));
    cards->PressAt(CardPixel(0), wxMOD_SHIFT);
    cards->ReleaseAt(CardPixel(0), wxMOD_SHIFT);
    EXPECT_EQ(cards->GetSelection().first, 0);
    EXPECT_EQ(cards->GetSelection().last, 2);
    // A plain click inside the selection selects that card alone.
    cards->PressAt(CardPixel(1), 0);
    EXPECT_EQ(cards->GetSelection().last, 2);
    cards->ReleaseAt(CardPixel(1), 0);
    EXPECT_EQ(cards->GetSelection().first, 1);
    EXPECT_EQ(cards->GetSelection().last, 1);
    // A click between cards selects nothing.
    cards->PressAt(CardPixel(0, wxPoint(cards->Grid().CardWidth() / 2 + 5, 0)), 0);
    EXPECT_EQ(cards->GetCurrentCard(), -1);
    cards->ReleaseAt(wxPoint(0, 0), 0);
    Paragraph* third = cards->Grid().ParagraphAt(2);
    cards->PressAt(CardPixel(2), wxMOD_CONTROL);
    cards->ReleaseAt(CardPixel(2), wxMOD_CONTROL);
    EXPECT_FALSE(view->IndexCardsShown());
    EXPECT_EQ(view->GetCaretPosition().paragraph, third);
}

TEST_F(IndexCardsWindowTest, CopyAndPasteInsertScenesBeforeTheCurrentCard)
{
    cards->SetCurrentCard(1, 0);
    cards->Copy();
    cards->SetCurrentCard(3, -1);
    ASSERT_TRUE(cards->CanPaste());
    cards->Paste();
    EXPECT_EQ(Headings(), (std::vector<wxString>{"INT. ALPHA - DAY", "INT. BRAVO - DAY", "INT. CHARLIE - DAY",
                                                 "INT. ALPHA - DAY", "INT. BRAVO - DAY", "INT. DELTA - NIGHT"}));
    EXPECT_EQ(cards->Grid().SlotCount(), 6);
    // The main window's Copy goes to the cards while they show.
    cards->SetCurrentCard(5, -1);
    ASSERT_TRUE(Run(wxID_COPY));
    cards->SetCurrentCard(0, -1);
    ASSERT_TRUE(Run(wxID_PASTE));
    EXPECT_EQ(Headings().front(), "INT. DELTA - NIGHT");
    EXPECT_EQ(Headings().size(), 7u);
}

TEST_F(IndexCardsWindowTest, HeadingsAndNewCardsAreUndoableEdits)
{
    const wxString before = WithoutCaret(DocumentXml(*script));
    ScopedModalAnswers answers;
    answers.AnswerNextDialog([](wxDialog& dialog) {
        auto& entry = dynamic_cast<wxTextEntryDialog&>(dialog);
        EXPECT_EQ(entry.GetValue(), "INT. BRAVO - DAY");
        entry.SetValue("EXT. ECHO PARK - DAY");
        return wxID_OK;
    });
    cards->SelectCard(1);
    cards->HandleKey(WXK_RETURN, wxMOD_SHIFT);
    EXPECT_EQ(cards->Grid().ParagraphAt(1)->GetText(), "EXT. ECHO PARK - DAY");
    EXPECT_TRUE(script->locations.Index("ECHO PARK") != wxNOT_FOUND);
    // A cancelled edit changes nothing.
    answers.AnswerNextDialog([](wxDialog&) { return wxID_CANCEL; });
    cards->EditSceneHeading();
    EXPECT_EQ(cards->Grid().ParagraphAt(1)->GetText(), "EXT. ECHO PARK - DAY");

    cards->SetCurrentCard(2, -1);
    cards->InsertCard();
    ASSERT_EQ(cards->Grid().SlotCount(), 5);
    EXPECT_EQ(cards->GetCurrentCard(), 2);
    EXPECT_TRUE(cards->Grid().ParagraphAt(2)->GetText().empty());
    EXPECT_EQ(cards->Grid().ParagraphAt(3)->GetText(), "INT. CHARLIE - DAY");
    cards->AppendCard();
    ASSERT_EQ(cards->Grid().SlotCount(), 6);
    EXPECT_EQ(cards->GetCurrentCard(), 5);
    EXPECT_TRUE(script->GetLastParagraph()->style->IsBuiltinType(kSceneHeading));
    EXPECT_EQ(script->GetLastParagraph()->GetPrevious()->GetText(), "Delta action.");
    for (int n = 0; n < 3; ++n)
        ASSERT_TRUE(Run(wxID_UNDO));
    // The locations the headings taught the lists stay: lists are no part
    // of the undo history.
    script->locations.Clear();
    EXPECT_EQ(FirstDifference(WithoutCaret(DocumentXml(*script)), before).ToStdString(), "");
}

TEST_F(IndexCardsWindowTest, SynopsisCommandsChangeTheCardsScene)
{
    const wxString before = WithoutCaret(DocumentXml(*script));
    ScopedModalAnswers answers;
    answers.AnswerNextDialog([](wxDialog& dialog) {
        auto& synopsis = dynamic_cast<SynopsisDialog&>(dialog);
        synopsis.SetText("Bravo learns the truth.");
        synopsis.ChooseColour(2);
        return wxID_OK;
    });
    cards->SelectCard(1);
    cards->SetShowMode(IndexCards::ID_SHOW_SYNOPSIS);
    // A double click below the rule in synopsis mode edits the synopsis.
    cards->DoubleClickAt(CardPixel(1, wxPoint(0, 60)), 0);
    Paragraph* bravo = cards->Grid().ParagraphAt(1);
    ASSERT_TRUE(bravo->has_synopsis);
    EXPECT_EQ(wxString(bravo->Extras().synopsis), "Bravo learns the truth.");
    std::unique_ptr<wxMenu> menu = cards->BuildContextMenu(cards->GetCardPosition(1) + wxPoint(10, 10 - cards->GetScrollOffset()));
    ASSERT_TRUE(menu);
    EXPECT_NE(menu->FindItem(IndexCards::ID_DELETE_SYNOPSIS), nullptr);
    EXPECT_NE(menu->FindItem(IndexCards::ID_SYNOPSIS_COLOUR + 8), nullptr);
    cards->DeleteSynopsis();
    EXPECT_FALSE(cards->Grid().ParagraphAt(1)->has_synopsis);
    ASSERT_TRUE(Run(wxID_UNDO));
    ASSERT_TRUE(Run(wxID_UNDO));
    EXPECT_EQ(FirstDifference(WithoutCaret(DocumentXml(*script)), before).ToStdString(), "");
}

TEST_F(IndexCardsWindowTest, TheWheelScrollsAQuarterCardAndCtrlZooms)
{
    cards->SetScrollOffset(0);
    const int room = cards->Grid().ContentHeight() - cards->ViewClientSize().y;
    ASSERT_GT(room, cards->Grid().CardHeight());
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.m_wheelRotation = -120;
    wheel.m_wheelDelta = 120;
    wheel.m_wheelAxis = wxMOUSE_WHEEL_VERTICAL;
    cards->ProcessWindowEvent(wheel);
    EXPECT_EQ(cards->GetScrollOffset(), cards->Grid().CardHeight() / 4);
    wheel.m_wheelRotation = 120 * 8;
    cards->ProcessWindowEvent(wheel);
    EXPECT_EQ(cards->GetScrollOffset(), 0);
    wheel.m_wheelRotation = -120;
    wheel.SetControlDown(true);
    cards->ProcessWindowEvent(wheel);
    SettleEvents();
    EXPECT_EQ(cards->GetScrollOffset(), 0);
    EXPECT_LT(cards->GetZoom(), 1.0);
}

TEST_F(IndexCardsWindowTest, AppendingAfterAnEmptyLastParagraphKeepsItEmpty)
{
    Paragraph* last = script->GetLastParagraph();
    view->SetCaretPosition(ScriptPosition(last, last->GetLength()));
    view->GetEditor().DoTypingParagraph();
    Paragraph* empty = script->GetLastParagraph();
    ASSERT_EQ(empty->GetLength(), 0);
    const int32_t element = empty->style->builtin_index;
    cards->AppendCard();
    EXPECT_EQ(empty->GetLength(), 0);
    EXPECT_EQ(empty->style->builtin_index, element);
    EXPECT_NE(script->GetLastParagraph(), empty);
    EXPECT_TRUE(script->GetLastParagraph()->style->IsBuiltinType(kSceneHeading));
}

TEST_F(IndexCardsWindowTest, ViewSettingsAndTheOptionsDialog)
{
    ScopedPref organize("Index cards organize", true);
    ScopedPref colours("Index cards colors", true);
    ScopedPref page_info("Index cards page info", true);
    ScopedPref show("Index cards show", 2L);
    ScopedPref size("Index cards text size", 1L);
    ScopedModalAnswers answers;
    answers.AnswerNextDialog([](wxDialog& dialog) {
        auto& options = dynamic_cast<IndexCardsOptions&>(dialog);
        EXPECT_EQ(options.GetTitle(), "Index Cards View Options");
        options.SortBox()->SetValue(false);
        options.PageInfoBox()->SetValue(false);
        return wxID_OK;
    });
    cards->ApplyOptions(true, true, true);
    cards->ShowOptions();
    EXPECT_FALSE(cards->GetOrganizeByFolders());
    EXPECT_TRUE(cards->GetUseSynopsisColours());
    EXPECT_FALSE(cards->GetShowPageInfo());
    EXPECT_FALSE(GetPrefs().GetBool("Index cards organize"));
    EXPECT_FALSE(GetPrefs().GetBool("Index cards page info"));
    EXPECT_FALSE(script->index_cards.use_folders);
    answers.AnswerNextDialog([](wxDialog& dialog) {
        dynamic_cast<IndexCardsOptions&>(dialog).ColoursBox()->SetValue(false);
        return wxID_CANCEL;
    });
    cards->ShowOptions();
    EXPECT_TRUE(cards->GetUseSynopsisColours());

    // The two menu items set their mode; the main window's command flips.
    cards->SetShowMode(IndexCards::ID_SHOW_SCENE_TEXT);
    EXPECT_EQ(cards->GetShowMode(), IndexCards::kShowSceneText);
    ASSERT_TRUE(Run(ID_SHOW_SYNOPSIS_TEXT));
    EXPECT_EQ(cards->GetShowMode(), IndexCards::kShowSynopsis);
    EXPECT_EQ(GetPrefs().GetInt("Index cards show"), 2);
    cards->SetShowMode(IndexCards::ID_SHOW_SYNOPSIS);
    EXPECT_EQ(cards->GetShowMode(), IndexCards::kShowSynopsis);
    cards->SetTextSize(IndexCards::ID_TEXT_NORMAL);
    const int normal = cards->GetHeadingHeight();
    cards->SetTextSize(IndexCards::ID_TEXT_LARGE);
    EXPECT_EQ(cards->GetTextSize(), 2);
    EXPECT_EQ(GetPrefs().GetInt("Index cards text size"), 2);
    EXPECT_EQ(cards->GetHeadingHeight(), static_cast<int>(normal * 1.5));
    EXPECT_EQ(script->index_cards.text_size, 2);

    // The zoom commands zoom the cards, not the pages.
    const double page_zoom = view->GetZoom();
    ASSERT_TRUE(Run(ID_ZOOM_OUT));
    EXPECT_LT(cards->GetZoom(), 1.0);
    EXPECT_DOUBLE_EQ(view->GetZoom(), page_zoom);
}

TEST_F(IndexCardsWindowTest, ContextMenusOfferTheCardCommands)
{
    cards->SetCurrentCard(1, -1);
    const wxPoint centre = cards->GetCardPosition(3) + wxPoint(10, 10 - cards->GetScrollOffset());
    std::unique_ptr<wxMenu> menu = cards->BuildContextMenu(centre);
    ASSERT_TRUE(menu);
    EXPECT_EQ(cards->GetCurrentCard(), 3);
    const std::vector<wxString> labels = Labels(*menu);
    const std::vector<wxString> expected = {"Go To Scene", "Scene Heading...", "Insert Index Card", "Append Index Card",
                                            "Cut", "Copy", "Paste", "Synopsis", "Scene Text", "Text Size",
                                            "View Options...", "Add Synopsis"};
    ASSERT_EQ(labels.size(), expected.size());
    for (size_t n = 0; n < labels.size(); ++n)
        EXPECT_TRUE(labels[n].StartsWith(expected[n])) << labels[n];

    cards->SetCurrentCard(1, 0);
    menu = cards->BuildContextMenu(cards->GetCardPosition(0) + wxPoint(10, 10 - cards->GetScrollOffset()));
    ASSERT_TRUE(menu);
    EXPECT_TRUE(Labels(*menu).front().StartsWith("Go To Scenes"));
    EXPECT_EQ(menu->FindItem(IndexCards::ID_APPEND_CARD), nullptr);

    // Below the last row: the empty-area menu.
    menu = cards->BuildContextMenu(wxPoint(10, cards->Grid().ContentHeight() + 100 - cards->GetScrollOffset()));
    ASSERT_TRUE(menu);
    EXPECT_TRUE(Labels(*menu).front().StartsWith("Append Index Card"));
    EXPECT_EQ(menu->FindItem(IndexCards::ID_GO_TO), nullptr);
}

TEST_F(IndexCardsWindowTest, PrintingOffersCardsOrTheScriptAndWritesCardPages)
{
    int asked = -1;
    IndexCardsPrintout::ChoicePrompt previous_choice = IndexCardsPrintout::SetChoicePrompt([&](wxWindow*, bool) {
        return asked;
    });
    int pages = 0;
    wxString pdf = folder + "/cards.pdf";
    bool organize_during = true;
    IndexCardsPrintout::PrinterRun previous_printer = IndexCardsPrintout::SetPrinterRun(
        [&](wxWindow*, wxPrintout& printout, wxPrintDialogData&, bool&) {
            organize_during = cards->GetOrganizeByFolders();
            pages = WritePrintoutPdf(dynamic_cast<IndexCardsPrintout&>(printout), pdf, 612, 792);
            return true;
        });
    cards->ApplyOptions(true, true, true);
    EXPECT_EQ(cards->Print(false), 0);  // cancelled
    asked = 2;
    EXPECT_EQ(cards->Print(false), -1);  // the script instead
    asked = 0;
    EXPECT_EQ(cards->Print(false), 1);
    EXPECT_FALSE(organize_during);
    EXPECT_TRUE(cards->GetOrganizeByFolders());
    // Letter paper at 72 dots per inch: one card across, two down.
    EXPECT_EQ(pages, 2);
    EXPECT_NE(RunCommand("pdfinfo '" + pdf + "'").find("Pages:           2\n"), std::string::npos);
    const std::string text = RunCommand("pdftotext -layout '" + pdf + "' -");
    for (const char* heading : {"INT. ALPHA - DAY", "INT. BRAVO - DAY", "INT. CHARLIE - DAY", "INT. DELTA - NIGHT"})
        EXPECT_NE(text.find(heading), std::string::npos) << heading;
    // Half-size cards through the File menu's Print.
    asked = 1;
    pdf = folder + "/half.pdf";
    ViewPrinting::Of(*view).Print();
    EXPECT_EQ(pages, 1);
    EXPECT_NE(RunCommand("pdftotext '" + pdf + "' -").find("INT. DELTA - NIGHT"), std::string::npos);
    // A preview lays the cards out ungrouped and gives the view its
    // grouping back, whether or not the preview could be made.
    asked = 0;
    const int previewed = cards->Print(true);
    EXPECT_TRUE(cards->GetOrganizeByFolders());
    if (previewed == 1) {
        wxWindow* preview = wxWindow::FindWindowByName("frame", cards);
        ASSERT_NE(preview, nullptr);
        preview->Close(true);
        SettleEvents();
    } else {
        EXPECT_EQ(previewed, 0);
    }
    IndexCardsPrintout::SetChoicePrompt(previous_choice);
    IndexCardsPrintout::SetPrinterRun(previous_printer);
}

// The chooser of what to print, shown for real, has room for its three
// choices: none is cut at the list's bottom or right edge.
TEST_F(IndexCardsWindowTest, ThePrintChooserShowsEveryChoiceWhole)
{
    ScopedModalAnswers answers;
    int rows_shown = 0;
    int widest = 0;
    int list_width = 0;
    answers.AnswerNextDialog([&](wxDialog& d) {
        return RunWithSimulator(d, {[] {}, [&] {
                                        wxListBox* list = nullptr;
                                        for (wxWindow* child : d.GetChildren())
                                            if (list == nullptr)
                                                list = dynamic_cast<wxListBox*>(child);
                                        ASSERT_NE(list, nullptr);
                                        rows_shown = list->GetCountPerPage();
                                        for (unsigned n = 0; n < list->GetCount(); ++n)
                                            widest = std::max(widest, list->GetTextExtent(list->GetString(n)).x);
                                        list_width = list->GetClientSize().x;
                                    },
                                    [&d] { d.EndModal(wxID_CANCEL); }});
    });
    EXPECT_EQ(cards->Print(false), 0);
    EXPECT_GE(rows_shown, 3);
    EXPECT_GT(list_width, widest);
}

TEST_F(IndexCardsWindowTest, ACardBodyHoldsTheScenesParagraphsOneToALine)
{
    OpenNative("body.xml", {{Element::SceneHeading, "INT. ALPHA - DAY"},
                            {Element::Character, "rafael"},
                            {Element::Parenthetical, "quietly"},
                            {Element::Dialogue, "Some words here."},
                            {Element::Action, "He goes."},
                            {Element::SceneHeading, "INT. BRAVO - DAY"},
                            {Element::Action, "Not this."}});
    Screenplay& body_script = *frame->GetScreenplay();
    wxBitmap bitmap(400, 400);
    wxMemoryDC dc(bitmap);
    dc.SetFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS));
    wxCoord w = 0;
    wxCoord h = 0;
    wxCoord descent = 0;
    dc.GetTextExtent("W", &w, &h, &descent);
    const int line = h + descent;
    EXPECT_EQ(GetCardSceneText(dc, body_script, body_script.root, 2000, 100 * line),
              "RAFAEL\n(quietly)\nSome words here.\n\nHe goes.\n");
    // A card with room for one line shows the first paragraph alone: the
    // next never runs on in the same line.
    EXPECT_EQ(GetCardSceneText(dc, body_script, body_script.root, 2000, line), "RAFAEL");
}

TEST_F(IndexCardsWindowTest, AScriptWithoutScenesHasNoCards)
{
    OpenNative("empty.xml", {{Element::Action, "Only action."}});
    view = frame->GetScriptViewer();
    script = frame->GetScreenplay();
    SettleEvents();
    ASSERT_TRUE(Run(ID_INDEX_CARDS));
    cards = dynamic_cast<IndexCards*>(view->GetIndexCards());
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(cards->Grid().SlotCount(), 0);
    cards->HandleKey(WXK_RIGHT, 0);
    EXPECT_EQ(cards->GetCurrentCard(), -1);
    // Inserting into a script without cards starts the first scene.
    cards->InsertCard();
    EXPECT_EQ(cards->Grid().SlotCount(), 1);
    EXPECT_TRUE(script->root->style->IsBuiltinType(kSceneHeading));
    EXPECT_EQ(script->root->GetNext()->GetText(), "Only action.");
}

// ---- the real pointer and keyboard

TEST_F(IndexCardsWindowTest, SimulatedClickDragUndoAndTyping)
{
    frame->Raise();
    cards->SetFocus();
    SettleEvents(20);
    wxUIActionSimulator sim;
    const auto screen = [&](wxPoint pixel) { return cards->ClientToScreen(pixel); };

    sim.MouseMove(screen(CardPixel(1)));
    SettleEvents();
    sim.MouseClick();
    SettleEvents(20);
    EXPECT_EQ(cards->GetCurrentCard(), 1);

    const wxString before = WithoutCaret(DocumentXml(*script));
    sim.MouseMove(screen(CardPixel(0)));
    SettleEvents();
    sim.MouseDown();
    SettleEvents();
    for (int step = 1; step <= 5; ++step) {
        const wxPoint from = CardPixel(0);
        const wxPoint to = CardPixel(2, wxPoint(100, 0));
        sim.MouseMove(screen(from + (to - from) * step / 5));
        SettleEvents(3);
    }
    sim.MouseUp();
    SettleEvents(20);
    EXPECT_EQ(Headings(), (std::vector<wxString>{"INT. BRAVO - DAY", "INT. CHARLIE - DAY", "INT. ALPHA - DAY",
                                                 "INT. DELTA - NIGHT"}));
    ASSERT_TRUE(Run(wxID_UNDO));
    EXPECT_EQ(FirstDifference(WithoutCaret(DocumentXml(*script)), before).ToStdString(), "");

    // Keys: Right moves on; a double click on the heading opens it to be
    // typed anew.
    cards->SetFocus();
    cards->SelectCard(0);
    SettleEvents();
    sim.Char(WXK_RIGHT);
    SettleEvents(20);
    EXPECT_EQ(cards->GetCurrentCard(), 1);
    ScopedModalAnswers answers;
    answers.AnswerNextDialog([&](wxDialog& dialog) {
        auto& entry = dynamic_cast<wxTextEntryDialog&>(dialog);
        entry.SetValue(wxString());
        return RunWithSimulator(dialog, {[] {},
                                         [&] { sim.Text("INT. FOXTROT - DAY"); },
                                         [&] { sim.Char(WXK_RETURN); }});
    });
    const wxPoint heading = cards->GetCardPosition(1) + wxPoint(40, cards->GetHeadingHeight() / 2 - cards->GetScrollOffset());
    sim.MouseMove(screen(wxPoint(static_cast<int>(heading.x * cards->GetZoom()), static_cast<int>(heading.y * cards->GetZoom()))));
    SettleEvents();
    sim.MouseDblClick();
    SettleEvents(40);
    EXPECT_EQ(cards->Grid().ParagraphAt(1)->GetText(), "INT. FOXTROT - DAY");
}

// A peer's change notice stands at the card of the changed scene: a
// paragraph inside a scene gives its scene's card, one outside the script
// (the title page) the first card.
TEST_F(IndexCardsWindowTest, TheCardOfAPositionIsWhereNoticesOfItsChangesStand)
{
    const auto corner = [&](int slot) {
        return wxPoint(CardPixel(slot).x - static_cast<int>(cards->Grid().CardWidth() / 2 * cards->GetZoom()),
                       CardPixel(slot).y - static_cast<int>(cards->Grid().CardHeight() / 2 * cards->GetZoom()));
    };
    for (int slot = 0; slot < cards->Grid().SlotCount(); ++slot) {
        Paragraph* heading = cards->Grid().ParagraphAt(slot);
        ASSERT_NE(heading, nullptr);
        const wxPoint at = cards->CardPointOf(ScriptPosition(heading, 0));
        EXPECT_LE(std::abs(at.x - corner(slot).x), 1) << slot;
        EXPECT_LE(std::abs(at.y - corner(slot).y), 1) << slot;
        if (heading->GetNext() != nullptr && !heading->GetNext()->style->IsBuiltinType(kSceneHeading)) {
            EXPECT_EQ(cards->CardPointOf(ScriptPosition(heading->GetNext(), 1)), at) << slot;
        }
    }
    EXPECT_EQ(cards->CardPointOf(ScriptPosition()), cards->CardPointOf(ScriptPosition(script->root, 0)));
}
