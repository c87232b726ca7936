#include "model/spelling.h"

#include "foundation/applog.h"
#include "foundation/charclass.h"
#include "foundation/folders.h"
#include "foundation/textutil.h"
#include "model/paragraph.h"
#include "model/position.h"
#include "model/screenplay.h"
#include "model/scriptchange.h"
#include "prefs/prefs.h"

#include <hunspell.hxx>

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/file.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/convauto.h>
#include <wx/strconv.h>
#include <wx/textfile.h>

#include <algorithm>
#include <cstdint>
#include <new>
#include <vector>

namespace {

// Longest word handed to the dictionary, in characters.
constexpr size_t kMaxWordLength = 124;

bool ListHolds(const wxArrayString& list, const wxString& word)
{
    for (const wxString& entry : list) {
        if (entry.length() == word.length() && CompareText(entry, word, false) == 0)
            return true;
    }
    return false;
}

// The converter for the encoding a dictionary declares; UTF-8 for every
// name the table does not know and whenever the platform lacks one.
std::unique_ptr<wxMBConv> MakeConverter(const wxString& declared)
{
    wxString name;
    if (declared.StartsWith("ISO8859-")) {
        long n = 0;
        if (declared.Mid(8).ToLong(&n) && ((n >= 1 && n <= 10) || (n >= 13 && n <= 15)))
            name = wxString::Format("ISO-8859-%ld", n);
    } else if (declared == "KOI8-R" || declared == "KOI8-U") {
        name = declared;
    } else if (declared.length() >= 4 && declared.Mid(declared.length() - 4, 3) == "125") {
        const wxUniChar last = declared.Last();
        const int d = last >= '0' && last <= '7' ? static_cast<int>(last.GetValue() - '0') : 0;
        name = wxString::Format("windows-125%d", d);
    }
    if (!name.empty()) {
        auto converter = std::make_unique<wxCSConv>(name);
        if (converter->IsOk())
            return converter;
    }
    return std::make_unique<wxMBConvUTF8>();
}

}  // namespace

wxString DescribeDictionary(const wxString& name)
{
    if (const wxLanguageInfo* info = wxLocale::FindLanguageInfo(name))
        return info->Description;
    return name;
}

SpellingInterface::SpellingInterface(Screenplay* screenplay, const wxString& language)
    : m_screenplay(screenplay), m_language(language)
{
    AppLog(wxString::Format("Creating spelling interface (%p)", static_cast<void*>(this)));
}

SpellingInterface::~SpellingInterface()
{
    AppLog(wxString::Format("Destroying spelling interface (%p)", static_cast<void*>(this)));
}

bool SpellingInterface::ChangeDictionary(const wxString& language)
{
    // The language in use changes only with its dictionary: a language
    // whose files are missing leaves the old one (and its filter) in place.
    wxString aff;
    wxString dic;
    if (!FindDictionaryFiles(language, aff, dic))
        return false;
    // Reading a large dictionary takes a moment: the main window's
    // navigator status line says so until it is read, also when it fails.
    struct LoadingNotice {
        Screenplay* screenplay;
        explicit LoadingNotice(Screenplay* s) : screenplay(s) { Publish(ScriptChange::Kind::DictionaryLoading); }
        ~LoadingNotice() { Publish(ScriptChange::Kind::DictionaryLoaded); }
        void Publish(ScriptChange::Kind kind) const
        {
            if (screenplay != nullptr)
                screenplay->changes.Publish(ScriptChange::Of(kind));
        }
    } notice(m_screenplay);
    AppLog(wxString::Format("Setting dictionary to %s", language));
    std::unique_ptr<Hunspell> hunspell;
    try {
        hunspell = std::make_unique<Hunspell>(aff.utf8_string().c_str(), dic.utf8_string().c_str());
    } catch (const std::bad_alloc&) {
        // The old dictionary, if any, stays in use.
        AppLog("Unable to load dictionary");
        return false;
    }
    m_language = language;
    m_hunspell = std::move(hunspell);
    m_converter = MakeConverter(wxString::FromUTF8(m_hunspell->get_dict_encoding()));
    if (m_screenplay != nullptr) {
        m_screenplay->language = language;
        m_screenplay->RecheckSpelling(false);
    }
    wxArrayString& global = GetGlobalDictionary();
    for (const wxString& word : wxArrayString(global))
        AddWord(word, global);
    if (m_screenplay != nullptr) {
        wxArrayString& words = m_screenplay->user_dictionary;
        for (const wxString& word : wxArrayString(words))
            AddWord(word, words);
    }
    return true;
}

bool SpellingInterface::LoadIfNeeded()
{
    return m_hunspell != nullptr || ChangeDictionary(m_language);
}

