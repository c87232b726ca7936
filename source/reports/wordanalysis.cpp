#include "reports/wordanalysis.h"

#include "foundation/charclass.h"
#include "model/paragraph.h"
#include "model/scriptstyle.h"
#include "reports/reporttext.h"

#include <wx/intl.h>

#include <algorithm>
#include <unordered_set>

namespace {

// Compiled in as wide texts, in the order the report lists them.
const wchar_t* const kCommonWordTexts[] = {
    L"the", L"be", L"and", L"of", L"a", L"in", L"to", L"have", L"to", L"it", L"i", L"that", L"for", L"you",
    L"he", L"with", L"on", L"do", L"say", L"this", L"they", L"at", L"but", L"we", L"his", L"from", L"that",
    L"not", L"by", L"she", L"or", L"as", L"what", L"go", L"their", L"can", L"who", L"get", L"if", L"would",
    L"her", L"all", L"my", L"make", L"about", L"know", L"will", L"as", L"up", L"one", L"time", L"there",
    L"year", L"so", L"think", L"when", L"which", L"them", L"some", L"me", L"people", L"take", L"out", L"into",
    L"just", L"see", L"him", L"your", L"come", L"could", L"now", L"than", L"like", L"other", L"how", L"then",
    L"its", L"our", L"two", L"more", L"these", L"want", L"way", L"look", L"first", L"also", L"new", L"because",
    L"day", L"more", L"use", L"no", L"man", L"find", L"here", L"thing", L"give", L"many", L"well", L"only",
    L"is", L"are", L""};

const wchar_t* const kProfanityTexts[] = {
    L"ass", L"asses", L"asshat*", L"asshole*", L"assholish", L"bastard", L"bastards", L"bastard*", L"bitch",
    L"bitches", L"bitch*", L"bollocks", L"bollock*", L"bullshitting", L"bullshitted", L"bullshit*", L"christ",
    L"christ's", L"cock", L"cocks", L"cocksucking", L"cocksucker*", L"cunt*", L"damned", L"damning", L"damn*",
    L"dammit", L"fucked", L"fucking", L"fuck*", L"goddamn", L"goddamned", L"goddam*", L"hell", L"hellish",
    L"helluva", L"jesus", L"motherfucker", L"motherfucking", L"motherfuck*", L"mutherfucker", L"mutherfucking",
    L"mutherfuck*", L"piss", L"pissed", L"pisses", L"pissing", L"shit", L"shite", L"shites", L"shits",
    L"shitted", L"shitting", L"shitter*", L"tit", L"tits", L""};

std::vector<std::wstring> ListOf(const wchar_t* const* texts)
{
    std::vector<std::wstring> list;
    for (; **texts != L'\0'; ++texts)
        list.emplace_back(*texts);
    return list;
}

bool IsDelimiter(wchar_t c)
{
    switch (c) {
    case L' ':
    case L'.':
    case L',':
    case L'!':
    case L'?':
    case L'/':
    case L'-':
    case L'"':
    case L'\n':
        return true;
    default:
        return false;
    }
}

// The text split at every delimiter: an empty token between two adjacent
// delimiters and before one at the start, none after the last one.
std::vector<std::wstring> SplitTokens(const std::wstring& text)
{
    std::vector<std::wstring> tokens;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsDelimiter(text[i])) {
            tokens.emplace_back(text, start, i - start);
            start = i + 1;
        }
    }
    if (start < text.size())
        tokens.emplace_back(text, start);
    return tokens;
}

// The token without punctuation at either end, in lower case.
std::wstring CleanWord(const std::wstring& token)
{
    size_t first = 0;
    size_t last = token.size();
    while (first < last && IsPunctuation(token[first]))
        ++first;
    while (last > first && IsPunctuation(token[last - 1]))
        --last;
    std::wstring word;
    word.reserve(last - first);
    for (size_t i = first; i < last; ++i)
        word.push_back(static_cast<wchar_t>(static_cast<wxChar>(ToLowerChar(token[i]))));
    return word;
}

// Whether the raw token is that one letter in either case.
bool IsLetterToken(const std::wstring& token, wchar_t lower)
{
    return token.size() == 1 && static_cast<wchar_t>(static_cast<wxChar>(ToLowerChar(token[0]))) == lower;
}

// The first letter of the extensions V.O., O.C. and O.S. of a cue.
bool IsExtensionLetter(const std::wstring& word, const std::wstring& next)
{
    if (word == L"v")
        return IsLetterToken(next, L'o');
    if (word == L"o")
        return IsLetterToken(next, L'c') || IsLetterToken(next, L's');
    return false;
}

// An entry as the tables show it: a stem without its asterisk.
std::wstring ProfanityLabel(const std::wstring& entry)
{
    return entry.back() == L'*' ? entry.substr(0, entry.size() - 1) : entry;
}

const std::unordered_set<std::wstring>& CommonWordSet()
{
    static const std::unordered_set<std::wstring> set(WordAnalysis::CommonWords().begin(),
                                                      WordAnalysis::CommonWords().end());
    return set;
}

}  // namespace

const std::vector<std::wstring>& WordAnalysis::CommonWords()
{
    static const std::vector<std::wstring> list = ListOf(kCommonWordTexts);
    return list;
}

const std::vector<std::wstring>& WordAnalysis::ProfanityList()
{
    static const std::vector<std::wstring> list = ListOf(kProfanityTexts);
    return list;
}

