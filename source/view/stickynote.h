// The note editor: a small modal window over the view in which the note of
// one paragraph is written. It shows the paragraph's note text and hands
// back what the writer typed; the view submits the change.
#pragma once

#include "foundation/vlwindows.h"

class Paragraph;
class Screenplay;
class wxTextCtrl;

class StickyNote : public VLDialog {
public:
    enum { ID_NOTE_TEXT = 6100 };

    StickyNote(wxWindow* parent, Screenplay* screenplay, Paragraph* paragraph);
    ~StickyNote() override;

    // The text as typed (line ends as the control gives them).
    wxString GetText() const;
    void SetText(const wxString& text);

private:
    wxTextCtrl* m_text = nullptr;
};
