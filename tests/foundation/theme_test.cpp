#include "foundation/theme.h"

#include "chrome/dockart.h"
#include "chrome/tabart.h"
#include "chrome/themeart.h"
#include "foundation/colours.h"
#include "harness/fake_main_window.h"
#include "prefs/prefs.h"

#include <gtest/gtest.h>
#include <memory>
#include <wx/aui/auibook.h>
#include <wx/fontenum.h>
#include <wx/settings.h>

namespace {

// Keeps the theme settings and the desktop's mode as they were before the
// test; each test sets what it relies on.
class ThemeTest : public ::testing::Test {
protected:
    ThemeTest()
        : m_theme(GetPrefs().GetInt("UI theme")),
          m_brightness(GetPrefs().GetDouble("UI brightness")),
          m_system_selection(GetPrefs().GetBool("System selection")),
          m_watermark(GetPrefs().GetString("Watermark font")),
          m_system(GetSystemTheme())
    {
        GetPrefs().SetDouble("UI brightness", 0.5);
    }
    ~ThemeTest() override
    {
        GetPrefs().SetInt("UI theme", m_theme);
        GetPrefs().SetDouble("UI brightness", m_brightness);
        GetPrefs().SetBool("System selection", m_system_selection);
        GetPrefs().SetString("Watermark font", m_watermark);
        GetSystemTheme() = m_system;
    }

    static void SetTheme(long theme) { GetPrefs().SetInt("UI theme", theme); }

