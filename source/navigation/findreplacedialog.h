// FindReplaceDialog: the floating Find and Replace window. It searches and
// replaces nothing itself: each action builds a FindSpec and hands it to the
// main window, which keeps it as the last search and passes it to the
// current script view. One window serves the whole program and always works
// on the current document; closing it only hides it.
#pragma once

#include "foundation/vlwindows.h"

class MainFrame;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxComboBox;
class wxTextCtrl;
struct FindSpec;

class FindReplaceDialog : public VLFloatingFrame {
public:
    enum {
        ID_DIALOG = 6000,
        ID_FIND_LABEL = 6001,
        ID_REPLACE_LABEL = 6002,
        ID_FIND_BOX = 6003,
        ID_REPLACE_BOX = 6005,
        ID_LOOK_IN_LABEL = 6006,
        ID_LOOK_IN = 6007,
        ID_FIND = 6008,
        ID_REPLACE = 6009,
        ID_REPLACE_ALL = 6010,
        ID_MATCH_CASE = 6011,
        ID_WHOLE_WORDS = 6012,
        ID_BACKWARD = 6013,
        ID_CLOSE = 6014,
    };
    // The most texts the find history keeps.
    static constexpr size_t kHistorySize = 10;

    FindReplaceDialog(MainFrame* frame, wxWindowID id, const wxPoint& position,
                      const wxSize& size);

    // Prepares a new use: a selection within one paragraph becomes the text
    // to find, and the look-in choice lists the current document's
    // elements with "All elements" chosen. The find box takes the focus.
    void SetFindTextFromSelection();
    // Puts a non-empty text at the head of the find history (no two equal,
    // at most ten) and into the find box; refills the box's list.
    void AddToFindHistory(const wxString& text);

    void OnFind(wxCommandEvent& event);
    // Replaces the selection when it matches the search, then finds the
    // next match; otherwise only finds.
    void OnReplace(wxCommandEvent& event);
    void OnReplaceAll(wxCommandEvent& event);
    // The find box changed: Find, Replace and Replace All are enabled
    // exactly while it holds a text, since an empty text matches nothing.
    void OnFindText(wxCommandEvent& event);
    void UpdateButtons();
    void OnCloseButton(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    wxComboBox* GetFindBox() const { return m_find; }
    wxTextCtrl* GetReplaceBox() const { return m_replace; }
    wxChoice* GetLookIn() const { return m_look_in; }
    wxCheckBox* GetMatchCase() const { return m_match_case; }
    wxCheckBox* GetWholeWords() const { return m_whole_words; }
    wxCheckBox* GetBackward() const { return m_backward; }

private:
    void ArrangeControls(wxWindow* panel, wxButton* find, wxButton* replace, wxButton* replace_all,
                wxButton* close);
    // The search the window's fields describe, for the given text.
    FindSpec MakeSpec(const wxString& text) const;
    // The chosen element's name; empty for all elements, and when the
    // choice lies beyond the current document's styles.
    wxString LookInElement() const;
    // The view's selection is the text to find, in the chosen element.
    bool SelectionMatches(const FindSpec& spec) const;

    MainFrame* m_frame;
    wxComboBox* m_find = nullptr;
    wxTextCtrl* m_replace = nullptr;
    wxChoice* m_look_in = nullptr;
    wxCheckBox* m_match_case = nullptr;
    wxCheckBox* m_whole_words = nullptr;
    wxCheckBox* m_backward = nullptr;
    wxButton* m_find_button = nullptr;
    wxButton* m_replace_button = nullptr;
    wxButton* m_replace_all_button = nullptr;
    bool m_busy = false;

    wxDECLARE_EVENT_TABLE();
};
