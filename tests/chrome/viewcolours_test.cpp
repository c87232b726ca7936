// Custom View Colors over a fake main window with a real script view: the
// scheme selected at opening, schemes and swatches applied live to the
// settings and the pages on screen, Cancel and OK, the "Custom" entry, the
// real modal loop clicked with the input simulator, the Preferences'
// button, and paper output that keeps black on white under a dark scheme.
#include "chrome/viewcolours.h"
#include "formatting/colourswatch.h"
#include "foundation/colours.h"
#include "foundation/displayscale.h"
#include "foundation/theme.h"
#include "harness/fake_main_window.h"
#include "harness/modal_answers.h"
#include "harness/modal_simulation.h"
#include "harness/wx_test_environment.h"
#include "model/pageinfo.h"
#include "prefs/prefpanel.h"
#include "prefs/prefs.h"
#include "toolbar_fixture.h"
#include "view/glyphrun.h"
#include "model/paragraph.h"
#include "view/pagerenderer.h"
#include "view/view_fixture.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/dcmemory.h>
#include <wx/stattext.h>
#include <wx/caret.h>
#include <wx/uiaction.h>

#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr const char* kUseCustom = "Colors/Custom colors";
constexpr const char* kText = "Colors/Custom text";
constexpr const char* kPage = "Colors/Custom background";

enum Scheme { kLegalPad = 2, kMatrix = 4, kMidnight = 5, kSepia = 7, kWhiteOnBlack = 9, kCustom = 10 };

// Pixels of the image whose colour is within a few steps of the colour.
int CountNear(const wxImage& image, const wxColour& colour, int tolerance = 8)
{
    int count = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            count += std::abs(image.GetRed(x, y) - colour.Red()) <= tolerance &&
                             std::abs(image.GetGreen(x, y) - colour.Green()) <= tolerance &&
                             std::abs(image.GetBlue(x, y) - colour.Blue()) <= tolerance
                         ? 1
                         : 0;
    return count;
}

// Green-tinted pixels: the ink of "Matrix" text and its anti-aliased edges.
int CountGreenInk(const wxImage& image)
{
    int count = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            count += image.GetGreen(x, y) - image.GetRed(x, y) > 60 ? 1 : 0;
    return count;
}

// The dialog outside a modal loop: it records the code it is ended with.
class ColoursDialogUnderTest : public CustomColorsDialog {
public:
    using CustomColorsDialog::CustomColorsDialog;

    bool IsModal() const override { return pretend_modal || CustomColorsDialog::IsModal(); }
    void EndModal(int code) override
    {
        if (!pretend_modal) {
            CustomColorsDialog::EndModal(code);
            return;
        }
        ended_with = code;
    }

    bool pretend_modal = true;
    int ended_with = 0;
};

class ViewColoursTest : public ::testing::Test {
protected:
    ViewColoursTest()
        : m_custom(GetPrefs().GetBool(kUseCustom)),
          m_text(GetPrefs().GetColour(kText)),
          m_page(GetPrefs().GetColour(kPage))
    {
    }
    ~ViewColoursTest() override
    {
        dialog.reset();
        view.reset();
        GetPrefs().SetBool(kUseCustom, m_custom);
        GetPrefs().SetColour(kText, m_text);
        GetPrefs().SetColour(kPage, m_page);
    }

    void SetColours(bool use, const wxColour& text, const wxColour& page)
    {
        GetPrefs().SetBool(kUseCustom, use);
        GetPrefs().SetColour(kText, text);
        GetPrefs().SetColour(kPage, page);
    }
    void ShowView()
    {
        view = std::make_unique<ViewFixture>(&main, SmallScript(), kViewPage);
        main.view = view->view;
    }
    void OpenDialog() { dialog = std::make_unique<ColoursDialogUnderTest>(main.frame); }

    void Choose(int index)
    {
        dialog->GetPresetChoice()->SetSelection(index);
        wxCommandEvent event(wxEVT_CHOICE, CustomColorsDialog::ID_PRESET_CHOICE);
        event.SetInt(index);
        event.SetEventObject(dialog->GetPresetChoice());
        dialog->GetEventHandler()->ProcessEvent(event);
    }
    // The swatch's colour dialog closed: with a colour picked, or (an
    // invalid colour here) cancelled with the colour unchanged.
    void PickInSwatch(VLColorSwatch* swatch, const wxColour& picked)
    {
        if (picked.IsOk())
            swatch->SetColor(picked);
        wxCommandEvent event(wxEVT_BUTTON, swatch->GetId());
        event.SetEventObject(swatch);
        dialog->GetEventHandler()->ProcessEvent(event);
    }
    void Press(int id)
    {
        wxCommandEvent event(wxEVT_BUTTON, id);
        dialog->GetEventHandler()->ProcessEvent(event);
    }
    int Selected() const { return dialog->GetPresetChoice()->GetSelection(); }
    static wxColour Text() { return GetPrefs().GetColour(kText); }
    static wxColour Page() { return GetPrefs().GetColour(kPage); }

