// The note editor: a small modal window over the view in which the note of
// one paragraph is written. It shows the paragraph's note text and hands
// back what the writer typed, however it was closed; the view submits the
// change. It has no buttons to see: Escape closes it.
#pragma once

#include "foundation/vlwindows.h"

class Paragraph;
class Screenplay;
class ScriptViewer;
struct ScriptPosition;
class wxButton;
class wxSizeEvent;

class StickyNote : public VLDialog {
public:
    enum { ID_NOTE_TEXT = 6000 };

    StickyNote(wxWindow* parent, Screenplay* screenplay, Paragraph* paragraph,
               const wxPoint& position = wxDefaultPosition);
    ~StickyNote() override;

    // The text as typed (line ends as the control gives them).
    wxString GetText() const;
    void SetText(const wxString& text);

    // Keeps the text field filling the client area while the window is shown.
    void OnSize(wxSizeEvent& event);

private:
    VLTextCtrl* m_text = nullptr;
    // Never seen: it is there so that Escape ends the modal loop.
    wxButton* m_cancel = nullptr;

    wxDECLARE_EVENT_TABLE();
};

// The note icon of the position's paragraph on the page that holds the
// position, in page coordinates; the empty rectangle when the paragraph has
// no note or that page shows no note icon for it.
wxRect GetNoteIconRect(ScriptViewer& view, const ScriptPosition& position);
