// The font dialog, its preview and the colour swatch: what the controls
// show for a style with mixed attributes, what OK gives back or refuses,
// and the Font command on a real screenplay in the main window, whose one
// undo step brings the document back exactly.
#include "app/commandids.h"
#include "app/frame_commands_fixture.h"
#include "app/viewdialogset.h"
#include "commands/command_fixture.h"
#include "commands/scriptcommandprocessor.h"
#include "commands/scripteditor.h"
#include "formatting/colourswatch.h"
#include "formatting/fontdialog.h"
#include "foundation/globalhook.h"
#include "harness/modal_answers.h"
#include "harness/wx_test_environment.h"
#include "harness/scoped_pref.h"
#include "model/screenplay.h"
#include "view/scriptviewer.h"
#include "view/viewdialogs.h"

#include <wx/checkbox.h>
#include <wx/colordlg.h>
#include <wx/listbox.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

ScriptStyle EmptyStyle()
{
    ScriptStyle style;
    style.set_mask = 0;
    return style;
}

ScriptStyle BaseStyle(const wxString& face, int size)
{
    ScriptStyle base = EmptyStyle();
    base.font = face;
    base.size = size;
    base.set_mask = kStyleFace | kStyleSize;
    return base;
}

// A face of the list that is not the first, so that a prefix match shows.
wxString SomeFace(const FontDialog& dialog)
{
    const wxArrayString& faces = dialog.GetFaceList()->GetFaces();
    return faces.size() > 1 ? faces[faces.size() / 2] : faces[0];
}

TEST(FontDialog, ListsTheInstalledFacesInCharacterOrderAndTheEvenSizes)
{
    FontDialog dialog(nullptr);
    const wxArrayString& faces = dialog.GetFaceList()->GetFaces();
    ASSERT_FALSE(faces.empty()) << "fontconfig reports the installed faces";
    EXPECT_TRUE(std::is_sorted(faces.begin(), faces.end(), [](const wxString& a, const wxString& b) {
        return a.compare(b) < 0;
    }));
    EXPECT_EQ(dialog.GetFaceList()->GetItemCount(), faces.size());
    ASSERT_EQ(dialog.GetSizeList()->GetCount(), 100u);
    EXPECT_EQ(dialog.GetSizeList()->GetString(0), "2");
    EXPECT_EQ(dialog.GetSizeList()->GetString(99), "200");
    EXPECT_EQ(FontHtmlListBox::FormatFaceName("DejaVu Sans"),
              "<font size=\"+2\" face=\"DejaVu Sans\">DejaVu Sans</font>");
    EXPECT_EQ(FontHtmlListBox::FormatFaceName(""), "<font size=\"+2\"></font>");
    EXPECT_EQ(FontHtmlListBox::FormatFaceName("A\"<b>&"),
              "<font size=\"+2\" face=\"A&quot;&lt;b&gt;&amp;\">A&quot;&lt;b&gt;&amp;</font>")
        << "a face name with markup shows as itself";
    EXPECT_EQ(dialog.GetTitle(), "Font");
    EXPECT_FALSE(dialog.FindWindow(wxID_MORE)->IsShown());
}