    FakeMainWindow main;
    std::unique_ptr<ViewFixture> view;
    std::unique_ptr<ColoursDialogUnderTest> dialog;

private:
    bool m_custom;
    wxColour m_text;
    wxColour m_page;
};

// Every colour scheme of the table, and the plain black on white, keeps
// its text and its caret readable (WCAG contrast 4.5:1) on its page and on
// every revision colour a page can take, and its selected text readable on
// the selection's ground, which stands out from the page, with the
// program's highlight and with a desktop's.
TEST(ViewColourSchemes, EverySchemeKeepsTextCaretAndSelectionReadableOnEveryPage)
{
    std::vector<ViewColourPreset> schemes = {{"black on white", "#000000", "#FFFFFF"}};
    for (int row = 0; *ViewColourPresets[row].name != '\0'; ++row)
        if (*ViewColourPresets[row].text != '\0')
            schemes.push_back(ViewColourPresets[row]);
    ASSERT_EQ(schemes.size(), 11u);
    for (const ViewColourPreset& scheme : schemes) {
        PaintColours colours;
        colours.custom_colours = true;
        colours.custom_text = wxColour(scheme.text);
        colours.custom_background = wxColour(scheme.page);
        ASSERT_TRUE(colours.custom_text.IsOk() && colours.custom_background.IsOk()) << scheme.name;
        EXPECT_EQ(colours.PlainText(colours.custom_background), colours.custom_text) << scheme.name;
        std::vector<wxColour> papers = {colours.custom_background};
        for (int level = 1; level <= 9; ++level)
            papers.push_back(GetRevisionColour(level));
        for (const wxColour& paper : papers) {
            const wxString where = wxString(scheme.name) + " on " + paper.GetAsString(wxC2S_HTML_SYNTAX);
            const wxColour text = colours.PlainText(paper);
            EXPECT_GE(ContrastRatio(text, paper), kReadableContrast) << where << ": text and caret";
            for (const wxColour& highlight : {wxColour(179, 216, 255), wxColour(53, 132, 228), paper}) {
                const wxColour ground = SelectionGround(highlight, paper, text);
                const wxColour selected = SelectedTextColour(ground, text);
                EXPECT_GE(ContrastRatio(selected, ground), kReadableContrast)
                    << where << ", selected on " << highlight.GetAsString(wxC2S_HTML_SYNTAX);
                EXPECT_GE(ContrastRatio(ground, paper), kSelectionContrast)
                    << where << ", selection of " << highlight.GetAsString(wxC2S_HTML_SYNTAX);
            }
        }
    }
    // The usual highlight on white paper is the measure, and stays as it is.
    EXPECT_EQ(SelectionGround(wxColour(179, 216, 255), *wxWHITE, *wxBLACK), wxColour(179, 216, 255));
}

// A dark page with light text: the selection stands out from the page and
// the selected text is drawn dark on it; the caret is drawn in the text's
// colour, not black.
TEST_F(ViewColoursTest, SelectedTextAndTheCaretOnADarkSchemeShowOnScreen)
{
    const wxColour text("#99A0B1");
    const wxColour page("#191C24");
    SetColours(true, text, page);
    ShowView();
    ViewFixture& f = *view;
    Paragraph* first = f.Nth(1);
    f.view->SetSelectionRange(ScriptRange(ScriptPosition(first, 0), ScriptPosition(first, first->GetLength())));
    const wxColour ground = SelectionGround(GetSelectionHighlightColour(), page, text);
    EXPECT_GE(ContrastRatio(ground, page), kSelectionContrast);
    const wxImage image = f.Paint();
    // The ground's extent on screen; inside it, no text in the page's
    // light text colour is left.
    wxRect box;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (std::abs(image.GetRed(x, y) - ground.Red()) <= 2 && std::abs(image.GetGreen(x, y) - ground.Green()) <= 2 &&
                std::abs(image.GetBlue(x, y) - ground.Blue()) <= 2)
                box = box.IsEmpty() ? wxRect(x, y, 1, 1) : box.Union(wxRect(x, y, 1, 1));
    ASSERT_GT(box.width * box.height, 100);
    EXPECT_EQ(CountNear(image.GetSubImage(box), text, 8), 0) << "light text on the light selection";
    EXPECT_GT(CountNear(image.GetSubImage(box), SelectedTextColour(ground, text), 40), 20) << "the selected text";

    f.view->SetSelectionRange(ScriptRange());
    PlaceCaret(f, 1, 3);
    f.view->ShowCaret(true);
    const wxImage caret = f.Paint();
    const wxPoint at = f.view->GetCaret()->GetPosition() + wxPoint(0, f.view->GetCaretMarkHeight() / 2);
    const wxColour drawn(caret.GetRed(at.x, at.y), caret.GetGreen(at.x, at.y), caret.GetBlue(at.x, at.y));
    EXPECT_EQ(drawn, text);
}

