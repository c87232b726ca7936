// Ranges over whole paragraphs, as the commands that change paragraphs as a
// whole hand them to the session, the layout and the writer stamp.
#pragma once

#include "model/paragraph.h"
#include "model/position.h"

// From the start of first to the end of last.
inline ScriptRange WholeParagraphs(Paragraph* first, Paragraph* last)
{
    return ScriptRange(ScriptPosition(first, 0), ScriptPosition(last, last->GetLength()));
}

inline ScriptRange WholeParagraph(Paragraph* p)
{
    return WholeParagraphs(p, p);
}

// The empty range at the paragraph's start.
inline ScriptRange ParagraphStart(Paragraph* p)
{
    return ScriptRange(ScriptPosition(p, 0));
}
