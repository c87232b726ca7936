// The revision mark at the start of one paragraph that a command sets on Do
// and puts back as it was on Undo. A mix-in of commands that mark whole
// paragraphs as revised.
#pragma once

#include "model/paragraph.h"

class ScriptCommand;

class ParagraphRevisionMarker {
public:
    explicit ParagraphRevisionMarker(ScriptCommand* owner) : m_owner(owner) {}

    // Records the mark at offset 0 of the paragraph (an empty one when it
    // has none), then marks offset 0 revised at the current level (in
    // revision mode only).
    void RecordAndMark(Paragraph* paragraph);
    // Puts the recorded mark back on the paragraph it was recorded from,
    // when one was recorded; then the caret goes to the owner's recorded
    // position and the selection is emptied.
    void Restore();

private:
    ScriptCommand* m_owner;
    ParagraphMark m_mark{-1, 0, wxString()};
    Paragraph* m_marked = nullptr;
};