TEST_F(ViewColoursTest, TheDialogHasItsControlsAndListsTheSchemes)
{
    OpenDialog();
    EXPECT_EQ(dialog->GetTitle(), "Custom View Colors");
    EXPECT_EQ(dialog->GetName(), "Custom View Colors dialog");
    struct Control {
        int id;
        const char* name;
        const char* label;
    };
    const Control controls[] = {
        {CustomColorsDialog::ID_PRESET_LABEL, "ID_STATICTEXT_PRESETS", "&Preset:"},
        {CustomColorsDialog::ID_PRESET_CHOICE, "ID_CHOICE_PRESETS", nullptr},
        {CustomColorsDialog::ID_TEXT_LABEL, "ID_STATICTEXT_TEXT", "&Text color:"},
        {CustomColorsDialog::ID_TEXT_SWATCH, "Text color selector", nullptr},
        {CustomColorsDialog::ID_PAGE_LABEL, "ID_STATICTEXT_BACKGROUND", "&Page color:"},
        {CustomColorsDialog::ID_PAGE_SWATCH, "Page color selector", nullptr},
        {wxID_OK, "OK button", "OK"},
        {wxID_CANCEL, "Cancel button", "Cancel"},
    };
    for (const Control& c : controls) {
        SCOPED_TRACE(c.name);
        wxWindow* window = dialog->FindWindow(c.id);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->GetName(), c.name);
        if (c.label != nullptr) {
            EXPECT_EQ(window->GetLabel(), c.label);
        }
    }
    EXPECT_EQ(dialog->GetDefaultItem(), dialog->FindWindow(wxID_OK));
    const int side = static_cast<int>(std::lround(24 * GetDisplayScaleFactor(dialog.get())));
    EXPECT_EQ(dialog->GetTextSwatch()->GetSize(), wxSize(side, side));
    EXPECT_EQ(dialog->GetPageSwatch()->GetSize(), wxSize(side, side));

    const wxArrayString names = dialog->GetPresetChoice()->GetStrings();
    ASSERT_EQ(names.size(), 11u);
    EXPECT_EQ(names[0], "Blue sky");
    EXPECT_EQ(names[kMidnight], "Midnight");
    EXPECT_EQ(names[kWhiteOnBlack], "White on black");
    EXPECT_EQ(names[kCustom], "Custom");
    EXPECT_EQ(dialog->GetCustomIndex(), kCustom);
    EXPECT_EQ(dialog->GetChosenPreset(), -1);
    EXPECT_GE(main.colours_applied, 1) << "the opening colours are shown";
}

