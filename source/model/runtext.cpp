#include "model/runtext.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <new>

namespace {

// Whether every character is below U+0100. Branch-free, so that the check
// of a whole wxString costs about what copying it does.
bool FitsNarrow(const TextSpan& text)
{
    if (!text.wide)
        return true;
    const wxStringCharType* chars = text.Wide();
    uint32_t seen = 0;
    for (size_t i = 0; i < text.length; ++i)
        seen |= static_cast<uint32_t>(chars[i]);
    return seen < 0x100;
}

// Writes the characters of text at `to`, stored wide or one byte each; a
// narrow destination only ever receives characters that fit it.
void CopyInto(void* to, bool wide, const TextSpan& text)
{
    if (text.length == 0)
        return;
    if (wide == text.wide) {
        std::memcpy(to, text.chars, text.length * (wide ? sizeof(wxStringCharType) : 1));
    } else if (wide) {
        auto* out = static_cast<wxStringCharType*>(to);
        const unsigned char* in = text.Narrow();
        for (size_t i = 0; i < text.length; ++i)
            out[i] = static_cast<wxStringCharType>(in[i]);
    } else {
        auto* out = static_cast<unsigned char*>(to);
        const wxStringCharType* in = text.Wide();
        for (size_t i = 0; i < text.length; ++i)
            out[i] = static_cast<unsigned char>(in[i]);
    }
}

}  // namespace

wxString TextSpan::ToString() const
{
    if (wide)
        return wxString(Wide(), length);
    wxString text;
    text.reserve(length);
    AppendTo(text);
    return text;
}

wxString TextSpan::ToString(size_t count) const
{
    return Sub(0, count).ToString();
}

void TextSpan::AssignTo(wxString& out) const
{
    if (wide) {
        out.assign(Wide(), length);
        return;
    }
    out.clear();
    AppendTo(out);
}

void TextSpan::AppendTo(wxString& out) const
{
    if (wide) {
        out.append(Wide(), length);
        return;
    }
    // wxString lends no writable storage without a copy of its own: the
    // characters widen through a buffer on the stack, a stretch at a time.
    constexpr size_t kStretch = 256;
    wxStringCharType buffer[kStretch];
    const unsigned char* chars = Narrow();
    for (size_t done = 0; done < length; done += kStretch) {
        const size_t count = std::min(kStretch, length - done);
        for (size_t i = 0; i < count; ++i)
            buffer[i] = chars[done + i];
        out.append(buffer, count);
    }
}

bool TextSpan::SameAs(const wxStringCharType* other, size_t count) const
{
    return SameAs(TextSpan(other, count));
}

bool TextSpan::SameAs(const TextSpan& other) const
{
    if (length != other.length)
        return false;
    if (wide == other.wide)
        return length == 0 || std::memcmp(chars, other.chars, length * (wide ? sizeof(wxStringCharType) : 1)) == 0;
    // Layout compares every cell it makes with the run it shows: the scan
    // has no early exit, so that the compiler widens and compares several
    // characters at a time.
    const TextSpan& narrow = wide ? other : *this;
    const TextSpan& wider = wide ? *this : other;
    const unsigned char* a = narrow.Narrow();
    const wxStringCharType* b = wider.Wide();
    uint32_t differ = 0;
    for (size_t i = 0; i < length; ++i)
        differ |= static_cast<uint32_t>(a[i]) ^ static_cast<uint32_t>(b[i]);
    return differ == 0;
}

size_t RunText::find(const wxString& part, size_t from) const
{
    const size_t n = length();
    const size_t m = part.length();
    if (from > n || m > n - from)
        return npos;
    const TextSpan text = Span();
    for (size_t at = from; at + m <= n; ++at) {
        if (text.Sub(at, m).SameAs(part.wx_str(), m))
            return at;
    }
    return npos;
}

bool RunText::StartsWith(const wxString& prefix) const
{
    return prefix.length() <= length() && Span(0, prefix.length()).SameAs(prefix.wx_str(), prefix.length());
}

bool RunText::EndsWith(const wxString& suffix) const
{
    const size_t n = length();
    const size_t m = suffix.length();
    return m <= n && Span(n - m, m).SameAs(suffix.wx_str(), m);
}

bool operator==(const RunText& a, const wxStringCharType* b)
{
    return a.Span().SameAs(b, b != nullptr ? std::wcslen(b) : 0);
}

RunText::Block* RunText::Allocate(size_t capacity, bool wide)
{
    if (capacity >= (size_t{1} << 31))
        throw std::bad_alloc();
    void* memory = std::malloc(sizeof(Block) + capacity * (wide ? sizeof(wxStringCharType) : 1));
    if (memory == nullptr)
        throw std::bad_alloc();
    Block* block = new (memory) Block;
    block->length = 0;
    block->capacity = static_cast<uint32_t>(capacity);
    block->wide = wide ? 1 : 0;
    return block;
}

void RunText::Free(Block* block) noexcept
{
    std::free(block);
}

void RunText::Replace(TextSpan text)
{
    if (text.length == 0) {
        clear();
        return;
    }
    const bool wide = !FitsNarrow(text);
    // A text assigned whole is stored as narrow as it can be, in a block of
    // its size: a block kept from before only serves when it fits that.
    if (m_block == nullptr || (m_block->wide != 0) != wide || m_block->capacity < text.length) {
        Block* fresh = Allocate(text.length, wide);
        Free(m_block);
        m_block = fresh;
    }
    CopyInto(m_block->Narrow(), wide, text);
    m_block->length = static_cast<uint32_t>(text.length);
}

void RunText::Splice(size_t at, size_t count, TextSpan text)
{
    const size_t old_length = length();
    at = std::min(at, old_length);
    count = std::min(count, old_length - at);
    const size_t new_length = old_length - count + text.length;
    if (new_length == 0) {
        clear();
        return;
    }
    if (m_block != nullptr && text.length != 0) {
        const auto* begin = reinterpret_cast<const char*>(m_block);
        const auto* inside = static_cast<const char*>(text.chars);
        if (inside >= begin && inside < begin + sizeof(Block) + m_block->capacity * sizeof(wxStringCharType)) {
            const RunText copy(text);
            Splice(at, count, copy.Span());
            return;
        }
    }
    const bool wide = IsWide() || !FitsNarrow(text);
    const size_t width = wide ? sizeof(wxStringCharType) : 1;
    const size_t tail = old_length - at - count;
    if (m_block != nullptr && (m_block->wide != 0) == wide && m_block->capacity >= new_length) {
        unsigned char* chars = m_block->Narrow();
        std::memmove(chars + (at + text.length) * width, chars + (at + count) * width, tail * width);
        CopyInto(chars + at * width, wide, text);
    } else {
        // Grows by half again, as typing adds a character at a time.
        size_t capacity = new_length;
        if (m_block != nullptr && new_length > m_block->capacity)
            capacity = std::max<size_t>(new_length, m_block->capacity + m_block->capacity / 2);
        Block* fresh = Allocate(capacity, wide);
        unsigned char* chars = fresh->Narrow();
        const TextSpan old = Span();
        CopyInto(chars, wide, old.Sub(0, at));
        CopyInto(chars + at * width, wide, text);
        CopyInto(chars + (at + text.length) * width, wide, old.Sub(at + count, tail));
        Free(m_block);
        m_block = fresh;
    }
    m_block->length = static_cast<uint32_t>(new_length);
}
