// The synopsis editor: the text of one paragraph's synopsis and its colour
// label. The colour button's menu offers the eight label colours and a
// colour of one's own; a choice colours the paragraph's synopsis at once,
// so the margin and the navigator show it while the window is open; the
// view restores or submits.
#pragma once

#include "foundation/vlwindows.h"

#include <memory>

class Paragraph;
class Screenplay;
class wxBitmapButton;
class wxColour;
class wxCommandEvent;
class wxMenu;
class wxTextCtrl;

class SynopsisDialog : public VLDialog {
public:
    enum {
        ID_SYNOPSIS_TEXT = 6000,
        ID_SYNOPSIS_COLOUR = 6001,
        // The colour menu: the eight label colours, then "&Custom...".
        ID_COLOUR_FIRST = 6002,
        ID_COLOUR_CUSTOM = 6010,
    };
    // The colour labels offered, as indices of GetSynopsisColour.
    static constexpr int kColourLabels = 8;

    SynopsisDialog(wxWindow* parent, Screenplay* screenplay, Paragraph* paragraph);
    ~SynopsisDialog() override;

    wxString GetText() const;
    void SetText(const wxString& text);
    // Chooses colour label index (0 to 7) as the colour menu does.
    void ChooseColour(int index);
    // The text field's background: the synopsis colour a quarter of the
    // way to white, or the field's own when the paragraph has none.
    wxColour GetTextTint() const;

    // The colour menu as the colour button pops it up: the label colours
    // with the paragraph's checked, or "&Custom..." when it is none of them.
    std::unique_ptr<wxMenu> MakeColourMenu() const;
    // Acts on the colour menu's item chosen: a label colour, or the colour
    // dialog for "&Custom..."; any other identifier changes nothing.
    void ApplyColourChoice(int id);

    // Repaints the view first, so its margin shows the icon being edited.
    int ShowModal() override;

private:
    void OnColourButton(wxCommandEvent& event);
    void OnMenu(wxCommandEvent& event);

    void SetColour(const wxColour& colour);
    void TintText();
    void ShowColourInView();

    Screenplay* m_screenplay;
    Paragraph* m_paragraph;
    // The colour menu item chosen during the last pop-up; 0 for none.
    int m_chosen_item = 0;
    wxTextCtrl* m_text = nullptr;
    wxBitmapButton* m_colour_button = nullptr;

    wxDECLARE_EVENT_TABLE();
};