WordAnalysis::WordAnalysis(bool limit, bool omit, bool english) : m_limit(limit), m_omit(omit)
{
    if (english) {
        m_common = CommonWords();
        m_profanity = ProfanityList();
    }
    m_profanity_counts.assign(ProfanityList().size(), 0);
}

void WordAnalysis::AddScript(const Paragraph* first)
{
    for (const Paragraph* p = first; p != nullptr; p = p->GetNext()) {
        if (m_limit && !p->style->IsBuiltinType(kAction) && !p->style->IsBuiltinType(kDialogue) &&
            !p->style->IsBuiltinType(kParenthetical))
            continue;
        AddText(p->GetText());
    }
}

void WordAnalysis::AddText(const wxString& text)
{
    if (text.empty())
        return;
    const std::vector<std::wstring> tokens = SplitTokens(text.ToStdWstring());
    for (size_t i = 0; i < tokens.size(); ++i) {
        const std::wstring word = CleanWord(tokens[i]);
        if (word.empty())
            continue;
        if (m_omit && !m_common.empty() && CommonWordSet().count(word) != 0)
            continue;
        if (!m_limit && i + 1 < tokens.size() && IsExtensionLetter(word, tokens[i + 1]))
            continue;
        AddWord(word);
    }
}

void WordAnalysis::AddWord(const std::wstring& word)
{
    ++m_counts[word];
    // Whole words only: a word that merely begins like an entry (bitchy,
    // damnation, cocktail) is another word. The list spells out the
    // inflections it counts, so an entry marked as a stem stands for the
    // stem itself.
    for (size_t e = 0; e < m_profanity.size(); ++e) {
        const std::wstring& entry = m_profanity[e];
        const size_t length = entry.back() == L'*' ? entry.size() - 1 : entry.size();
        if (word.size() == length && word.compare(0, length, entry, 0, length) == 0) {
            ++m_profanity_counts[e];
            m_found = true;
            return;
        }
    }
}

unsigned WordAnalysis::Count(const wxString& word) const
{
    const auto found = m_counts.find(word.ToStdWstring());
    return found == m_counts.end() ? 0 : found->second;
}

std::vector<WordFrequency> WordAnalysis::FrequencyList() const
{
    std::vector<std::pair<const std::wstring*, unsigned>> all;
    all.reserve(m_counts.size());
    for (const auto& entry : m_counts)
        all.emplace_back(&entry.first, entry.second);
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : *a.first < *b.first;
    });
    std::vector<WordFrequency> list;
    for (size_t i = 0; i < all.size(); ++i) {
        // Stop only between two counts, so that a tie is taken whole.
        if (list.size() >= kFrequencyWords && all[i].second != all[i - 1].second)
            break;
        list.push_back({wxString(*all[i].first), all[i].second});
    }
    return list;
}

wxString WordAnalysis::WordOccurrenceHtml(const std::vector<WordFrequency>& words, bool omit)
{
    if (words.empty())
        return wxString();
    wxString html = ReportSectionHeading(_("Word Occurrence"));
    html += wxString::Format(_("<p>%u most frequently used words"), static_cast<unsigned>(words.size()));
    if (omit)
        html += _(" (omitting commonly used words)");
    html += ":</p><p></p>\n";
    html += "<table border=\"0\" cellpadding=\"2\" cellspacing=\"2\">\n";
    for (size_t i = 0; i < words.size(); i += 5) {
        html += "<tr>";
        for (size_t j = i; j < std::min(words.size(), i + 5); ++j)
            html += wxString::Format("<td width=\"20%%\" >%s (%d)</td>", words[j].word, static_cast<int>(words[j].count));
        html += "</tr>\n";
    }
    html += "</table>\n";
    return html;
}

wxString WordAnalysis::WordOccurrenceCsv(const std::vector<WordFrequency>& words)
{
    if (words.empty())
        return wxString();
    wxString csv = CsvField(_("Word")) + "," + CsvField(_("Occurrences")) + "\n";
    for (const WordFrequency& word : words)
        csv += CsvField(word.word) + wxString::Format(",%u\n", word.count);
    return csv + "\n";
}

wxString WordAnalysis::ProfanityCsv() const
{
    wxString csv = CsvField(_("Profanity")) + "," + CsvField(_("Uses")) + "\n";
    const std::vector<std::wstring>& list = ProfanityList();
    for (size_t e = 0; e < list.size(); ++e) {
        if (m_profanity_counts[e] != 0)
            csv += CsvField(wxString(ProfanityLabel(list[e]))) + wxString::Format(",%u\n", m_profanity_counts[e]);
    }
    return csv + "\n";
}

wxString WordAnalysis::ProfanityHtml() const
{
    wxString html = ReportSectionHeading(_("Profanity"));
    if (!m_found)
        return html + _("<p>None found.</p>\n");
    html += _("<p>Number of uses of profanity:</p><p></p>\n");
    html += "<table border=\"0\" cellpadding=\"2\" cellspacing=\"2\">\n";
    const std::vector<std::wstring>& list = ProfanityList();
    for (size_t e = 0; e < list.size(); ++e) {
        if (m_profanity_counts[e] == 0)
            continue;
        html += wxString::Format("<tr><td>%s</td><td>%d</td></tr>\n", wxString(ProfanityLabel(list[e])),
                                 static_cast<int>(m_profanity_counts[e]));
    }
    return html + "</table>\n";
}