TEST(FontDialog, ATypedFaceSelectsTheExactFaceElseTheFirstWithThatBeginningInAnyCase)
{
    FontDialog dialog(nullptr);
    dialog.SetStyle(EmptyStyle(), 0, BaseStyle("", 12), false);
    const wxArrayString& faces = dialog.GetFaceList()->GetFaces();
    const wxString face = SomeFace(dialog);
    const wxString typed = face.Left(3).Lower();
    int expected = wxNOT_FOUND;
    for (size_t n = 0; n < faces.size() && expected == wxNOT_FOUND; ++n) {
        if (faces[n].Left(3).Lower() == typed)
            expected = static_cast<int>(n);
    }
    if (faces.Index(typed, true) != wxNOT_FOUND)
        expected = faces.Index(typed, true);

    dialog.GetFaceField()->SetValue(typed);
    EXPECT_EQ(dialog.GetFaceList()->GetSelection(), expected);
    EXPECT_EQ(wxString(dialog.GetStyle().font), faces[static_cast<size_t>(expected)])
        << "the result takes the face as the list holds it";

    dialog.GetFaceField()->SetValue(face);
    EXPECT_EQ(dialog.GetFaceList()->GetSelection(), faces.Index(face, true));

    dialog.GetFaceField()->SetValue(wxString());
    EXPECT_EQ(dialog.GetFaceList()->GetSelection(), 0) << "the empty text begins every face";

    dialog.GetFaceField()->SetValue("\x01No Such Face");
    EXPECT_EQ(dialog.GetFaceList()->GetSelection(), wxNOT_FOUND);
    EXPECT_FALSE(dialog.GetStyle().IsSet(kStyleFace));

    // A pick in the list writes the field quietly.
    dialog.GetFaceList()->SetSelection(1 % static_cast<int>(faces.size()));
    wxCommandEvent pick(wxEVT_LISTBOX, dialog.GetFaceList()->GetId());
    dialog.GetEventHandler()->ProcessEvent(pick);
    EXPECT_EQ(dialog.GetFaceField()->GetValue(), faces[1 % faces.size()]);
}

TEST(FontDialog, AFaceThatIsNotInstalledShowsWithoutSelectionAndIsNotSet)
{
    FontDialog dialog(nullptr);
    ScriptStyle style = EmptyStyle();
    style.SetFaceName(dialog.GetFaceList()->GetFace(0) + " Gone");
    dialog.SetStyle(style, 0, BaseStyle("", 12), false);
    EXPECT_EQ(dialog.GetFaceField()->GetValue(), dialog.GetFaceList()->GetFace(0) + " Gone");
    EXPECT_EQ(dialog.GetFaceList()->GetSelection(), wxNOT_FOUND)
        << "the exact look-up overrides the prefix match made while the name was put in";
    EXPECT_FALSE(dialog.GetStyle().IsSet(kStyleFace));
}

TEST(FontDialog, MixedAttributesStartUndeterminedAndOnlyChosenOnesAreSet)
{
    ScriptStyle style = EmptyStyle();
    style.weight = kWeightBold;
    style.color = wxColour(200, 0, 0);
    style.set_mask = kStyleWeight | kStyleColour;
    FontDialog dialog(nullptr);
    const wxString face = SomeFace(dialog);
    dialog.SetStyle(style, kStyleWeight | kStyleSlant | kStyleColour, BaseStyle(face, 12), false);

    EXPECT_EQ(dialog.GetBoldBox()->Get3StateValue(), wxCHK_UNDETERMINED);
    EXPECT_EQ(dialog.GetItalicBox()->Get3StateValue(), wxCHK_UNDETERMINED);
    EXPECT_EQ(dialog.GetUnderlineBox()->Get3StateValue(), wxCHK_UNCHECKED);
    EXPECT_TRUE(dialog.GetBoldBox()->Is3rdStateAllowedForUser());
    EXPECT_FALSE(dialog.GetUnderlineBox()->Is3rdStateAllowedForUser());
    EXPECT_FALSE(dialog.GetSwatch()->GetColor().IsOk());
    EXPECT_EQ(dialog.GetSwatch()->GetBackgroundColour(), wxColour(0xAA, 0xAA, 0xAA));

    ScriptStyle result = dialog.GetStyle();
    EXPECT_FALSE(result.IsSet(kStyleWeight)) << "left undetermined";
    EXPECT_FALSE(result.IsSet(kStyleSlant));
    EXPECT_FALSE(result.IsSet(kStyleUnderline)) << "unchecked and not mixed: no bit";
    EXPECT_FALSE(result.IsSet(kStyleColour)) << "a mixed colour nobody picked";

    const struct {
        wxCheckBoxState bold;
        bool set;
        ScriptFontWeight weight;
    } cases[] = {{wxCHK_CHECKED, true, kWeightBold}, {wxCHK_UNCHECKED, true, kWeightNormal}};
    for (const auto& c : cases) {
        dialog.GetBoldBox()->Set3StateValue(c.bold);
        result = dialog.GetStyle();
        EXPECT_EQ(result.IsSet(kStyleWeight), c.set) << c.bold;
        EXPECT_EQ(result.weight, c.weight) << c.bold;
    }

    // Editing a style shows the style's own values in mixed boxes.
    FontDialog editing(nullptr);
    editing.SetStyle(style, kStyleWeight, BaseStyle(face, 12), true);
    EXPECT_EQ(editing.GetBoldBox()->Get3StateValue(), wxCHK_CHECKED);
    EXPECT_EQ(editing.GetSwatch()->GetColor(), wxColour(200, 0, 0));
    EXPECT_TRUE(editing.GetStyle().IsSet(kStyleColour));
}

