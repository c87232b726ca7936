// The synopsis editor: the text of one paragraph's synopsis and its colour
// label. Choosing a label colours the paragraph's synopsis at once, so the
// margin shows it while the window is open; the view restores or submits.
#pragma once

#include "foundation/vlwindows.h"

class Paragraph;
class Screenplay;
class wxChoice;
class wxCommandEvent;
class wxColour;
class wxTextCtrl;

class SynopsisDialog : public VLDialog {
public:
    enum { ID_SYNOPSIS_TEXT = 6000, ID_SYNOPSIS_COLOUR = 6001 };
    // The colour labels offered, as indices of GetSynopsisColour.
    static constexpr int kColourLabels = 8;

    SynopsisDialog(wxWindow* parent, Screenplay* screenplay, Paragraph* paragraph);
    ~SynopsisDialog() override;

    wxString GetText() const;
    void SetText(const wxString& text);
    // Chooses colour label index (0 to 7) as the list does: the paragraph
    // takes the colour, the text field its tint, and the view and the
    // navigator show it at once.
    void ChooseColour(int index);
    // The text field's background: the synopsis colour a quarter of the
    // way to white, or the field's own when the paragraph has none.
    wxColour GetTextTint() const;

    // Repaints the view first, so its margin shows the icon being edited.
    int ShowModal() override;

private:
    void OnColour(wxCommandEvent& event);

    void TintText();
    void ShowColourInView();

    Screenplay* m_screenplay;
    Paragraph* m_paragraph;
    wxTextCtrl* m_text = nullptr;
    wxChoice* m_colour = nullptr;
};
