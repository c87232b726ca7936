// What the view does for its surroundings: it takes a new colour scheme,
// it paints nothing while another view covers its tab, and it tells the
// navigator where its caret and pages are.
#include "foundation/colours.h"
#include "foundation/theme.h"
#include "harness/fake_main_window.h"
#include "harness/scoped_pref.h"
#include "model/paginator.h"
#include "view/rulerpanel.h"
#include "view/view_fixture.h"

#include <gtest/gtest.h>

#include <wx/aui/auibook.h>

#include <cstdlib>
#include <vector>

namespace {

// A main window that counts what the view asks of the navigator.
class NavigatorRecorder : public FakeMainWindow {
public:
    NavigatorRecorder() { constructed = true; }
};

// Paints the view onto a black memory context of its client size.
wxImage PaintOnBlack(ScriptViewer& view, bool requested)
{
    const wxSize size = view.GetClientSize();
    wxBitmap bitmap(size.x, size.y, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        if (requested)
            view.PaintRequested(dc);
        else
            view.DoPaint(dc);
        dc.SelectObject(wxNullBitmap);
    }
    return bitmap.ConvertToImage();
}

wxColour Pixel(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

bool AllBlack(const wxImage& image)
{
    const unsigned char* data = image.GetData();
    const size_t bytes = static_cast<size_t>(image.GetWidth()) * image.GetHeight() * 3;
    for (size_t i = 0; i < bytes; ++i) {
        if (data[i] != 0)
            return false;
    }
    return true;
}

// Two colours within a step of rounding of each other.
bool Near(const wxColour& a, const wxColour& b)
{
    return std::abs(a.Red() - b.Red()) <= 2 && std::abs(a.Green() - b.Green()) <= 2 &&
           std::abs(a.Blue() - b.Blue()) <= 2;
}

}  // namespace

// ---- colours

TEST(ViewColours, ANewThemeRepaintsTheWholeViewInItsColours)
{
    ScopedPref theme("UI theme", static_cast<int>(kThemeDark));
    ScopedPref custom("Colors/Custom colors", false);
    ViewFixture f(SmallScript(), kViewPage);
    const wxImage dark = PaintOnBlack(*f.view, false);
    const wxColour dark_backdrop = GetThemeBackdropColour();
    ASSERT_TRUE(Near(Pixel(dark, 2, 2), dark_backdrop));

    GetPrefs().SetInt("UI theme", kThemeLight);
    const wxColour light_backdrop = GetThemeBackdropColour();
    ASSERT_FALSE(Near(light_backdrop, dark_backdrop));
    // A band repaint was pending: the new colours need the whole view.
    f.view->SetPartialRepaint(1, wxRect(200, 200, 20, 20));
    f.view->RefreshColours();
    const wxImage light = PaintOnBlack(*f.view, true);
    EXPECT_TRUE(Near(Pixel(light, 2, 2), light_backdrop));
    EXPECT_TRUE(Near(Pixel(light, 2, light.GetHeight() - 3), light_backdrop));
    EXPECT_EQ(f.view->GetBackgroundColour(), light_backdrop);
    EXPECT_EQ(f.view->GetRuler()->GetBackgroundColour(),
              AdjustColourLightness(GetThemeBackgroundColour(), 1.25));
}

TEST(ViewColours, CustomColoursReachThePaperAfterTheRefresh)
{
    ScopedPref custom("Colors/Custom colors", false);
    ViewFixture f(SmallScript(), kViewNormal);
    const wxImage white = PaintOnBlack(*f.view, false);
    const wxPoint paper(f.view->GetClientSize().x / 2, 4);
    ASSERT_EQ(Pixel(white, paper.x, paper.y), *wxWHITE);

    const wxColour old_background = GetPrefs().GetColour("Colors/Custom background");
    GetPrefs().SetBool("Colors/Custom colors", true);
    GetPrefs().SetColour("Colors/Custom background", wxColour(0x20, 0x30, 0x40));
    f.view->RefreshColours();
    const wxImage coloured = PaintOnBlack(*f.view, true);
    GetPrefs().SetColour("Colors/Custom background", old_background);
    EXPECT_EQ(Pixel(coloured, paper.x, paper.y), wxColour(0x20, 0x30, 0x40));
}

// ---- the hidden tab

namespace {

// Two views as two tabs of one document notebook, the first current.
class TwoTabs {
public:
    TwoTabs() : frame(new wxFrame(nullptr, wxID_ANY, "Tabs", wxPoint(0, 0), wxSize(900, 700)))
    {
        GetPrefs().SetInt("View mode", kViewPage);
        GetPrefs().SetDouble("Zoom", 1.0);
        notebook = new wxAuiNotebook(frame, wxID_ANY);
        for (ScriptViewer*& view : views) {
            view = new ScriptViewer(notebook, &document, &main);
            notebook->AddPage(view, "Script", false);
            FillScreenplay(view->GetScreenplay(), SmallScript());
            view->SetReady(true);
        }
        notebook->SetSelection(0);
        frame->Show();
        frame->SendSizeEvent();
        wxYield();
        for (ScriptViewer* view : views) {
            view->SetSize(notebook->GetPage(0)->GetSize());
            view->GetScreenplay().paginator->Finish();
        }
        main.document_notebook = notebook;
        main.view = views[0];
    }
    ~TwoTabs()
    {
        for (ScriptViewer* view : views) {
            view->GetAutosaveTimer().Stop();
            view->GetDiskChangeTimer().Stop();
            view->SetReady(false);
        }
        frame->Destroy();
    }
    TwoTabs(const TwoTabs&) = delete;
    TwoTabs& operator=(const TwoTabs&) = delete;

