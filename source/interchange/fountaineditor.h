// The Fountain editor: a stretch of the script edited as plain Fountain
// text in a modal dialog and put back as undoable changes. Each apply (the
// Apply button, the auto-apply timer, OK) replaces the stretch with what
// the Fountain reader makes of the text, as one undo step of its own.
//
// While the text has the focus, the writer's own keys for bold, italic,
// underline, the case commands, notes and synopses insert or remove the
// Fountain markup for them instead.
#pragma once

#include "foundation/vlwindows.h"
#include "model/position.h"

#include <wx/timer.h>

#include <memory>

class FountainEditor;
class Screenplay;
class ScriptEditor;
class wxButton;
class wxCheckBox;
class wxKeyEvent;
class wxTextCtrl;

// Applies the editor's text when it runs out; always started one-shot.
class ApplyFountainTimer : public wxTimer {
public:
    static constexpr int kDelayMs = 120000;

    explicit ApplyFountainTimer(FountainEditor* editor) : m_editor(editor) {}
    void Notify() override;

private:
    FountainEditor* m_editor;  // not owned
};

// Where the selection of a text control stands, by its lines: positions are
// characters of the whole text, lines the control's lines.
struct FountainSelectionContext {
    wxString lineText;  // the whole line holding the selection start
    wxString before;    // that line in front of the selection start
    wxString selected;
    wxString after;     // the line of the selection end, from the end on
    long start = 0;
    long end = 0;
    long line = 0;      // the line of the selection start
};

// Whether the key, with at least one modifier down, is the key the current
// shortcut table gives the command (Alt 1, Ctrl 2, Shift 4, Meta 8, all
// equal). A bare key never matches.
bool MatchesShortcutKey(const wxKeyEvent& event, int command);

FountainSelectionContext GetFountainSelectionContext(wxTextCtrl* control);
// Writes the text over the selection; with select, selects what it wrote.
void ReplaceFountainSelection(wxTextCtrl* control, const wxString& text, bool select);
// Puts the emphasis marker around the selection, or takes it away when the
// selection already stands between markers; markers inside the selection
// go, except the protected marker (bold "**" when toggling italic "*").
void ToggleFountainMarkup(wxTextCtrl* control, const wxString& marker, const wxString& protected_marker);
// A letter at the start or after a blank becomes upper case, every other
// letter lower case; only the blank separates words.
wxString FountainTitleCase(const wxString& text);

class FountainEditor : public VLDialog {
public:
    // Identifiers of the controls without a standard one.
    enum { ID_TEXT = 6000, ID_AUTO_APPLY = 6001, ID_FONT = 6002, ID_CANCEL_BUTTON = 6003 };

    // The text stands for the range of the screenplay; the caller runs the
    // dialog with ShowModal and destroys it afterwards.
    FountainEditor(wxWindow* parent, ScriptEditor& editor, const ScriptRange& range, const wxString& text);
    ~FountainEditor() override;

    // Replaces the range with the text when the text changed since the
    // last apply; the range then becomes what was put in.
    void Apply();

    wxTextCtrl* GetTextControl() const { return m_text; }
    wxCheckBox* GetAutoApplyBox() const { return m_autoapply; }
    wxButton* GetApplyButton() const { return m_apply; }
    wxButton* GetOKButton() const { return m_ok; }
    wxButton* GetCancelButton() const { return m_cancel; }
    wxButton* GetFontButton() const { return m_font; }
    ApplyFountainTimer& GetApplyTimer() { return *m_timer; }
    const ScriptRange& GetRange() const { return m_range; }
    bool IsModified() const { return m_modified; }

    void OnApply(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnFont(wxCommandEvent& event);
    void OnAutoApply(wxCommandEvent& event);
    void OnTextChanged(wxCommandEvent& event);
    // Bound on the text control itself: the editor is the control's parent.
    static void OnTextKeyDown(wxKeyEvent& event);

private:
    wxRect StoredPlacement(bool& first) const;
    void CreateControls();
    void ApplyFontAndColours();
    void StoreSettings();
    // The shortcut the key stands for, performed on the text; false when
    // the key is none of them.
    bool PerformShortcut(const wxKeyEvent& event);

    wxTextCtrl* m_text = nullptr;
    wxCheckBox* m_autoapply = nullptr;
    wxButton* m_apply = nullptr;
    wxButton* m_ok = nullptr;
    wxButton* m_cancel = nullptr;
    wxButton* m_font = nullptr;
    ScriptEditor& m_editor;
    Screenplay& m_screenplay;
    ScriptRange m_range;
    bool m_modified = false;
    std::unique_ptr<ApplyFountainTimer> m_timer;

    wxDECLARE_EVENT_TABLE();
};
