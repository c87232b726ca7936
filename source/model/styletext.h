// StyleText: a text attribute of a style (its name, base, face, link, tag,
// number format, ...). Styles are copied into every paragraph, run and
// laid-out cell while their texts are few and mostly empty, so the text is
// held once and shared by its copies: a copy is one pointer and a count,
// an empty text no storage at all. The text never changes in place;
// assigning a new one replaces it.
//
// It reads as a const wxString: it converts to one implicitly and answers
// the wxString questions callers ask of style attributes.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <string>
#include <utility>

class StyleText {
public:
    StyleText() noexcept = default;
    StyleText(const wxString& text) { Set(text); }
    StyleText(const char* text) { Set(wxString(text)); }
    StyleText(const wchar_t* text) { Set(wxString(text)); }
    StyleText(const StyleText& other) noexcept : m_data(other.m_data) { Retain(); }
    StyleText(StyleText&& other) noexcept : m_data(std::exchange(other.m_data, nullptr)) {}
    ~StyleText() { Release(); }

    StyleText& operator=(const StyleText& other) noexcept
    {
        if (m_data != other.m_data) {
            other.Retain();
            Release();
            m_data = other.m_data;
        }
        return *this;
    }
    StyleText& operator=(StyleText&& other) noexcept
    {
        if (this != &other) {
            Release();
            m_data = std::exchange(other.m_data, nullptr);
        }
        return *this;
    }
    StyleText& operator=(const wxString& text)
    {
        // Made before the old text goes: text may be this one's own.
        Data* fresh = Make(text);
        Release();
        m_data = fresh;
        return *this;
    }
    StyleText& operator=(const char* text) { return *this = wxString(text); }
    StyleText& operator=(const wchar_t* text) { return *this = wxString(text); }

    const wxString& str() const { return m_data != nullptr ? m_data->text : EmptyText(); }
    operator const wxString&() const { return str(); }

    bool empty() const { return m_data == nullptr; }
    bool IsEmpty() const { return m_data == nullptr; }
    size_t length() const { return str().length(); }
    size_t Length() const { return str().length(); }
    size_t size() const { return str().length(); }
    void clear() { Release(); }
    void Clear() { Release(); }
    void Empty() { Release(); }

    wxUniChar operator[](size_t index) const { return str()[index]; }
    wxUniChar GetChar(size_t index) const { return str().GetChar(index); }
    wxString Lower() const { return str().Lower(); }
    wxString Upper() const { return str().Upper(); }
    wxString Mid(size_t first, size_t count = wxString::npos) const { return str().Mid(first, count); }
    wxString Left(size_t count) const { return str().Left(count); }
    wxString Right(size_t count) const { return str().Right(count); }
    wxString Trim(bool from_right = true) const { return wxString(str()).Trim(from_right); }
    int Cmp(const wxString& other) const { return str().Cmp(other); }
    int CmpNoCase(const wxString& other) const { return str().CmpNoCase(other); }
    bool IsSameAs(const wxString& other, bool case_sensitive = true) const
    {
        return str().IsSameAs(other, case_sensitive);
    }
    bool StartsWith(const wxString& prefix, wxString* rest = nullptr) const
    {
        return str().StartsWith(prefix, rest);
    }
    bool EndsWith(const wxString& suffix, wxString* rest = nullptr) const
    {
        return str().EndsWith(suffix, rest);
    }
    bool Contains(const wxString& part) const { return str().Contains(part); }
    int Find(const wxString& part) const { return str().Find(part); }
    int Find(wxUniChar c, bool from_end = false) const { return str().Find(c, from_end); }
    size_t find(const wxString& part, size_t from = 0) const { return str().find(part, from); }
    wxString BeforeFirst(wxUniChar c) const { return str().BeforeFirst(c); }
    wxString AfterFirst(wxUniChar c) const { return str().AfterFirst(c); }
    bool ToLong(long* value, int base = 10) const { return str().ToLong(value, base); }
    bool ToDouble(double* value) const { return str().ToDouble(value); }
    wxCStrData c_str() const { return str().c_str(); }
    const wchar_t* wc_str() const { return str().wc_str(); }
    const wxScopedCharBuffer utf8_str() const { return str().utf8_str(); }
    const wxScopedCharBuffer ToUTF8() const { return str().ToUTF8(); }
    std::string ToStdString() const { return str().ToStdString(); }
    std::wstring ToStdWstring() const { return str().ToStdWstring(); }

