// The word analysis of the Statistics report: the script's words split and
// counted on their own terms (not the word counts of the other reports),
// the most frequent ones ranked, and uses of profanity counted against a
// fixed English list. It needs no window, so it is tested on its own.
#pragma once

#include <wx/string.h>

#include <string>
#include <unordered_map>
#include <vector>

class Paragraph;

// One word of the frequency list and its number of uses.
struct WordFrequency {
    wxString word;
    unsigned count = 0;
};

class WordAnalysis {
public:
    // limit: only Action, Dialogue and Parenthetical paragraphs count (and
    // the character extensions V.O., O.C. and O.S. are left alone); omit:
    // the common words are skipped; english: the two word lists are used at
    // all (for any other language they are empty).
    WordAnalysis(bool limit, bool omit, bool english);

    // Counts the words of every paragraph of the chain from first on.
    void AddScript(const Paragraph* first);
    // Counts the words of one paragraph's plain text.
    void AddText(const wxString& text);

    // The most frequent words: counts from the largest down, each count's
    // words in character-code order, ending with the count that brings the
    // list to kFrequencyWords or more (a tie is taken whole).
    std::vector<WordFrequency> FrequencyList() const;
    // Uses counted for each entry of ProfanityList(), in list order.
    const std::vector<unsigned>& ProfanityCounts() const { return m_profanity_counts; }
    bool FoundProfanity() const { return m_found; }
    // The number of uses of a word so far (lower case); 0 for none.
    unsigned Count(const wxString& word) const;

    // The report's two HTML sections. Word Occurrence is empty for an empty
    // list; with omit set its heading says that common words were left out.
    static wxString WordOccurrenceHtml(const std::vector<WordFrequency>& words, bool omit);
    wxString ProfanityHtml() const;
    // The same two tables as CSV: a header line and one line per word or
    // per entry used. Words need no escaping: the split takes out double
    // quotes and line breaks.
    static wxString WordOccurrenceCsv(const std::vector<WordFrequency>& words);
    wxString ProfanityCsv() const;

    // The fixed lists, in their order (repeats kept): lower-case words. A
    // word counts for the first profanity entry it equals as a whole word;
    // an entry ending in '*' counts the text before the '*' (the list names
    // each inflection it counts).
    static const std::vector<std::wstring>& CommonWords();
    static const std::vector<std::wstring>& ProfanityList();

    static constexpr size_t kFrequencyWords = 150;

private:
    void AddWord(const std::wstring& word);

    bool m_limit;
    bool m_omit;
    std::vector<std::wstring> m_common;     // empty unless English
    std::vector<std::wstring> m_profanity;  // empty unless English
    std::vector<unsigned> m_profanity_counts;
    bool m_found = false;
    std::unordered_map<std::wstring, unsigned> m_counts;
};
