// The Dialogue Tuner: a floating window beside one script view that lists
// everything one character says, speech by speech, wrapped to the list's
// width. Picking a row puts the view's caret at that paragraph and marks it
// in the page; Edit hands the keyboard to the view; Done closes the tuner.
// The tuner edits nothing itself.
#pragma once

#include "foundation/vlwindows.h"

#include <wx/vlbox.h>

#include <vector>

class DialogueTunerDialog;
class Paragraph;
class Screenplay;
class ScriptViewer;
class wxStaticText;

class DialogueListBox : public wxVListBox {
public:
    DialogueListBox(DialogueTunerDialog* tuner, wxWindow* parent, wxWindowID id, const wxSize& size);
    ~DialogueListBox() override;

    void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override;
    wxCoord OnMeasureItem(size_t n) const override;

private:
    DialogueTunerDialog* m_tuner;  // not owned
};

class DialogueTunerDialog : public VLFloatingFrame {
public:
    enum { ID_LIST = 6000, ID_COUNT = 6001 };

    // The window for the character's speeches in the screenplay, over the
    // main window; the caller shows it.
    DialogueTunerDialog(wxWindow* parent, Screenplay& screenplay, const wxString& name);
    ~DialogueTunerDialog() override;

    // Lists the speeches of the character (an empty name keeps the current
    // one): the Dialogue and Parenthetical paragraphs from each of its cues
    // to the next cue or scene heading.
    void Populate(const wxString& name);

    // The text a row shows: the paragraph's text, a parenthetical's in
    // parentheses; empty for a paragraph an edit took out of the script.
    wxString RowText(size_t row) const;

    const wxString& GetCharacterName() const { return m_charactername; }
    const std::vector<Paragraph*>& GetSpeeches() const { return m_speeches; }
    DialogueListBox* GetList() const { return m_list; }
    wxStaticText* GetCountText() const { return m_count; }

    void OnSelect(wxCommandEvent& event);
    void OnEdit(wxCommandEvent& event);
    void OnDone(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    // Rows are listed afresh from the script, so that they show what the
    // writer changed in the view meanwhile.
    void OnActivate(wxActivateEvent& event) override;

private:
    // The row's paragraph while it is still in the script's chain, else
    // null; only chain members are ever read.
    Paragraph* ListedParagraph(size_t row) const;
    ScriptViewer* View() const;
    void Done();
    void LayOut(wxWindow* panel, wxButton* edit, wxButton* done);

    DialogueListBox* m_list = nullptr;
    wxStaticText* m_count = nullptr;
    Screenplay& m_screenplay;
    wxString m_charactername;
    std::vector<Paragraph*> m_speeches;  // paragraphs of the script; not owned

    wxDECLARE_EVENT_TABLE();
};
