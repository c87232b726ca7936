// The spell checker of one screenplay. It keeps the document's dictionary
// language; the dictionary itself is loaded when the first word is checked,
// so that creating a document costs nothing.
//
// A dictionary named N is the pair of files N.aff and N.dic in the "dict"
// folder of the user data folder (used when both files are there), else of
// the program data folder, else in the folders where the system's spelling
// packages install theirs (GetDictionaryFolders). Besides the dictionary, a
// word is accepted when the screenplay's scene intros, scene times,
// extensions, document dictionary or ignored words hold it, compared
// without regard to case.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <string>

class Hunspell;
class Paragraph;
struct ScriptPosition;
struct ScriptRange;
class Screenplay;
class wxMBConv;

class SpellingInterface {
public:
    SpellingInterface(Screenplay* screenplay, const wxString& language);
    ~SpellingInterface();
    SpellingInterface(const SpellingInterface&) = delete;
    SpellingInterface& operator=(const SpellingInterface&) = delete;

    // Makes the language the one the document is checked in and loads its
    // dictionary; false when the dictionary's files are missing or cannot
    // be read (later checks then try again).
    bool ChangeDictionary(const wxString& language);
    const wxString& GetLanguage() const { return m_language; }
    bool IsDictionaryLoaded() const { return m_hunspell != nullptr; }

    // Whether the word, or the word followed by ".", counts as spelled right.
    bool CheckWord(const wxString& word);
    // Appends the word to the list unless that exact spelling is there, and
    // adds it to the loaded dictionary for this run; true when the
    // dictionary took it.
    bool AddWord(const wxString& word, wxArrayString& list);
    // Takes the word out of the loaded dictionary for this run (nothing
    // without a dictionary or when the word cannot be converted).
    void RemoveWordForRun(const wxString& word);
    // The dictionary's suggestions for the word, in the dictionary's order,
    // less those FilterSuggestions drops.
    wxArrayString GetSuggestions(const wxString& word);
    // From start on, the first word inside the range that CheckWord
    // rejects: found holds its first and last character (both in one
    // paragraph). Words are runs of letters, an apostrophe inside one
    // included; a word that ends past the range's end is not checked. False
    // when there is none, or for a range or start that is not valid.
    bool FindNextMisspelling(const ScriptRange& range, const ScriptPosition& start, ScriptRange& found);
    // The same inside one paragraph's text (all_caps: its element shows it
    // in capitals), from offset from on, for a caller that scans all of it
    // and so takes its text once: the first rejected word's first offset
    // and the offset after it. A word that ends past limit stops the scan.
    // False when there is none.
    bool FindMisspelledWord(const wxString& text, bool all_caps, int32_t from, int32_t limit, int32_t& first,
                            int32_t& end);

    // For a language beginning "en_", drops the suggestions that begin with
    // one blocked word unless they begin with the allowed word that starts
    // with it; other languages keep every suggestion.
    void FilterSuggestions(wxArrayString& suggestions) const;

private:
    bool LoadIfNeeded();
    // The word in the dictionary's encoding; false when it cannot be
    // converted or is too long to look up.
    bool EncodeWord(const wxString& word, std::string& out) const;
    wxString DecodeWord(const std::string& bytes) const;

    Screenplay* m_screenplay;
    wxString m_language;
    std::unique_ptr<Hunspell> m_hunspell;
    std::unique_ptr<wxMBConv> m_converter;
};

// How a dictionary is named to the writer: the language's description when
// the toolkit knows the name as a locale (en_US: "English (U.S.)"), else the
// name itself.
wxString DescribeDictionary(const wxString& name);

// Removes the paragraph's misspelled ranges that reach the offset or lie
// beyond it (all of them for 0) and clears its spell-checked flag.
void ClearMisspellings(Paragraph* paragraph, int32_t offset);
// Drops the misspellings recorded in the paragraphs of the range.
void ClearMisspellingsInRange(const ScriptRange& range);
// Removes the misspelled ranges of the position's paragraph that hold it.
void RemoveMisspellingAt(const ScriptPosition& position);
// The index of the misspelled range of the position's paragraph that holds
// the offset (from its first to its last character; the offset just after
// the last is outside), or -1; -1 also for an invalid position.
int FindMisspellingAt(const ScriptPosition& position);
// The text of that misspelled range, or an empty text.
wxString GetMisspelledWordAt(const ScriptPosition& position);

// The process-wide global dictionary word list: the words learned for every
// document, kept in "global.dict" of the user data folder (one word a
// line, each ended by CR LF). The first call reads the file.
wxArrayString& GetGlobalDictionary();
// Replaces the words by the lines of "global.dict"; a missing or unreadable
// file leaves them as they are.
void ReadGlobalDictionary(wxArrayString& words);
// The file the global dictionary is written to.
wxString GetGlobalDictionaryPath();
// Writes the global dictionary word list to its file; false (and a log
// line) when the file cannot be written. The words stay learned for the
// running process either way.
bool WriteGlobalDictionary();