TEST(FontDialog, OKRefusesABlankFaceAndSizesOutsideTwoToTwoHundredUnlessMixed)
{
    const struct {
        const char* face;  // "*": an installed face
        const char* size;
        uint64_t mixed;
        const char* caption;  // empty: accepted
        int32_t size_result;  // 0: no size in the result
    } cases[] = {
        {"", "12", 0, "Invalid Font Name", 0},
        {"*", "1", 0, "Invalid Font Size", 0},
        {"*", "201", 0, "Invalid Font Size", 0},
        {"*", "abc", 0, "Invalid Font Size", 0},
        {"*", "", 0, "Invalid Font Size", 0},
        {"*", "2", 0, "", 2},
        {"*", "12abc", 0, "", 12},
        {"*", "  17", 0, "", 17},
        {"*", "200", 0, "", 200},
        {"*", "201", kStyleSize, "", 0},
        {"", "201", kStyleFace | kStyleSize, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.face) + "/" + c.size);
        FontDialog dialog(nullptr);
        ScriptStyle style = EmptyStyle();
        style.SetFaceName(SomeFace(dialog));
        style.size = 30;
        style.set_mask |= kStyleSize;
        dialog.SetStyle(style, c.mixed, BaseStyle(SomeFace(dialog), 12), false);
        dialog.Show();
        dialog.GetFaceField()->ChangeValue(wxString(c.face) == "*" ? SomeFace(dialog) : wxString(c.face));
        dialog.GetSizeField()->ChangeValue(c.size);
        ScopedModalAnswers answers;
        const bool refused = c.caption[0] != '\0';
        if (refused)
            answers.AnswerNextMessage(wxOK);
        dialog.SetReturnCode(0);
        PressButton(dialog, wxID_OK);
        SettleEvents(5, 5);
        if (refused) {
            ASSERT_EQ(answers.Messages().size(), 1u);
            EXPECT_EQ(answers.Messages()[0].caption, c.caption);
            EXPECT_EQ(answers.Messages()[0].message, wxString(c.caption) == "Invalid Font Name"
                                                         ? "Font name cannot be blank."
                                                         : "Font size must be between 2 and 200 points.");
            EXPECT_NE(answers.Messages()[0].style & wxICON_WARNING, 0);
            EXPECT_NE(dialog.GetReturnCode(), wxID_OK) << "the dialog stays open";
            EXPECT_EQ(wxWindow::FindFocus(), wxString(c.caption) == "Invalid Font Name"
                                                 ? static_cast<wxWindow*>(dialog.GetFaceField())
                                                 : static_cast<wxWindow*>(dialog.GetSizeField()));
        } else {
            EXPECT_TRUE(answers.Messages().empty());
            EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
            const ScriptStyle result = dialog.GetStyle();
            EXPECT_EQ(result.IsSet(kStyleSize), c.size_result != 0);
            if (c.size_result != 0) {
                EXPECT_EQ(result.size, c.size_result);
            }
        }
    }
}