bool SpellingInterface::EncodeWord(const wxString& word, std::string& out) const
{
    if (m_converter == nullptr || word.length() > kMaxWordLength)
        return false;
    wxString text(word);
    text.Replace(wxString(wxUniChar(0x2019)), "'");
    const wxCharBuffer bytes = text.mb_str(*m_converter);
    if (bytes.length() == 0 && !text.empty())
        return false;
    out.assign(bytes.data(), bytes.length());
    return true;
}

wxString SpellingInterface::DecodeWord(const std::string& bytes) const
{
    return wxString(bytes.c_str(), *m_converter);
}

bool SpellingInterface::CheckWord(const wxString& word)
{
    LoadIfNeeded();
    if (m_screenplay != nullptr) {
        const Screenplay& s = *m_screenplay;
        if (ListHolds(s.scene_intros, word) || ListHolds(s.scene_intros, word + ".") ||
            ListHolds(s.scene_times, word) || ListHolds(s.extensions, word))
            return true;
    }
    std::string bytes;
    if (m_hunspell != nullptr && EncodeWord(word, bytes) && m_hunspell->spell(bytes))
        return true;
    if (m_screenplay != nullptr && ListHolds(m_screenplay->user_dictionary, word))
        return true;
    if (ListHolds(GetGlobalDictionary(), word))
        return true;
    return m_screenplay != nullptr && ListHolds(m_screenplay->ignored, word);
}

bool SpellingInterface::AddWord(const wxString& word, wxArrayString& list)
{
    LoadIfNeeded();
    if (list.Index(word, true) == wxNOT_FOUND)
        list.Add(word);
    std::string bytes;
    if (m_hunspell == nullptr || !EncodeWord(word, bytes))
        return false;
    m_hunspell->add(bytes);
    return true;
}

void SpellingInterface::RemoveWordForRun(const wxString& word)
{
    std::string bytes;
    if (m_hunspell != nullptr && EncodeWord(word, bytes))
        m_hunspell->remove(bytes);
}

// English dictionaries suggest a slur for some misspellings; it is never
// offered, while the ordinary word that begins with it still is.
void SpellingInterface::FilterSuggestions(wxArrayString& suggestions) const
{
    if (!m_language.StartsWith("en_"))
        return;
    static const wxString blocked("nigga");
    static const wxString allowed("niggard");
    const auto lowered = [](const wxString& text, size_t count) {
        wxString out;
        for (size_t i = 0; i < count && i < text.length(); ++i)
            out << static_cast<wxChar>(wxTolower(text[i]));
        return out;
    };
    for (size_t i = suggestions.size(); i-- > 0;) {
        const wxString& suggestion = suggestions[i];
        if (suggestion.length() >= blocked.length() && lowered(suggestion, blocked.length()) == blocked &&
            lowered(suggestion, allowed.length()) != allowed)
            suggestions.RemoveAt(i);
    }
}

wxArrayString SpellingInterface::GetSuggestions(const wxString& word)
{
    wxArrayString suggestions;
    LoadIfNeeded();
    std::string bytes;
    if (m_hunspell == nullptr || !EncodeWord(word, bytes))
        return suggestions;
    const bool smart_quotes = GetPrefs().GetBool("Smart quotes");
    for (const std::string& suggestion : m_hunspell->suggest(bytes)) {
        wxString text = DecodeWord(suggestion);
        if (!smart_quotes)
            text.Replace(wxString(wxUniChar(0x2019)), "'");
        suggestions.Add(text);
    }
    FilterSuggestions(suggestions);
    return suggestions;
}

namespace {

bool IsApostrophe(wxUniChar c)
{
    return c == '\'' || c == wxUniChar(0x2019);
}

// The end (one past the last character) of the word that starts at first.
int32_t WordEnd(const wxString& text, int32_t first)
{
    const auto length = static_cast<int32_t>(text.length());
    int32_t i = first;
    while (i < length) {
        const wxUniChar c = text[static_cast<size_t>(i)];
        const bool letter_follows = i + 1 < length && IsLetter(text[static_cast<size_t>(i) + 1]);
        if (!IsLetter(c) && !(IsApostrophe(c) && letter_follows))
            break;
        ++i;
    }
    return i;
}

}  // namespace

bool SpellingInterface::FindNextMisspelling(const ScriptRange& range, const ScriptPosition& start,
                                            ScriptRange& found)
{
    LoadIfNeeded();
    if (!range.start.IsValid() || !range.end.IsValid() || !start.IsValid() || range.IsEmpty())
        return false;
    for (Paragraph* p = start.paragraph; p != nullptr; p = p->GetNext()) {
        // A word stops the search where it ends past the range's end: in
        // the range's last paragraph past its offset, and anywhere in a
        // paragraph after the range.
        const int32_t limit = p == range.end.paragraph                   ? range.end.offset
                              : range.end.IsBefore(ScriptPosition(p, 0)) ? -1
                                                                         : INT32_MAX;
        int32_t first = 0;
        int32_t end = 0;
        const bool caps = p->style->HasEffect(kEffectAllCaps);
        const int32_t from = p == start.paragraph ? start.offset : 0;
        if (FindMisspelledWord(p->GetText(), caps, from, limit, first, end)) {
            found = ScriptRange(ScriptPosition(p, first), ScriptPosition(p, end - 1));
            return true;
        }
        if (limit != INT32_MAX)
            return false;
    }
    return false;
}

