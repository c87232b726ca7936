#include "interchange/fountainimport.h"

#include "foundation/textutil.h"
#include "model/fountaintext.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/selection.h"
#include "model/spellthread.h"

#include <algorithm>
#include <vector>

EmphasisPattern::EmphasisPattern(const wxString& marker, const wxString& first_excluded,
                                 const wxString& middle_excluded, const wxString& last_excluded)
    : m_marker(marker),
      m_first_excluded(first_excluded),
      m_middle_excluded(middle_excluded),
      m_last_excluded(last_excluded)
{
}

// A match at p: the marker, a first character c, then a body that holds
// no middle-excluded character before its first middle-excluded one and
// no last-excluded character from there on, then the marker. Bodies are
// closed under prefixes, so the longest match ends at the last marker
// within the longest valid body; tables of the next excluded characters
// and of the last marker make each start a constant-time test.
wxString EmphasisPattern::RemoveAll(const wxString& text) const
{
    const size_t n = text.length();
    const size_t m = m_marker.length();
    if (n < 2 * m + 1)
        return text;
    std::vector<size_t> next_middle(n + 1, n);
    std::vector<size_t> next_last(n + 1, n);
    for (size_t i = n; i-- > 0;) {
        next_middle[i] = m_middle_excluded.Find(text[i]) != wxNOT_FOUND ? i : next_middle[i + 1];
        next_last[i] = m_last_excluded.Find(text[i]) != wxNOT_FOUND ? i : next_last[i + 1];
    }
    // last_marker[i]: one past the start of the last marker that starts at
    // or before i (0 for none).
    std::vector<size_t> last_marker(n + 1, 0);
    for (size_t i = 0; i <= n; ++i) {
        const bool here = i + m <= n && text.compare(i, m, m_marker) == 0;
        last_marker[i] = here ? i + 1 : (i > 0 ? last_marker[i - 1] : 0);
    }
    wxString out;
    size_t copied = 0;
    size_t p = 0;
    while (p + 2 * m < n) {
        const size_t c = p + m;
        if (text.compare(p, m, m_marker) != 0 || m_first_excluded.Find(text[c]) != wxNOT_FOUND) {
            ++p;
            continue;
        }
        const size_t body = c + 1;
        const size_t first_middle = next_middle[body];
        const size_t limit = first_middle == n ? n : next_last[first_middle];
        const size_t end_marker = last_marker[std::min(limit, n - m)];
        if (end_marker == 0 || end_marker - 1 < body) {
            ++p;
            continue;
        }
        const size_t e = end_marker - 1;
        out << text.substr(copied, p - copied) << text.substr(c, e - c);
        copied = p = e + m;
    }
    out << text.substr(copied);
    return out;
}

FountainImporter::FountainImporter(Screenplay& screenplay, const wxString& file_name)
    : FormattedTextImporter(screenplay, file_name),
      m_bold("**", " \\", "\\*", " \\"),
      m_italic("*", " \\", "\\*", " \\"),
      m_underline("_", " _\\", "_", " _\\")
{
}

bool FountainImporter::Import()
{
    if (!ReadLines())
        return false;
    return ImportLines();
}

bool FountainImporter::ReadLines()
{
    return ReadImportLines(m_lines);
}

bool FountainImporter::ImportLines()
{
    ReadTitlePage();
    m_screenplay->root->style = *m_screenplay->styles[kNormalText];
    Selection selection(m_screenplay);
    // Unless a note may run across lines or a line holds a line end, the
    // file's lines are the lines that joining and splitting them again
    // would give, and are taken as they are.
    if (std::any_of(m_lines.begin(), m_lines.end(), MaySpanLines)) {
        wxString text;
        for (const wxString& line : m_lines)
            text << line << '\n';
        selection.SetFromFountainString(text);
    } else {
        std::vector<wxString> lines(m_lines.size());
        for (size_t i = 0; i < m_lines.size(); ++i)
            lines[i].swap(m_lines[i]);
        selection.SetFromFountainLines(lines);
    }
    m_lines.clear();
    Paragraph* const original = m_screenplay->root;
    PasteAtScriptStart(*m_screenplay, selection);
    // The new document's own empty paragraph is left behind the script:
    // the writer's next paragraph would follow it and take its element.
    if (original != m_screenplay->root && original->GetNext() == nullptr && original->GetLength() == 0) {
        delete original;
        if (m_screenplay->spelling_thread != nullptr)
            m_screenplay->spelling_thread->MarkDirty(m_screenplay->root, false);
    }
    return true;
}

void FountainImporter::ReadTitlePage()
{
    m_known_key_read = false;
    m_blank_line_passed = false;
    // Consumed lines are counted off the front and removed once at the end,
    // so a title page of very many lines costs no more than reading them.
    m_title_end = 0;
    while (m_title_end < m_lines.size()) {
        const wxString& first = m_lines[m_title_end];
        if (first.Contains(":")) {
            // A line that is no entry ends the title page.
            if (!ReadTitlePageEntry())
                break;
            continue;
        }
        if (first.empty() && m_title_end + 1 < m_lines.size() && m_lines[m_title_end + 1].Contains(":")) {
            ++m_title_end;
            m_blank_line_passed = true;
            continue;
        }
        break;
    }
    if (m_title_end > 0)
        m_lines.RemoveAt(0, m_title_end);
    m_title_end = 0;
    // Only what the file holds: the placeholder texts of a new document's
    // title page would read as the writer's own.
    m_screenplay->SetTitlePageFields({
        {"Title", m_title}, {"Credit", m_credit}, {"Author", m_author}, {"Source", m_source},
        {"Copyright", m_copyright}, {"Draft", m_draft_date}, {"Contact", m_contact}, {"Notes", m_notes},
    });
}

bool FountainImporter::ReadTitlePageEntry()
{
    if (m_title_end >= m_lines.size())
        return false;
    const wxString& first = m_lines[m_title_end];
    const int colon = first.Find(':');
    if (colon == wxNOT_FOUND || colon == 0)
        return false;
    const wxString key = first.Left(static_cast<size_t>(colon));
    const std::pair<const char*, wxString*> names[] = {
        {"Title", &m_title},   {"Credit", &m_credit},           {"Author", &m_author},
        {"Authors", &m_author}, {"Source", &m_source},          {"Draft date", &m_draft_date},
        {"Contact", &m_contact}, {"Copyright", &m_copyright},     {"Notes", &m_notes},
    };
    wxString* target = nullptr;
    for (const auto& [name, value] : names) {
        if (CompareText(key, name, false) == 0)
            target = value;
    }
    if (target == nullptr && (!m_known_key_read || m_blank_line_passed))
        return false;
    wxString value = first.Mid(static_cast<size_t>(colon) + 1).Trim(false);
    size_t next = m_title_end + 1;
    while (next < m_lines.size() && (m_lines[next].StartsWith("\t") || m_lines[next].StartsWith("   "))) {
        if (!value.empty())
            value << '\n';
        value << wxString(m_lines[next]).Trim(false);
        ++next;
    }
    // Emphasis never spans a line break: each line of a value loses its
    // own markers, so the markers of neighbouring lines never pair up.
    wxArrayString lines = wxSplit(value, '\n', '\0');
    for (wxString& line : lines)
        line = m_underline.RemoveAll(m_italic.RemoveAll(m_bold.RemoveAll(line)));
    value = wxJoin(lines, '\n', '\0');
    if (target != nullptr) {
        *target = value;
        m_known_key_read = true;
    }
    m_blank_line_passed = false;
    m_title_end = next;
    return true;
}