TEST(FontDialog, AFaceAndSizeThatOnlyRepeatTheBaseStayUnsetAfterOK)
{
    FontDialog dialog(nullptr);
    const wxString face = SomeFace(dialog);
    dialog.SetStyle(EmptyStyle(), 0, BaseStyle(face, 12), false);
    EXPECT_EQ(dialog.GetFaceField()->GetValue(), face);
    EXPECT_EQ(dialog.GetSizeField()->GetValue(), "12");
    EXPECT_EQ(dialog.GetSizeList()->GetSelection(), 5);
    ScopedModalAnswers answers;
    PressButton(dialog, wxID_OK);
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    const ScriptStyle result = dialog.GetStyle();
    EXPECT_FALSE(result.IsSet(kStyleFace));
    EXPECT_FALSE(result.IsSet(kStyleSize));
}

TEST(FontPreview, ClicksCycleTheSamplesAndCapitalsShowUpperCase)
{
    ScopedPref smart("Smart quotes", false);
    wxFrame frame(nullptr, wxID_ANY, "preview");
    FontPreviewCtrl preview(&frame, wxID_ANY, wxDefaultPosition, wxSize(200, 80));
    ASSERT_EQ(preview.GetSamples().size(), 4u);
    EXPECT_TRUE(preview.GetSamples()[0].StartsWith("\""));
    EXPECT_TRUE(preview.GetSamples()[3].StartsWith("ABCDEFGHIJabcdefghij1234567890\n,.!?'()\"<>:;--/"));
    EXPECT_EQ(preview.GetShownText(), "ABCDEFGHIJabcdefghij1234567890");
    EXPECT_FALSE(preview.GetPreviewFont().IsOk());
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    std::vector<int> shown;
    for (int n = 0; n < 5; ++n) {
        preview.GetEventHandler()->ProcessEvent(click);
        shown.push_back(preview.GetSampleIndex());
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 0}));

    preview.SetSampleText("Rain falls");
    EXPECT_EQ(preview.GetShownText(), "Rain falls");
    ScriptStyle caps = EmptyStyle();
    caps.AddEffects(1);
    caps.size = 14;
    preview.SetStyle(caps);
    EXPECT_EQ(preview.GetShownText(), "RAIN FALLS");
    EXPECT_TRUE(preview.GetPreviewFont().IsOk());
    EXPECT_EQ(preview.GetPreviewFont().GetPointSize(), 14);
}

TEST(ColourSwatch, AClickOrSpaceOpensTheColourDialogAndAlwaysNotifies)
{
    wxDialog owner(nullptr, wxID_ANY, "owner");
    VLColorSwatch swatch(&owner, 4321, wxDefaultPosition, wxSize(24, 24));
    EXPECT_EQ(swatch.GetBestSize(), wxSize(24, 24)) << "sizers keep the size it was made with";
    owner.Show();
    int notices = 0;
    owner.Bind(wxEVT_BUTTON, [&](wxCommandEvent& event) {
        if (event.GetId() == 4321)
            ++notices;
    });
    swatch.SetColor(wxColour(10, 20, 30));
    ScopedModalAnswers answers;
    wxWindow* parent_seen = nullptr;
    answers.AnswerNextDialog([&](wxDialog& shown) {
        parent_seen = shown.GetParent();
        EXPECT_EQ(shown.GetTitle(), "Color");
        EXPECT_EQ(dynamic_cast<wxColourDialog&>(shown).GetColourData().GetColour(), wxColour(10, 20, 30));
        return wxID_CANCEL;
    });
    wxKeyEvent space(wxEVT_CHAR);
    space.m_keyCode = WXK_SPACE;
    swatch.GetEventHandler()->ProcessEvent(space);
    EXPECT_EQ(parent_seen, &owner);
    EXPECT_EQ(notices, 1) << "a cancelled dialog still notifies";
    EXPECT_EQ(swatch.GetColor(), wxColour(10, 20, 30));

    answers.AnswerNextDialog([](wxDialog& shown) {
        dynamic_cast<wxColourDialog&>(shown).GetColourData().SetColour(wxColour(0, 128, 0));
        return wxID_OK;
    });
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    swatch.GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(notices, 2);
    EXPECT_EQ(swatch.GetColor(), wxColour(0, 128, 0));
    EXPECT_EQ(swatch.GetBackgroundColour(), wxColour(0, 128, 0));

    // Other mouse events do nothing.
    wxMouseEvent right(wxEVT_RIGHT_DOWN);
    swatch.GetEventHandler()->ProcessEvent(right);
    EXPECT_EQ(notices, 2);
}

