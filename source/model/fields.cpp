#include "model/fields.h"

#include "foundation/charclass.h"
#include "model/pageinfo.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/scriptlayout.h"

#include <wx/datetime.h>

#include <algorithm>
#include <vector>

int TakeZeroPadding(const wxString& text, size_t position)
{
    if (position == 0 || position + 1 >= text.length() || text[position] != '0')
        return 0;
    const wxUniChar digit = text[position + 1];
    return digit >= '1' && digit <= '9' ? static_cast<int>(digit.GetValue() - '0') : 0;
}

namespace {

// Documents from before this format version may carry a field's zero fill
// after its closing brace.
constexpr int kZeroFillInsideVersion = 41;

// One expansion of one text.
class FieldExpander {
public:
    FieldExpander(const Screenplay& script, const PageInfo& page, const wxString& label,
                  const PageInfo* previous, const wxDateTime* now)
        : m_script(script), m_page(page), m_label(label), m_previous(previous)
    {
        if (now != nullptr)
            m_now = *now;
    }

    wxString Expand(const wxString& text);

private:
    const Screenplay& m_script;
    const PageInfo& m_page;
    const wxString& m_label;
    const PageInfo* m_previous;
    // The date of date fields, read from the clock when a field first asks:
    // most texts hold none, and reading the clock and time zone costs more
    // than expanding a page number.
    mutable wxDateTime m_now;
    // Style indices that earlier element fields of this text found.
    std::vector<int32_t> m_found;
    // The text being edited and the index just past the field's "}".
    wxString m_text;
    size_t m_after_field = 0;