    NavigatorRecorder main;
    FakeViewDocument document;
    wxFrame* frame;
    wxAuiNotebook* notebook;
    ScriptViewer* views[2] = {nullptr, nullptr};
};

}  // namespace

TEST(ViewHiddenTab, AViewCoveredByTheCurrentTabPaintsNothing)
{
    TwoTabs tabs;
    EXPECT_FALSE(tabs.views[0]->IsCoveredByCurrentView());
    EXPECT_TRUE(tabs.views[1]->IsCoveredByCurrentView());
    EXPECT_FALSE(AllBlack(PaintOnBlack(*tabs.views[0], false)));
    EXPECT_TRUE(AllBlack(PaintOnBlack(*tabs.views[1], false)));

    // The other tab becomes current: now the first one is covered.
    tabs.notebook->SetSelection(1);
    tabs.main.view = tabs.views[1];
    EXPECT_TRUE(AllBlack(PaintOnBlack(*tabs.views[0], false)));
    EXPECT_FALSE(AllBlack(PaintOnBlack(*tabs.views[1], false)));
}

TEST(ViewHiddenTab, AViewInAnotherPaneOfASplitNotebookPaints)
{
    TwoTabs tabs;
    tabs.notebook->Split(1, wxRIGHT);
    wxYield();
    EXPECT_FALSE(tabs.views[1]->IsCoveredByCurrentView());
    EXPECT_FALSE(AllBlack(PaintOnBlack(*tabs.views[1], false)));
}

TEST(ViewHiddenTab, WithoutAMainWindowEveryViewPaints)
{
    ViewFixture f(SmallScript(), kViewPage);
    EXPECT_FALSE(f.view->IsCoveredByCurrentView());
    EXPECT_FALSE(AllBlack(PaintOnBlack(*f.view, false)));
}

// ---- the navigator

TEST(ViewNavigatorCalls, APaintAfterScrollingUpdatesThePageLineOnce)
{
    NavigatorRecorder main;
    ViewFixture f(&main, SmallScript(), kViewPage, wxSize(600, 300));
    main.view = f.view;
    PaintOnBlack(*f.view, false);
    EXPECT_EQ(main.page_status_updates, 0);  // nothing scrolled yet

    f.view->SetScrollPosition(0, 200);
    PaintOnBlack(*f.view, false);
    EXPECT_EQ(main.page_status_updates, 1);
    PaintOnBlack(*f.view, false);
    EXPECT_EQ(main.page_status_updates, 1);  // the same place again
}

TEST(ViewNavigatorCalls, TheCurrentViewShowsTheCaretsSceneWhenTheCaretChangesParagraph)
{
    NavigatorRecorder main;
    ViewFixture f(&main, SmallScript(), kViewPage);
    main.view = f.view;
    PlaceCaret(f, 3, 2);
    ASSERT_EQ(main.navigator.shown.size(), 1u);
    EXPECT_EQ(main.navigator.shown[0], ScriptPosition(f.Nth(3), 2));

    PlaceCaret(f, 3, 5);  // within the paragraph
    EXPECT_EQ(main.navigator.shown.size(), 1u);

    main.view = nullptr;  // another view is current
    PlaceCaret(f, 1, 0);
    EXPECT_EQ(main.navigator.shown.size(), 1u);
}

TEST(ViewNavigatorCalls, TheFocusLeavesTheNavigatorWithoutACurrentRow)
{
    NavigatorRecorder main;
    ViewFixture f(&main, SmallScript(), kViewPage);
    wxFocusEvent focus(wxEVT_SET_FOCUS, f.view->GetId());
    focus.SetEventObject(f.view);
    f.view->GetEventHandler()->ProcessEvent(focus);
    EXPECT_EQ(main.navigator.rows, std::vector<int>{-1});
}
