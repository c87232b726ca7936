// RunText: the characters of one text run, and TextSpan, a view of some of
// them without a copy.
//
// A script holds its text in thousands of runs of a few dozen characters,
// nearly all of them below U+0100. A run therefore keeps one pointer to a
// block that counts its characters and stores them one byte each (their
// code points, Latin-1) until the first character above U+00FF enters the
// run; from then on the block stores four bytes a character, as wxString
// does on this platform. Either way an offset counts code points, so
// offsets into a run mean what they mean in a wxString of its text. An
// empty run holds no block.
//
// Nothing converts a run to a wxString behind the caller's back: ToString,
// Mid and AppendTo copy, and say so.
#pragma once

#include <wx/string.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

static_assert(sizeof(wxStringCharType) == 4, "runs widen to wxString's four-byte characters");

// Characters stored one byte or four bytes each. Valid while what they
// were taken from stays as it is.
struct TextSpan {
    const void* chars = nullptr;
    size_t length = 0;
    bool wide = false;  // four-byte characters (wxStringCharType), else one byte

    TextSpan() = default;
    TextSpan(const unsigned char* narrow, size_t count) : chars(narrow), length(count), wide(false) {}
    TextSpan(const wxStringCharType* wide_chars, size_t count) : chars(wide_chars), length(count), wide(true) {}

    bool empty() const { return length == 0; }
    // index < length.
    wxUniChar operator[](size_t index) const { return wxUniChar(CodeAt(index)); }
    // Not empty.
    wxUniChar Last() const { return (*this)[length - 1]; }
    bool EndsWith(wxUniChar ch) const { return length != 0 && Last() == ch; }
    uint32_t CodeAt(size_t index) const
    {
        return wide ? static_cast<uint32_t>(Wide()[index]) : Narrow()[index];
    }
    // The first count characters (at most length) from first; first <= length.
    TextSpan Sub(size_t first, size_t count) const
    {
        count = std::min(count, length - first);
        if (wide)
            return TextSpan(Wide() + first, count);
        return TextSpan(Narrow() + first, count);
    }

    // Copies: the whole, or the first count characters.
    wxString ToString() const;
    wxString ToString(size_t count) const;
    // Replaces out by the characters, keeping out's storage.
    void AssignTo(wxString& out) const;
    void AppendTo(wxString& out) const;
    // Whether the characters are the count characters at other.
    bool SameAs(const wxStringCharType* other, size_t count) const;
    bool SameAs(const TextSpan& other) const;

    const unsigned char* Narrow() const { return static_cast<const unsigned char*>(chars); }
    const wxStringCharType* Wide() const { return static_cast<const wxStringCharType*>(chars); }
};

class RunText {
public:
    static constexpr size_t npos = static_cast<size_t>(-1);

    RunText() noexcept = default;
    explicit RunText(const wxString& text) { assign(text); }
    explicit RunText(TextSpan text) { Splice(0, 0, text); }
    RunText(const RunText& other) : RunText(other.Span()) {}
    RunText(RunText&& other) noexcept : m_block(std::exchange(other.m_block, nullptr)) {}
    ~RunText() { Free(m_block); }

    RunText& operator=(const RunText& other)
    {
        if (this != &other)
            Replace(other.Span());
        return *this;
    }
    RunText& operator=(RunText&& other) noexcept
    {
        if (this != &other) {
            Free(m_block);
            m_block = std::exchange(other.m_block, nullptr);
        }
        return *this;
    }
    RunText& operator=(const wxString& text)
    {
        assign(text);
        return *this;
    }

    size_t length() const { return m_block != nullptr ? m_block->length : 0; }
    bool empty() const { return m_block == nullptr; }
    // Stores four bytes a character.
    bool IsWide() const { return m_block != nullptr && m_block->wide != 0; }
    // index < length().
    wxUniChar operator[](size_t index) const { return Span()[index]; }

