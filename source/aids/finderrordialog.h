// The Find Errors window of one script view: steps through the script a
// paragraph at a time and stops at the first one that breaks an enabled
// formatting rule, selecting it in the view with a one-line explanation.
// The view keeps it (as its child) once created; closing only hides it.
#pragma once

#include "foundation/vlwindows.h"

class Paragraph;
class Screenplay;
class ScriptViewer;
class wxCheckBox;
class wxStaticText;

class FindErrorDialog : public VLFloatingFrame {
public:
    FindErrorDialog(ScriptViewer& view, Screenplay& screenplay);

    // The view's window, or null before its first use.
    static FindErrorDialog* Find(ScriptViewer& view);

    // Searches from the view's caret (its own paragraph with start_here,
    // else the one after or before it) and shows the result.
    void FindNextError(bool forward, bool start_here);
    // The first enabled rule the paragraph breaks, or empty.
    wxString CheckParagraph(Paragraph* p);
    // When p is element a: its next (previous) paragraph must be element b
    // or c (c < 0: none). A missing neighbour counts as a wrong one.
    wxString CheckFollowedBy(Paragraph* p, int a, int b, int c);
    wxString CheckFollows(Paragraph* p, int a, int b, int c);

    Paragraph* GetCurrentParagraph() const { return m_current; }
    wxString GetMessage() const { return m_message; }
    wxStaticText* GetMessageText() const { return m_error; }

    void OnClose(wxCloseEvent& event);
    void OnCloseButton(wxCommandEvent& event);
    void OnCheckBox(wxCommandEvent& event);
    void OnNext(wxCommandEvent& event);
    void OnPrev(wxCommandEvent& event);
    static void OnControlKeyDown(wxKeyEvent& event);

private:
    void BuildControls();
    // Shows the message wrapped to the box, which grows to hold it all.
    void ShowMessage(const wxString& message);
    // Moves the window off the paragraph of the error it selected, when it
    // covers it: below it, or above it near the screen's bottom.
    void KeepOffTheError();
    wxString CheckFonts(Paragraph* p);
    wxString CheckStandard(Paragraph* p);
    wxString CheckDialogue(Paragraph* p);
    wxString ElementName(const Paragraph* p) const;
    wxString StyleName(int element) const;
    Paragraph* Advance(Paragraph* p, bool forward) const;

    Screenplay* m_screenplay;
    ScriptViewer* m_view;
    Paragraph* m_current = nullptr;
    wxString m_message;
    wxStaticText* m_error = nullptr;
    wxButton* m_next = nullptr;
    wxButton* m_prev = nullptr;
    wxCheckBox* m_boxes[6] = {};

    wxDECLARE_EVENT_TABLE();
};