TEST_F(ViewColoursTest, OpeningSelectsTheSchemeTheColoursEqualOrCustom)
{
    struct Case {
        const char* what;
        wxColour text;
        wxColour page;
        int selected;
    };
    const Case cases[] = {
        {"Legal pad", wxColour(0x00, 0x00, 0x80), wxColour(0xFF, 0xFF, 0xC0), kLegalPad},
        {"White on black", *wxWHITE, *wxBLACK, kWhiteOnBlack},
        {"no scheme", wxColour(0x12, 0x34, 0x56), wxColour(0xFE, 0xDC, 0xBA), kCustom},
        {"the defaults", *wxBLACK, *wxWHITE, kCustom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetColours(false, c.text, c.page);
        OpenDialog();
        EXPECT_EQ(Selected(), c.selected);
        EXPECT_EQ(dialog->GetTextSwatch()->GetColor(), c.text);
        EXPECT_EQ(dialog->GetPageSwatch()->GetColor(), c.page);
        dialog.reset();
    }
}

TEST_F(ViewColoursTest, ASchemeShowsAtOnceOnThePagesCancelRestoresAndOKKeeps)
{
    const wxColour text(0x20, 0x20, 0x20);
    const wxColour page(0xF0, 0xF0, 0xE0);
    SetColours(true, text, page);
    ShowView();
    EXPECT_GT(CountNear(view->Paint(), page, 0), 1000);

    OpenDialog();
    const int applied = main.colours_applied;
    Choose(kMatrix);
    EXPECT_EQ(Text(), wxColour(0x00, 0xD0, 0x00));
    EXPECT_EQ(Page(), *wxBLACK);
    EXPECT_EQ(Selected(), kMatrix);
    EXPECT_GT(main.colours_applied, applied);
    EXPECT_EQ(dialog->GetTextSwatch()->GetColor(), wxColour(0x00, 0xD0, 0x00));
    // The page on screen is black with green text before anything is
    // confirmed.
    const wxImage matrix = view->Paint();
    EXPECT_EQ(CountNear(matrix, page, 0), 0);
    EXPECT_GT(CountGreenInk(matrix), 50);

    // The use-custom setting went off meanwhile: Cancel puts it back too.
    GetPrefs().SetBool(kUseCustom, false);
    Press(wxID_CANCEL);
    EXPECT_EQ(dialog->ended_with, wxID_CANCEL);
    EXPECT_TRUE(GetPrefs().GetBool(kUseCustom));
    EXPECT_EQ(Text(), text);
    EXPECT_EQ(Page(), page);
    EXPECT_EQ(CountGreenInk(view->Paint()), 0);
    dialog.reset();

    OpenDialog();
    EXPECT_EQ(Selected(), kCustom);
    Choose(kMatrix);
    GetPrefs().SetBool(kUseCustom, false);
    Press(wxID_OK);
    EXPECT_EQ(dialog->ended_with, wxID_OK);
    EXPECT_FALSE(GetPrefs().GetBool(kUseCustom)) << "OK never touches the use-custom setting";
    EXPECT_EQ(Text(), wxColour(0x00, 0xD0, 0x00));
    EXPECT_EQ(Page(), *wxBLACK);
}

TEST_F(ViewColoursTest, TheCustomEntryFollowsTheSwatchesAndComesBackAfterAScheme)
{
    const wxColour text(0x33, 0x22, 0x11);
    SetColours(true, text, wxColour(0xEE, 0xEE, 0xDD));
    OpenDialog();
    ASSERT_EQ(Selected(), kCustom);
    const wxColour picked(0xCC, 0xDD, 0xEE);
    PickInSwatch(dialog->GetPageSwatch(), picked);
    EXPECT_EQ(Page(), picked);
    EXPECT_EQ(Text(), text);
    EXPECT_EQ(Selected(), kCustom);

    Choose(kSepia);
    EXPECT_EQ(Text(), *wxBLACK);
    EXPECT_EQ(Page(), wxColour(0xFF, 0xE1, 0xBB));
    Choose(kCustom);
    EXPECT_EQ(Text(), text);
    EXPECT_EQ(Page(), picked);
    EXPECT_EQ(Selected(), kCustom);
}

TEST_F(ViewColoursTest, ASwatchPairThatEqualsASchemeSelectsIt)
{
    SetColours(true, *wxWHITE, wxColour(0x40, 0x40, 0x40));
    OpenDialog();
    ASSERT_EQ(Selected(), kCustom);
    PickInSwatch(dialog->GetPageSwatch(), *wxBLACK);
    EXPECT_EQ(Page(), *wxBLACK);
    EXPECT_EQ(Selected(), kWhiteOnBlack);
    EXPECT_EQ(dialog->GetChosenPreset(), -1);
    // "Custom" was selected when the swatch changed, so it took the new
    // pair along; chosen explicitly it stays selected though a scheme
    // equals it.
    Choose(kCustom);
    EXPECT_EQ(Page(), *wxBLACK);
    EXPECT_EQ(Selected(), kCustom);
}

TEST_F(ViewColoursTest, CustomChosenStaysUntilACancelledSwatchForgetsTheChoice)
{
    const wxColour legal_text(0x00, 0x00, 0x80);
    const wxColour legal_page(0xFF, 0xFF, 0xC0);
    SetColours(true, legal_text, legal_page);
    OpenDialog();
    ASSERT_EQ(Selected(), kLegalPad);
    Choose(kCustom);
    EXPECT_EQ(Selected(), kCustom) << "chosen explicitly, though the colours equal Legal pad";
    EXPECT_EQ(Text(), legal_text);
    PickInSwatch(dialog->GetTextSwatch(), wxColour());
    EXPECT_EQ(Text(), legal_text);
    EXPECT_EQ(Page(), legal_page);
    EXPECT_EQ(Selected(), kLegalPad);
}

// The real dialog and its modal loop: a scheme is chosen, then the input
// simulator clicks OK (and, the second time, Cancel).
TEST_F(ViewColoursTest, ClickingOKOrCancelInTheRealDialogStoresOrRestores)
{
    const wxColour text(0x10, 0x10, 0x10);
    const wxColour page(0xFA, 0xFA, 0xFA);
    SetColours(true, text, page);
    ShowView();
    wxUIActionSimulator sim;
    for (int button : {wxID_CANCEL, wxID_OK}) {
        SCOPED_TRACE(button == wxID_OK ? "OK" : "Cancel");
        OpenDialog();
        dialog->pretend_modal = false;
        dialog->Raise();
        SettleEvents();
        const int result = RunWithSimulator(*dialog, {[] {},
                                                     [&] { Choose(kMidnight); },
                                                     [&] { sim.MouseMove(ScreenCentre(dialog->FindWindow(button))); },
                                                     [&] { sim.MouseClick(); }});
        EXPECT_EQ(result, button);
        if (button == wxID_OK) {
            EXPECT_EQ(Text(), wxColour(0x99, 0xA0, 0xB1));
            EXPECT_EQ(Page(), wxColour(0x19, 0x1C, 0x24));
            EXPECT_GT(CountNear(view->Paint(), wxColour(0x19, 0x1C, 0x24), 0), 1000);
        } else {
            EXPECT_EQ(Text(), text);
            EXPECT_EQ(Page(), page);
        }
        dialog.reset();
    }
}

// The Preferences dialog's button opens the colours dialog over it; the
// colour fields then show what the colours dialog left in the settings, so
// that the Preferences' own OK keeps it.
TEST_F(ViewColoursTest, ThePreferencesButtonOpensTheDialogAndItsFieldsFollow)
{
    SetColours(true, *wxBLACK, *wxWHITE);
    PrefPanel preferences(main.frame, PrefPanel::kUserInterfacePage);
    ConnectViewColoursButton(preferences);
    ScopedModalAnswers answers;
    wxWindow* parent = nullptr;
    answers.AnswerNextDialog([&](wxDialog& shown) {
        auto& colours = dynamic_cast<CustomColorsDialog&>(shown);
        parent = colours.GetParent();
        colours.GetPresetChoice()->SetSelection(kSepia);
        wxCommandEvent event(wxEVT_CHOICE, CustomColorsDialog::ID_PRESET_CHOICE);
        event.SetInt(kSepia);
        colours.GetEventHandler()->ProcessEvent(event);
        return wxID_OK;
    });
    wxCommandEvent press(wxEVT_BUTTON, PrefPanel::ID_VIEW_COLOURS);
    press.SetEventObject(preferences.GetViewColoursButton());
    preferences.GetViewColoursButton()->GetEventHandler()->ProcessEvent(press);
    EXPECT_EQ(parent, &preferences);
    EXPECT_EQ(preferences.GetCustomBackground()->GetColour(), wxColour(0xFF, 0xE1, 0xBB));
    EXPECT_EQ(preferences.GetCustomText()->GetColour(), *wxBLACK);
    EXPECT_EQ(Page(), wxColour(0xFF, 0xE1, 0xBB));
}

// A dark scheme colours the pages on screen only: the paper output path
// draws black text on white.
TEST_F(ViewColoursTest, UnderADarkSchemePaperOutputStaysBlackOnWhite)
{
    SetColours(true, wxColour(0x00, 0xD0, 0x00), *wxBLACK);
    ShowView();
    const wxImage screen = view->Paint();
    EXPECT_GT(CountGreenInk(screen), 50);

    const ViewGeometry geometry = view->view->Geometry();
    wxBitmap bitmap(geometry.client_width, geometry.client_height, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxRED_BRUSH);
        dc.Clear();
        PaintRequest request;
        request.printing = true;
        request.printer = true;
        GlyphRunPainter glyphs;
        PageInfo page = *view->script().paginator->GetPage(1);
        PageRenderer renderer(view->script(), geometry, request, glyphs, dc);
        EXPECT_FALSE(renderer.Colours().custom_colours);
        renderer.RenderPage(page);
        renderer.RenderText(page, false);
        dc.SelectObject(wxNullBitmap);
    }
    const wxImage paper = bitmap.ConvertToImage();
    EXPECT_EQ(CountGreenInk(paper), 0);
    EXPECT_GT(CountNear(paper, *wxWHITE, 0), 10000) << "white paper";
    EXPECT_GT(CountNear(paper, *wxBLACK, 40), 50) << "black text";
}

}  // namespace