    friend bool operator==(const StyleText& a, const StyleText& b)
    {
        return a.m_data == b.m_data || a.str() == b.str();
    }
    friend bool operator==(const StyleText& a, const wxString& b) { return a.str() == b; }
    friend bool operator==(const wxString& a, const StyleText& b) { return a == b.str(); }
    friend bool operator==(const StyleText& a, const char* b) { return a.str() == b; }
    friend bool operator==(const StyleText& a, const wchar_t* b) { return a.str() == b; }
    friend bool operator!=(const StyleText& a, const StyleText& b) { return !(a == b); }
    friend bool operator!=(const StyleText& a, const wxString& b) { return !(a == b); }
    friend bool operator!=(const wxString& a, const StyleText& b) { return !(a == b); }
    friend bool operator!=(const StyleText& a, const char* b) { return !(a == b); }
    friend bool operator!=(const StyleText& a, const wchar_t* b) { return !(a == b); }
    friend bool operator<(const StyleText& a, const StyleText& b) { return a.str() < b.str(); }

    friend wxString operator+(const StyleText& a, const wxString& b) { return a.str() + b; }
    friend wxString operator+(const wxString& a, const StyleText& b) { return a + b.str(); }
    friend wxString operator+(const StyleText& a, const char* b) { return a.str() + b; }
    friend wxString operator+(const char* a, const StyleText& b) { return a + b.str(); }
    friend wxString operator+(const StyleText& a, const wchar_t* b) { return a.str() + b; }
    friend wxString operator+(const wchar_t* a, const StyleText& b) { return a + b.str(); }
    friend wxString operator+(const StyleText& a, wxUniChar b) { return a.str() + b; }

private:
    struct Data {
        explicit Data(const wxString& t) : text(t) {}
        // A plain count: the model, its styles included, is only ever used
        // on the thread that runs the toolkit, and every cell and run copy
        // would otherwise pay a locked instruction per text.
        int refs = 1;
        wxString text;
    };

    static const wxString& EmptyText()
    {
        static const wxString empty;
        return empty;
    }
    static Data* Make(const wxString& text) { return text.empty() ? nullptr : new Data(text); }
    void Set(const wxString& text) { m_data = Make(text); }
    void Retain() const
    {
        if (m_data != nullptr)
            ++m_data->refs;
    }
    // Small enough to inline everywhere a style is copied or destroyed; the
    // rare last release frees the text out of line.
    void Release() noexcept
    {
        if (m_data != nullptr && --m_data->refs == 0)
            Free(m_data);
        m_data = nullptr;
    }
    [[gnu::noinline]] static void Free(Data* data) noexcept { delete data; }

    Data* m_data = nullptr;
};

// wxString's Format and logging take a style text as its wxString.
#if wxUSE_UNICODE_WCHAR
template <>
struct wxArgNormalizerWchar<const StyleText&> : public wxArgNormalizerWchar<const wxString&> {
    wxArgNormalizerWchar(const StyleText& s, const wxFormatString* fmt, unsigned index)
        : wxArgNormalizerWchar<const wxString&>(s.str(), fmt, index)
    {
    }
};
template <>
struct wxArgNormalizerWchar<StyleText> : public wxArgNormalizerWchar<const StyleText&> {
    wxArgNormalizerWchar(const StyleText& s, const wxFormatString* fmt, unsigned index)
        : wxArgNormalizerWchar<const StyleText&>(s, fmt, index)
    {
    }
};
#endif
