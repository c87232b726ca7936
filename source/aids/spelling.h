// The spell checker of one screenplay. It keeps the document's dictionary
// language; the dictionary itself is loaded when the first word is checked,
// so that creating a document costs nothing.
#pragma once

#include <wx/string.h>

#include <cstdint>

class Paragraph;
struct ScriptPosition;
struct ScriptRange;
class Screenplay;

class SpellingInterface {
public:
    SpellingInterface(Screenplay* screenplay, const wxString& language);
    ~SpellingInterface();
    SpellingInterface(const SpellingInterface&) = delete;
    SpellingInterface& operator=(const SpellingInterface&) = delete;

    // Makes the language the one the document is checked in.
    void ChangeDictionary(const wxString& language);
    const wxString& GetLanguage() const { return m_language; }

private:
    Screenplay* m_screenplay;
    wxString m_language;
};

// Removes the paragraph's misspelled ranges that reach the offset or lie
// beyond it (all of them for 0) and clears its spell-checked flag.
void ClearMisspellings(Paragraph* paragraph, int32_t offset);
// Drops the misspellings recorded in the paragraphs of the range.
void ClearMisspellingsInRange(const ScriptRange& range);
// Removes the misspelled ranges of the position's paragraph that hold it.
void RemoveMisspellingAt(const ScriptPosition& position);
// Moves the misspelled ranges that lie after the position by count
// characters (negative: back).
void ShiftMisspellings(const ScriptPosition& position, int32_t count);