    // The characters, or count of them from first (clamped to the text).
    TextSpan Span() const;
    TextSpan Span(size_t first, size_t count) const { return Span().Sub(std::min(first, length()), count); }
    // Copies as a wxString.
    wxString ToString() const { return Span().ToString(); }
    wxString Mid(size_t first, size_t count = npos) const { return Span(first, count).ToString(); }
    void AppendTo(wxString& out) const { Span().AppendTo(out); }
    // A run of count characters from first.
    RunText Part(size_t first, size_t count = npos) const { return RunText(Span(first, count)); }

    // Where part begins at or after from, else npos (an empty part: from,
    // while from <= length()).
    size_t find(const wxString& part, size_t from = 0) const;
    bool StartsWith(const wxString& prefix) const;
    bool EndsWith(const wxString& suffix) const;

    void assign(const wxString& text) { Replace(TextSpan(text.wx_str(), text.length())); }
    // Inserts before the character at `at` (at the end for at >= length()).
    void insert(size_t at, const wxString& text) { Splice(at, 0, TextSpan(text.wx_str(), text.length())); }
    void insert(size_t at, const RunText& text) { Splice(at, 0, text.Span()); }
    void append(const wxString& text) { insert(npos, text); }
    void append(const RunText& text) { insert(npos, text); }
    RunText& operator+=(const wxString& text)
    {
        append(text);
        return *this;
    }
    RunText& operator+=(const RunText& text)
    {
        append(text);
        return *this;
    }
    // Removes count characters from at (clamped to the text).
    void erase(size_t at, size_t count = npos) { Splice(at, count, TextSpan()); }
    // Keeps the first count characters.
    void Truncate(size_t count) { erase(count); }
    // Removes the last count characters (all of them when there are fewer).
    void RemoveLast(size_t count = 1) { erase(length() - std::min(count, length())); }
    // index < length().
    void SetChar(size_t index, wxUniChar ch)
    {
        const wxStringCharType one = static_cast<wxStringCharType>(ch.GetValue());
        Splice(index, 1, TextSpan(&one, 1));
    }
    void clear()
    {
        Free(m_block);
        m_block = nullptr;
    }
    void swap(RunText& other) noexcept { std::swap(m_block, other.m_block); }

    friend bool operator==(const RunText& a, const RunText& b) { return a.Span().SameAs(b.Span()); }
    friend bool operator==(const RunText& a, const wxString& b) { return a.Span().SameAs(b.wx_str(), b.length()); }
    friend bool operator==(const wxString& a, const RunText& b) { return b == a; }
    friend bool operator==(const RunText& a, const wxStringCharType* b);
    friend bool operator!=(const RunText& a, const RunText& b) { return !(a == b); }
    friend bool operator!=(const RunText& a, const wxString& b) { return !(a == b); }
    friend bool operator!=(const wxString& a, const RunText& b) { return !(b == a); }
    friend bool operator!=(const RunText& a, const wxStringCharType* b) { return !(a == b); }

private:
    // The characters follow the header in the same allocation.
    struct Block {
        uint32_t length;
        uint32_t capacity : 31;
        uint32_t wide : 1;

        unsigned char* Narrow() { return reinterpret_cast<unsigned char*>(this + 1); }
        wxStringCharType* Wide() { return reinterpret_cast<wxStringCharType*>(this + 1); }
    };

    static Block* Allocate(size_t capacity, bool wide);
    static void Free(Block* block) noexcept;
    // Sets the whole text, in the narrowest width that holds it.
    void Replace(TextSpan text);
    // Replaces count characters from at by text (both clamped to the text).
    void Splice(size_t at, size_t count, TextSpan text);

    Block* m_block = nullptr;
};

inline TextSpan RunText::Span() const
{
    if (m_block == nullptr)
        return {};
    if (m_block->wide != 0)
        return TextSpan(m_block->Wide(), m_block->length);
    return TextSpan(m_block->Narrow(), m_block->length);
}