    // The desktop as if it said "AppsUseLightTheme" = value, or nothing.
    static void SetDesktop(std::optional<long> value)
    {
        SystemTheme& system = GetSystemTheme();
        system.ReadSupport(value);
        system.Refresh(value);
    }

private:
    long m_theme;
    double m_brightness;
    bool m_system_selection;
    wxString m_watermark;
    SystemTheme m_system;
};

TEST_F(ThemeTest, ThisDesktopAlwaysTellsItsMode)
{
    EXPECT_TRUE(IsSystemThemeSupported());
    EXPECT_EQ(IsSystemDarkMode(), wxSystemSettings::GetAppearance().IsDark());
}

TEST_F(ThemeTest, SchemeFollowsTheSettingAndTheDesktop)
{
    struct Case {
        std::optional<long> desktop;
        long theme;
        bool light;
    };
    const Case cases[] = {
        {std::nullopt, 16, true},  // not exposed: never dark
        {0L, 16, false},
        {1L, 16, true},
        {2L, 16, false},  // anything but 1 is dark
        {1L, 0, false},
        {0L, 1, true},
        {1L, 2, false},
        {0L, 17, true},  // bit 0 means light
    };
    for (const Case& test : cases) {
        SetDesktop(test.desktop);
        EXPECT_EQ(IsLightTheme(test.theme), test.light)
            << test.theme << " on " << test.desktop.value_or(-1);
        SetTheme(test.theme);
        EXPECT_EQ(IsLightTheme(), test.light) << "-1 is the current setting";
    }
}

TEST_F(ThemeTest, RefreshTellsWhetherTheModeChanged)
{
    SystemTheme system;
    system.ReadSupport(std::nullopt);
    EXPECT_FALSE(system.Refresh(0L)) << "without support nothing is read";
    EXPECT_FALSE(system.darkMode);

    system.ReadSupport(1L);
    EXPECT_TRUE(system.supported);
    EXPECT_TRUE(system.Refresh(0L));
    EXPECT_TRUE(system.darkMode);
    EXPECT_FALSE(system.Refresh(2L));
    EXPECT_FALSE(system.Refresh(std::nullopt)) << "an unreadable value keeps the mode";
    EXPECT_TRUE(system.darkMode);
    EXPECT_TRUE(system.Refresh(1L));
    EXPECT_FALSE(system.darkMode);
}

TEST_F(ThemeTest, LightColourThreshold)
{
    EXPECT_FALSE(IsLightColour(wxColour(127, 127, 127)));
    EXPECT_TRUE(IsLightColour(wxColour(128, 128, 128)));
    EXPECT_FALSE(IsLightColour(wxColour(255, 127, 0)));  // mean 127
}

TEST_F(ThemeTest, DarkSchemeTintsBlue)
{
    SetTheme(kThemeDark);
    EXPECT_EQ(TintThemeColour(wxColour(64, 64, 64)), wxColour(64, 64, 75));
    EXPECT_EQ(TintThemeColour(wxColour(0, 0, 217)), wxColour(0, 0, 254));
    EXPECT_EQ(TintThemeColour(wxColour(0, 0, 218)), wxColour(0, 0, 255));
    EXPECT_EQ(TintThemeColour(wxColour(10, 20, 30, 40)).Alpha(), wxALPHA_OPAQUE);
    SetTheme(kThemeLight);
    EXPECT_EQ(TintThemeColour(wxColour(64, 64, 64)), wxColour(64, 64, 64));
}

TEST_F(ThemeTest, DarkColours)
{
    SetTheme(kThemeDark);
    const struct {
        double brightness;
        wxColour background;
    } backgrounds[] = {{0.0, {0, 0, 0}}, {0.5, {32, 32, 37}}, {1.0, {64, 64, 75}}};
    for (const auto& test : backgrounds) {
        GetPrefs().SetDouble("UI brightness", test.brightness);
        EXPECT_EQ(GetThemeBackgroundColour(), test.background) << test.brightness;
        EXPECT_EQ(GetThemeBackdropColour(), test.background);
        EXPECT_EQ(GetThemeDockBackgroundColour(), wxColour(20, 20, 20));
    }
    EXPECT_EQ(GetThemeSecondaryBackgroundColour(), wxColour(64, 64, 75));
    EXPECT_EQ(GetThemeControlBackgroundColour(), wxColour(64, 64, 75));
    EXPECT_EQ(GetThemeTextColour(), wxColour(192, 192, 192));
}

TEST_F(ThemeTest, LightColours)
{
    SetTheme(kThemeLight);
    EXPECT_EQ(GetThemeSecondaryBackgroundColour(), wxColour(235, 235, 235));
    EXPECT_EQ(GetThemeControlBackgroundColour(), wxColour(255, 255, 255));
    EXPECT_EQ(GetThemeTextColour(), wxColour(63, 63, 63));
    EXPECT_EQ(GetThemeDockBackgroundColour(), wxColour(235, 235, 235));

    GetPrefs().SetDouble("UI brightness", 0.0);
    const wxColour dim = GetThemeBackgroundColour();
    GetPrefs().SetDouble("UI brightness", 1.0);
    const wxColour bright = GetThemeBackgroundColour();
    EXPECT_EQ(GetThemeDockBackgroundColour(), wxColour(235, 235, 235));
    EXPECT_LT(dim.Red() + dim.Green() + dim.Blue(), bright.Red() + bright.Green() + bright.Blue());
    for (const wxColour& colour : {dim, bright}) {
        EXPECT_EQ(colour.Alpha(), wxALPHA_OPAQUE);
        for (int channel : {colour.Red(), colour.Green(), colour.Blue()})
            EXPECT_NE(channel, 221);
    }
    EXPECT_EQ(GetThemeBackdropColour(), AdjustColourLightness(bright, 0.85));
}

TEST_F(ThemeTest, SelectionHighlight)
{
    GetPrefs().SetBool("System selection", false);
    EXPECT_EQ(GetSelectionHighlightColour(), wxColour(179, 216, 255));
    GetPrefs().SetBool("System selection", true);
    const wxColour system = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    EXPECT_EQ(GetSelectionHighlightColour(), wxColour(system.Red(), system.Green(), system.Blue()));
}

TEST_F(ThemeTest, WatermarkFont)
{
    GetPrefs().SetString("Watermark font", "");
    const wxFont standard = GetWatermarkFont();
    EXPECT_EQ(standard.GetPointSize(), 72);
    EXPECT_EQ(standard.GetWeight() == wxFONTWEIGHT_BOLD, standard.GetFaceName() != "Impact");

    wxFont chosen(wxFontInfo(40).FaceName("DejaVu Serif").Italic());
    ASSERT_TRUE(wxFontEnumerator::IsValidFacename("DejaVu Serif"));
    GetPrefs().SetString("Watermark font", chosen.GetNativeFontInfoDesc());
    const wxFont stored = GetWatermarkFont();
    EXPECT_EQ(stored.GetFaceName(), "DejaVu Serif");
    EXPECT_EQ(stored.GetPointSize(), 40);
    EXPECT_EQ(stored.GetStyle(), wxFONTSTYLE_ITALIC);

    GetPrefs().SetString("Watermark font", "No Such Face Anywhere 30");
    EXPECT_EQ(GetWatermarkFont().GetFaceName(), standard.GetFaceName()) << "a missing face";
}

// Every text the themed windows draw stays readable (WCAG contrast 4.5:1)
// on the grounds it is drawn on, in both schemes at every brightness:
// theme text on the pane, list, field and backdrop colours, and the tab
// captions on active, inactive and shared tabs.
TEST_F(ThemeTest, EverySchemeKeepsItsTextReadable)
{
    for (const long theme : {kThemeDark, kThemeLight}) {
        SetTheme(theme);
        for (const double brightness : {0.0, 0.25, 0.5, 0.75, 1.0}) {
            GetPrefs().SetDouble("UI brightness", brightness);
            const wxColour text = GetThemeTextColour();
            const struct {
                const char* name;
                wxColour ground;
            } grounds[] = {{"background", GetThemeBackgroundColour()},
                           {"backdrop", GetThemeBackdropColour()},
                           {"secondary", GetThemeSecondaryBackgroundColour()},
                           {"control", GetThemeControlBackgroundColour()}};
            for (const auto& g : grounds)
                EXPECT_GE(ContrastRatio(text, g.ground), kReadableContrast)
                    << g.name << " theme " << theme << " brightness " << brightness;

            std::unique_ptr<VLTabArt> art;
            if (theme == kThemeDark)
                art = std::make_unique<VLTabArtDefault>();
            else
                art = std::make_unique<VLTabArtLight>();
            wxAuiNotebookPage page;
            page.window = nullptr;
            for (const bool active : {true, false}) {
                page.active = active;
                const wxColour fill = art->TabFill(page);
                EXPECT_GE(ContrastRatio(VLTabArt::LabelColour(fill), fill), kReadableContrast)
                    << "tab active " << active << " theme " << theme << " brightness " << brightness;
                const wxColour shared = ScaleColourBrightness(
                    BlendColours(GetThemeBackgroundColour(), wxColour(128, 0, 0), 0.5), active ? 125 : 105);
                EXPECT_GE(ContrastRatio(VLTabArt::LabelColour(shared), shared), kReadableContrast)
                    << "shared tab theme " << theme << " brightness " << brightness;
            }
        }
    }
}

TEST(ColourContrast, RatiosFollowTheWcagFormula)
{
    EXPECT_NEAR(ContrastRatio(*wxBLACK, *wxWHITE), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(*wxWHITE, *wxBLACK), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(wxColour(119, 119, 119), *wxWHITE), 4.48, 0.01);
    EXPECT_NEAR(ContrastRatio(wxColour(20, 20, 20), wxColour(33, 33, 38)), 1.15, 0.01);
    EXPECT_EQ(ReadableTextColour(*wxWHITE, wxColour(63, 63, 63)), wxColour(63, 63, 63));
    EXPECT_EQ(ReadableTextColour(wxColour(33, 33, 38), wxColour(20, 20, 20)), *wxWHITE);
    EXPECT_EQ(ReadableTextColour(wxColour(235, 235, 235), wxColour(200, 200, 200)), *wxBLACK);
}

TEST_F(ThemeTest, FrameDefaults)
{
    EXPECT_EQ(GetDefaultFramePosition(), wxPoint(50, 50));
    EXPECT_EQ(GetDefaultFrameSize(), wxSize(960, 700));
    EXPECT_EQ(GetMinimumFrameSize(), wxSize(600, 400));
}

// A main window with a docking manager and its three notebooks.
class ThemedMainWindow : public ThemeTest {
protected:
    ThemedMainWindow()
    {
        main.dock_manager = &manager;
        manager.SetManagedWindow(main.frame);
        main.document_notebook =
            AddNotebook(wxAuiPaneInfo().Name("document_notebook").CentrePane(), 2);
        main.format_notebook = AddNotebook(wxAuiPaneInfo().Name("format_notebook").Right(), 1);
        main.navigator_notebook =
            AddNotebook(wxAuiPaneInfo().Name("navigator_notebook").Left(), 1);
        help = new wxFrame(main.frame, wxID_ANY, "Help");
        help->Show();
        main.help_viewer = help;
        manager.Update();
    }
    ~ThemedMainWindow() override { manager.UnInit(); }