bool SpellingInterface::FindMisspelledWord(const wxString& text, bool all_caps, int32_t from, int32_t limit,
                                           int32_t& first, int32_t& end)
{
    LoadIfNeeded();
    const auto length = static_cast<int32_t>(text.length());
    int32_t i = std::max(from, 0);
    while (i < length) {
        if (!IsLetter(text[static_cast<size_t>(i)])) {
            ++i;
            continue;
        }
        const int32_t start = i;
        i = WordEnd(text, start);
        if (i > limit)
            return false;
        wxString word = text.Mid(static_cast<size_t>(start), static_cast<size_t>(i - start));
        if (all_caps)
            word = UpperCase(word);
        if (!CheckWord(word)) {
            first = start;
            end = i;
            return true;
        }
    }
    return false;
}

void ClearMisspellings(Paragraph* paragraph, int32_t offset)
{
    if (paragraph == nullptr)
        return;
    if (!paragraph->Extras().misspellings.empty()) {
        std::erase_if(paragraph->EditExtras().misspellings,
                      [offset](const ParagraphRange& range) { return range.last >= offset; });
        paragraph->TrimExtras();
    }
    paragraph->spelling_checked = false;
}

void ClearMisspellingsInRange(const ScriptRange& range)
{
    for (Paragraph* p = range.start.paragraph; p != nullptr; p = p->GetNext()) {
        ClearMisspellings(p, 0);
        if (p == range.end.paragraph)
            break;
    }
}

void RemoveMisspellingAt(const ScriptPosition& position)
{
    if (position.paragraph == nullptr)
        return;
    const int32_t at = position.offset;
    if (position.paragraph->Extras().misspellings.empty())
        return;
    std::erase_if(position.paragraph->EditExtras().misspellings,
                  [at](const ParagraphRange& range) { return range.first <= at && at <= range.last; });
    position.paragraph->TrimExtras();
}

wxString GetGlobalDictionaryPath()
{
    return wxFileName(GetUserDataPath(wxString()), "global.dict").GetFullPath();
}

wxArrayString& GetGlobalDictionary()
{
    static wxArrayString words;
    static bool read = false;
    if (!read) {
        read = true;
        ReadGlobalDictionary(words);
    }
    return words;
}

// Every line is a word as it stands, empty lines too; the encoding comes
// from a byte-order mark, else UTF-8 when the text is valid UTF-8, else
// Windows-1252, the 8-bit code page such files were written in.
void ReadGlobalDictionary(wxArrayString& words)
{
    const wxString path = GetGlobalDictionaryPath();
    if (!wxFileName::FileExists(path))
        return;
    wxLogNull quiet;  // an unreadable file leaves the list as it is
    wxTextFile file;
    if (!file.Open(path, wxConvAuto(wxFONTENCODING_CP1252)))
        return;
    words.Clear();
    for (size_t n = 0; n < file.GetLineCount(); ++n)
        words.Add(file[n]);
}

bool WriteGlobalDictionary()
{
    const wxString path = GetGlobalDictionaryPath();
    bool written = false;
    {
        // The failure is reported below, not by the toolkit's log window.
        wxLogNull quiet;
        wxFileName::Mkdir(wxFileName(path).GetPath(), 0700, wxPATH_MKDIR_FULL);
        wxString text;
        for (const wxString& word : GetGlobalDictionary())
            text << word << "\r\n";
        wxTempFile file;
        written = file.Open(path) && file.Write(text, wxConvUTF8) && file.Commit();
    }
    if (!written) {
        AppLog("WriteGlobalDictionary(): Unable to open: " + path);
        return false;
    }
    return true;
}

int FindMisspellingAt(const ScriptPosition& position)
{
    if (!position.IsValid())
        return -1;
    const ParagraphRangeArray& ranges = position.paragraph->Extras().misspellings;
    for (size_t i = 0; i < ranges.size(); ++i) {
        if (position.offset >= ranges[i].first && position.offset <= ranges[i].last)
            return static_cast<int>(i);
    }
    return -1;
}

wxString GetMisspelledWordAt(const ScriptPosition& position)
{
    const int index = FindMisspellingAt(position);
    if (index < 0)
        return wxString();
    const ParagraphRange& range = position.paragraph->Extras().misspellings[static_cast<size_t>(index)];
    return position.paragraph->GetText().Mid(range.first, range.last - range.first + 1);
}