// The main window with the program's own dialogs behind the view's commands.
class FontCommandOnScript : public FrameCommandsFixture {
protected:
    void SetUp() override
    {
        FrameCommandsFixture::SetUp();
        previous_dialogs = GlobalHook<ViewDialogs>::Set(&dialogs);
    }
    void TearDown() override
    {
        GlobalHook<ViewDialogs>::Set(previous_dialogs);
        FrameCommandsFixture::TearDown();
    }
    AppViewDialogs dialogs;
    ViewDialogs* previous_dialogs = nullptr;
};

TEST_F(FontCommandOnScript, OKAppliesTheChosenFontAsOneUndoStepAndAWrongSizeIsNeverStored)
{
    OpenNative("font.orv", {{Element::Action, "Rain falls on the roof."}, {Element::Action, "Thunder."}});
    ScriptViewer* view = frame->GetScriptViewer();
    ASSERT_NE(view, nullptr);
    Screenplay& script = *frame->GetScreenplay();
    Paragraph* first = script.root;
    view->SetSelectionRange(ScriptRange(ScriptPosition(first, 0), ScriptPosition(first, 4)));
    view->SetCaretPosition(ScriptPosition(first, 4));
    const wxString before = DocumentXml(script);

    ScopedModalAnswers answers;
    answers.AnswerNextDialog([](wxDialog& shown) {
        auto& fonts = dynamic_cast<FontDialog&>(shown);
        EXPECT_EQ(fonts.GetPreview()->GetShownText(), "Rain") << "the selected text is the first sample";
        fonts.GetSizeField()->SetValue("18");
        fonts.GetBoldBox()->Set3StateValue(wxCHK_CHECKED);
        PressButton(fonts, wxID_OK);
        return fonts.GetReturnCode();
    });
    ASSERT_TRUE(Run(ID_FORMAT_FONT));
    const ScriptStyle inside = script.GetCharacterFormatAt(ScriptPosition(first, 2));
    EXPECT_EQ(inside.size, 18);
    EXPECT_EQ(inside.weight, kWeightBold);
    const ScriptStyle outside = script.GetCharacterFormatAt(ScriptPosition(first, 10));
    EXPECT_NE(outside.size, 18);
    const wxString applied = DocumentXml(script);

    // The text now sets its size: a size out of range is refused with its
    // message and the dialog stays open; Cancel then stores nothing.
    answers.AnswerNextMessage(wxOK);
    answers.AnswerNextDialog([](wxDialog& shown) {
        auto& fonts = dynamic_cast<FontDialog&>(shown);
        EXPECT_EQ(fonts.GetSizeField()->GetValue(), "18");
        fonts.GetSizeField()->SetValue("300");
        PressButton(fonts, wxID_OK);
        EXPECT_NE(fonts.GetReturnCode(), wxID_OK);
        return wxID_CANCEL;
    });
    ASSERT_TRUE(Run(ID_FORMAT_FONT));
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].message, "Font size must be between 2 and 200 points.");
    EXPECT_EQ(DocumentXml(script), applied) << "nothing stored";

    ASSERT_TRUE(EditorOf(script).Processor().Undo());
    EXPECT_EQ(DocumentXml(script), before);
    EXPECT_FALSE(EditorOf(script).Processor().CanUndo()) << "one step";
}

}  // namespace