    wxAuiNotebook* AddNotebook(const wxAuiPaneInfo& pane, int pages)
    {
        auto* notebook = new wxAuiNotebook(main.frame);
        for (int i = 0; i < pages; ++i)
            notebook->AddPage(new wxWindow(notebook, wxID_ANY), wxString::Format("page %d", i));
        manager.AddPane(notebook, pane);
        return notebook;
    }

    template <class Art>
    static bool NotebookHasArt(wxAuiNotebook* notebook)
    {
        for (size_t i = 0; i < notebook->GetPageCount(); ++i) {
            wxAuiTabCtrl* tabs = nullptr;
            int index = 0;
            if (!notebook->FindTab(notebook->GetPage(i), &tabs, &index) ||
                !dynamic_cast<Art*>(tabs->GetArtProvider())) {
                return false;
            }
        }
        return dynamic_cast<Art*>(notebook->GetArtProvider()) != nullptr;
    }

    FakeMainWindow main;
    VLAuiManager manager;
    wxFrame* help;
};

TEST_F(ThemedMainWindow, ApplyThemeRethemesEveryPane)
{
    SetTheme(kThemeDark);
    ApplyTheme(kThemeLight);
    EXPECT_EQ(GetPrefs().GetInt("UI theme"), kThemeLight);
    EXPECT_NE(dynamic_cast<VLDockArtLight*>(manager.GetArtProvider()), nullptr);
    for (wxAuiNotebook* notebook :
         {main.document_notebook, main.format_notebook, main.navigator_notebook}) {
        EXPECT_TRUE(NotebookHasArt<VLTabArtLight>(notebook));
        wxAuiDockArt* inner = notebook->GetAuiManager().GetArtProvider();
        EXPECT_NE(dynamic_cast<VLDockArtLight*>(inner), nullptr);
        EXPECT_EQ(inner->GetMetric(wxAUI_DOCKART_PANE_BORDER_SIZE), 0);
    }
    EXPECT_EQ(main.colours_applied, 1);
    EXPECT_GE(main.ruler_cache_cleared, 1) << "the program's docking manager laid the panes out";
    EXPECT_TRUE(help->IsShown()) << "a new theme leaves the help viewer alone";

    ApplyTheme(kThemeDark);
    EXPECT_NE(dynamic_cast<VLDockArtDefault*>(manager.GetArtProvider()), nullptr);
    EXPECT_TRUE(NotebookHasArt<VLTabArtDefault>(main.document_notebook));
    ApplyTheme(kThemeDark);
    EXPECT_FALSE(help->IsShown()) << "the same theme again hides the help viewer";
}

TEST_F(ThemedMainWindow, DesktopChangeReappliesTheTheme)
{
    SetTheme(kThemeSystem);
    // The mode last seen is the opposite of what the desktop says now.
    GetSystemTheme().darkMode = ReadAppsUseLightTheme() == 1L;
    EXPECT_TRUE(ApplySystemThemeChange());
    EXPECT_EQ(main.colours_applied, 1);
    EXPECT_EQ(GetPrefs().GetInt("UI theme"), kThemeSystem);
    EXPECT_FALSE(help->IsShown());
    EXPECT_FALSE(ApplySystemThemeChange()) << "no change the second time";
    EXPECT_EQ(main.colours_applied, 1);
}

TEST_F(ThemedMainWindow, ColourUpdatesReadTheThemeAgain)
{
    SetTheme(kThemeDark);
    ApplyDockArt();
    GetPrefs().SetDouble("UI brightness", 1.0);
    UpdateDockArtColours();
    EXPECT_EQ(manager.GetArtProvider()->GetColour(wxAUI_DOCKART_BACKGROUND_COLOUR),
              wxColour(64, 64, 75));

    // Only the program's tab art takes the theme colours.
    struct CountingArt : VLTabArt {
        explicit CountingArt(int* count) : updates(count) {}
        void UpdateColoursFromSystem() override { ++*updates; }
        void UpdateColours() override {}
        wxAuiTabArt* Clone() override { return new CountingArt(updates); }
        int* updates;
    };
    struct ForeignArt : wxAuiGenericTabArt {
        explicit ForeignArt(int* count) : updates(count) {}
        void UpdateColoursFromSystem() override { ++*updates; }
        wxAuiTabArt* Clone() override { return new ForeignArt(updates); }
        int* updates;
    };
    int ours = 0;
    int foreign = 0;
    wxAuiTabCtrl* tabs = nullptr;
    int index = 0;
    ASSERT_TRUE(main.document_notebook->FindTab(main.document_notebook->GetPage(0), &tabs, &index));
    tabs->SetArtProvider(new CountingArt(&ours));
    RefreshNotebookTabs(main.document_notebook);
    EXPECT_EQ(ours, 1) << "once per tab control, though it shows two pages";
    tabs->SetArtProvider(new ForeignArt(&foreign));
    RefreshNotebookTabs(main.document_notebook);
    EXPECT_EQ(foreign, 0);
}

TEST_F(ThemeTest, WithoutAMainWindowOnlyTheSettingChanges)
{
    SetTheme(kThemeDark);
    ApplyTheme(kThemeSystem);
    EXPECT_EQ(GetPrefs().GetInt("UI theme"), kThemeSystem);
    UpdateDockArtColours();
    ApplyDockArt();
}

}  // namespace