    const wxDateTime& Now() const
    {
        if (!m_now.IsValid())
            m_now = wxDateTime::Now();
        return m_now;
    }
    wxString ShortDate() const { return Now().Format(wxS("%x")); }
    wxString RevisionName(uint32_t level) const { return m_script.GetRevisionName(level); }
    uint32_t CurrentLevel() const;
    bool ReplaceShorthand(size_t& i);
    bool Resolve(const wxString& field_name, wxString& value);
    bool ResolveNamed(const wxString& name, wxString& value) const;
    bool ResolveElement(const wxString& name, wxString& value);
    bool ResolveDate(const wxString& name, wxString& value) const;
    int32_t FindElementStyle(const wxString& element) const;
    int32_t ElementOf(const Paragraph* p) const;
    wxString ElementValue(const Paragraph* p, bool number, long max_length) const;
};

uint32_t FieldExpander::CurrentLevel() const
{
    const uint32_t document = m_script.document_revision >= 0
                                  ? static_cast<uint32_t>(m_script.document_revision)
                                  : m_script.revision;
    return std::max(m_page.revision, document);
}

// Replaces the shorthand at i, if there is one, and moves i past its value.
bool FieldExpander::ReplaceShorthand(size_t& i)
{
    const wxUniChar ch = m_text[i];
    wxString value;
    size_t length = 1;
    if (ch == '@') {
        value = ShortDate();
    } else if (ch == '*' && i + 1 < m_text.length() && m_text[i + 1] == '*') {
        const uint32_t level = CurrentLevel();
        value = level != 0 ? RevisionName(level) : wxString();
        length = 2;
    } else if (ch == '*') {
        value = m_page.revision != 0 ? RevisionName(m_page.revision) : wxString();
    } else if (ch == '#') {
        value = m_label;
    } else {
        return false;
    }
    m_text.replace(i, length, value);
    i += value.length();
    return true;
}

wxString FieldExpander::Expand(const wxString& text)
{
    m_text = text;
    bool in_field = false;
    size_t field_start = 0;
    wxString name;
    size_t i = 0;
    while (i < m_text.length()) {
        const wxUniChar ch = m_text[i];
        if (ch == '\\' && i + 1 < m_text.length()) {
            // The next character is taken literally, and never named.
            m_text.erase(i, 1);
            ++i;
            continue;
        }
        if (!in_field) {
            if (ch == '{') {
                in_field = true;
                field_start = i;
                name.clear();
                ++i;
            } else if (!ReplaceShorthand(i)) {
                ++i;
            }
            continue;
        }
        if (ch != '}') {
            name += ch;
            ++i;
            continue;
        }
        in_field = false;
        m_after_field = i + 1;
        wxString value;
        if (Resolve(name, value)) {
            m_text.replace(field_start, m_after_field - field_start, value);
            i = field_start + value.length();
        } else {
            ++i;
        }
    }
    return m_text;
}

bool FieldExpander::Resolve(const wxString& field_name, wxString& value)
{
    wxString name = field_name;
    wxString suffix;
    const int question = name.Find('?');
    if (question != wxNOT_FOUND) {
        suffix = name.Mid(static_cast<size_t>(question) + 1);
        name.Truncate(static_cast<size_t>(question));
    }
    name = LowerCase(name);
    if (!ResolveNamed(name, value) && !ResolveElement(name, value) && !ResolveDate(name, value))
        return false;
    value.Replace(wxS("\n\n"), wxS(" "));
    value.Replace(wxS("\n"), wxS(" "));
    if (!value.empty() && !suffix.empty())
        value += suffix;
    return true;
}

bool FieldExpander::ResolveNamed(const wxString& name, wxString& value) const
{
    static const struct {
        const char* name;
        const char* bookmark;
    } kTitleFields[] = {
        {"title", "Title"},   {"subtitle", "Subtitle"},   {"author", "Author"},
        {"writtenby", "Author"}, {"contact", "Contact"}, {"copyright", "Copyright"},
        {"draft", "Draft"},
    };
    for (const auto& field : kTitleFields) {
        if (name == field.name) {
            value = m_script.GetTitlePageField(field.bookmark);
            return true;
        }
    }
    if (name == wxS("date")) {
        value = ShortDate();
    } else if (name == wxS("filename")) {
        value = m_script.GetDocumentName();
    } else if (name == wxS("page")) {
        value = m_label;
    } else if (name == wxS("pages")) {
        value = wxString::Format("%d", m_script.navigator_pagetotal);
    } else if (name == wxS("pagecolor")) {
        value = m_page.revision != 0 ? RevisionName(m_page.revision) : wxString();
    } else if (name == wxS("pagerev") || name == wxS("pagerevision")) {
        value = RevisionName(m_page.revision);
    } else if (name == wxS("revision")) {
        const uint32_t level = CurrentLevel();
        value = level != 0 ? RevisionName(level) : wxString();
    } else {
        return false;
    }
    return true;
}

int32_t FieldExpander::FindElementStyle(const wxString& element) const
{
    const ScriptStyleArray& styles = m_script.styles;
    for (size_t i = 0; i < styles.size(); ++i) {
        if (LowerCase(styles[i]->name) == element)
            return static_cast<int32_t>(i);
    }
    for (size_t i = 0; i < styles.size(); ++i) {
        if (LowerCase(styles[i]->name).StartsWith(element))
            return static_cast<int32_t>(i);
    }
    return -1;
}

int32_t FieldExpander::ElementOf(const Paragraph* p) const
{
    return m_script.GetStyleIndex(p->style->GetBaseStyle());
}

wxString FieldExpander::ElementValue(const Paragraph* p, bool number, long max_length) const
{
    if (number)
        return p->Extras().number_label;
    wxString text = p->GetText();
    if (p->style->HasEffect(kEffectAllCaps))
        text = UpperCase(text);
    if (max_length > 3 && static_cast<size_t>(max_length) < text.length())
        text = text.Left(static_cast<size_t>(max_length - 3)) + wxS("...");
    return text;
}

bool FieldExpander::ResolveElement(const wxString& field_name, wxString& value)
{
    wxString element = field_name;
    long max_length = 0;
    int zero_fill = 0;
    const int quote_less = element.Find(wxS("\"<"));
    const bool text_field =
        (element.length() >= 2 && element[0] == '"' && element.Last() == '"') ||
        quote_less != wxNOT_FOUND;
    if (text_field) {
        if (quote_less != wxNOT_FOUND) {
            element.Mid(static_cast<size_t>(quote_less) + 2).ToLong(&max_length);
            element.Truncate(static_cast<size_t>(quote_less) + 1);
        }
        element = element.Mid(1, element.length() >= 2 ? element.length() - 2 : 0);
    } else {
        const int colon = element.Find(wxS(":0"));
        if (colon > 0) {
            zero_fill = TakeZeroPadding(element, static_cast<size_t>(colon) + 1);
            element.erase(static_cast<size_t>(colon), 3);
        }
    }
    const int32_t style_index = FindElementStyle(element);
    if (style_index <= 0)
        return false;
    const ScriptStyle& style = *m_script.styles[static_cast<size_t>(style_index)];
    const bool number = !text_field;

    bool from_previous = false;
    if (number && m_page.pagenumber > 1 && m_previous != nullptr &&
        static_cast<size_t>(style_index) < m_previous->element_numbers.size()) {
        value = m_previous->element_numbers.Label(static_cast<size_t>(style_index));
        from_previous = true;
    }
    bool set = from_previous;
    const Paragraph* stop = m_page.start.paragraph;
    for (; stop != nullptr; stop = stop->GetNext()) {
        const int32_t index = ElementOf(stop);
        if (number && index == static_cast<int32_t>(style.number_reset_after)) {
            value = style.number_start;
            set = true;
            from_previous = false;
        }
        if (index == style_index ||
            std::find(m_found.begin(), m_found.end(), index) == m_found.end())
            break;
    }
    if (value.empty() || !set) {
        value.clear();
        const Paragraph* p = stop;
        while (p != nullptr && ElementOf(p) != style_index)
            p = p->GetNext();
        if (p != nullptr) {
            value = ElementValue(p, number, max_length);
            const int version = m_script.GetFormatVersion();
            if (zero_fill == 0 && version < kZeroFillInsideVersion) {
                zero_fill = TakeZeroPadding(m_text, m_after_field);
                if (zero_fill > 0)
                    m_after_field += 2;
            }
            m_found.push_back(style_index);
        }
    } else if (from_previous && stop != nullptr && ElementOf(stop) == style_index) {
        value = ElementValue(stop, number, max_length);
    }
    if (zero_fill > 0)
        value = Screenplay::PadNumberLabel(value, zero_fill);
    return true;
}

bool FieldExpander::ResolveDate(const wxString& name, wxString& value) const
{
    const wxDateTime& now = Now();
    const int year = now.GetYear();
    const int month = static_cast<int>(now.GetMonth()) + 1;
    const int day = now.GetDay();
    const wxString two_digit_year = wxString::Format("%02d", year).Right(2);
    const std::pair<const wchar_t*, wxString> patterns[] = {
        {L"yyyy", wxString::Format("%04d", year)},
        {L"yy", two_digit_year},
        {L"mmm", now.Format(wxS("%b"))},
        {L"mm", wxString::Format("%02d", month)},
        {L"m", wxString::Format("%d", month)},
        {L"dd", wxString::Format("%02d", day)},
        {L"d", wxString::Format("%d", day)},
    };
    wxString result = name;
    size_t replaced = 0;
    for (const auto& [pattern, text] : patterns)
        replaced += result.Replace(pattern, text, true);
    if (replaced == 0)
        return false;
    value = result;
    return true;
}

}  // namespace

wxString ScriptLayout::ExpandFields(const wxString& text, const PageInfo& page,
                                    const wxString& label, const PageInfo* previous_page,
                                    const wxDateTime* now) const
{
    FieldExpander expander(m_script, page, label, previous_page, now);
    return expander.Expand(text);
}
