// ReformatDialog: the "Reformat" dialog that walks through a script one
// paragraph at a time, selecting it in the view, and gives it an element
// with one button (or its digit key) per element style. Each assignment is
// its own undoable command; Next and Previous step without formatting and
// wrap around the script's ends.
#pragma once

#include "foundation/vlwindows.h"

#include <cstdint>
#include <vector>

class Paragraph;
class Screenplay;
class ScriptEditor;
class ViewerServices;
class wxButton;
class wxStaticLine;

class ReformatDialog : public VLDialog {
public:
    // The element buttons: at most this many, the built-in elements first.
    static constexpr size_t kMaxElementButtons = 16;

    ReformatDialog(wxWindow* parent, ScriptEditor& editor, Paragraph* start);
    ~ReformatDialog() override;

    // Hides the view's caret and shows the starting paragraph, runs the
    // dialog, then clears the selection and shows the caret again at the
    // start of the paragraph shown last.
    int ShowModal() override;

    Paragraph* GetParagraph() const { return m_paragraph; }
    const std::vector<wxButton*>& GetElementButtons() const { return m_elements; }
    wxButton* GetPreviousButton() const { return m_previous; }
    wxButton* GetNextButton() const { return m_next; }
    wxButton* GetDoneButton() const { return m_done; }

    // The element style index of a button position.
    static int32_t StyleIndexOfButton(size_t position);

    void OnPrevious(wxCommandEvent& event);
    void OnNext(wxCommandEvent& event);
    void OnButton(wxCommandEvent& event);
    // Every button's key handler: "," and "<" step back, "." and ">"
    // forward, as do the arrow keys with a modifier held.
    static void OnKeyDown(wxKeyEvent& event);

    // Gives the shown paragraph the element style of that index, then moves
    // on to the next paragraph.
    void ApplyElement(int32_t style_index);
    void ShowParagraph();
    void StepNext();
    void StepPrevious();

private:
    void BuildControls();
    void AddElementButton(wxWindow* grid_parent, size_t position);
    ViewerServices* View() const;

    wxStaticLine* m_line = nullptr;
    wxButton* m_previous = nullptr;
    wxButton* m_next = nullptr;
    wxButton* m_done = nullptr;
    ScriptEditor& m_editor;
    Screenplay* m_screenplay;
    Paragraph* m_paragraph;
    std::vector<wxButton*> m_elements;

    wxDECLARE_EVENT_TABLE();
};
