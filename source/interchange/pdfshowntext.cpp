#include "interchange/pdfshowntext.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace {

// How far back from a "stream" keyword its dictionary is looked for.
constexpr size_t kDictionaryReach = 4096;
// The most bytes inflated over the whole file: a compressed stream can
// expand a thousandfold, and Poppler inflates what it reads itself.
constexpr size_t kMostInflated = 512u * 1024u * 1024u;

bool IsPdfWhiteSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Counts the bytes of the strings in a content stream handed over in
// pieces: literal strings in parentheses (nested pairs and escapes kept
// inside), hexadecimal strings in angle brackets (two digits a byte), and
// nothing of comments and dictionaries.
class ShownBytes {
public:
    explicit ShownBytes(size_t limit) : m_limit(limit) {}

    // False once the count passed the limit.
    bool Feed(std::string_view piece)
    {
        for (const char c : piece) {
            Step(c);
            if (m_count > m_limit)
                return false;
        }
        return true;
    }

private:
    enum class State { kOperators, kAngle, kLiteral, kEscape, kHex, kComment };

    void Step(char c)
    {
        switch (m_state) {
        case State::kOperators:
            if (c == '(') {
                m_state = State::kLiteral;
                m_depth = 1;
            } else if (c == '<') {
                m_state = State::kAngle;
            } else if (c == '%') {
                m_state = State::kComment;
            }
            return;
        case State::kAngle:
            // "<<" opens a dictionary; anything else a hexadecimal string.
            m_state = c == '<' ? State::kOperators : State::kHex;
            m_digits = 0;
            if (m_state == State::kHex)
                Step(c);
            return;
        case State::kHex:
            if (c == '>')
                m_state = State::kOperators;
            else if (IsHexDigit(c) && ++m_digits % 2 == 0)
                ++m_count;
            return;
        case State::kLiteral:
            if (c == '\\') {
                m_state = State::kEscape;
            } else if (c == '(') {
                ++m_depth;
                ++m_count;
            } else if (c == ')' && --m_depth == 0) {
                m_state = State::kOperators;
            } else {
                ++m_count;
            }
            return;
        case State::kEscape:
            m_state = State::kLiteral;
            ++m_count;
            return;
        case State::kComment:
            if (c == '\n' || c == '\r')
                m_state = State::kOperators;
            return;
        }
    }

    size_t m_limit;
    size_t m_count = 0;
    State m_state = State::kOperators;
    int64_t m_depth = 0;
    size_t m_digits = 0;
};

bool Contains(std::string_view text, const char* word)
{
    return text.find(word) != std::string_view::npos;
}

// Whether the stream with this dictionary is one whose strings are not
// shown text, or one that cannot be read here.
bool IsUncounted(std::string_view dictionary)
{
    static const char* const kUncounted[] = {"/Image", "/Length1", "/Length2", "/Length3", "/ObjStm",
                                             "/XRef",  "/Metadata", "/Encrypt", "/Crypt",   "/DecodeParms"};
    for (const char* word : kUncounted) {
        if (Contains(dictionary, word))
            return true;
    }
    return false;
}

// Counts the strings of a Flate-compressed stream whose data starts the
// view; false once the count passed the limit. inflated grows by the bytes
// inflated and ends the counting at its bound; consumed is set to the
// compressed bytes read.
bool CountInflated(std::string_view data, size_t limit, size_t& inflated, size_t& consumed)
{
    consumed = 0;
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK)
        return true;
    ShownBytes shown(limit);
    unsigned char out[65536];
    bool within = true;
    size_t offered = 0;
    int status = Z_OK;
    while (within && status == Z_OK && inflated < kMostInflated) {
        if (zs.avail_in == 0) {
            const size_t chunk = std::min<size_t>(data.size() - offered, 1u << 20);
            if (chunk == 0)
                break;
            zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data() + offered));
            zs.avail_in = static_cast<uInt>(chunk);
            offered += chunk;
        }
        zs.next_out = out;
        zs.avail_out = sizeof out;
        status = inflate(&zs, Z_NO_FLUSH);
        const size_t made = sizeof out - zs.avail_out;
        inflated += made;
        within = shown.Feed(std::string_view(reinterpret_cast<const char*>(out), made));
    }
    consumed = zs.total_in;
    inflateEnd(&zs);
    return within;
}

// Whether the dictionary asks for Flate alone.
bool IsFlateOnly(std::string_view dictionary)
{
    static const char* const kOthers[] = {"/ASCII", "/LZW", "/RunLength", "/DCT", "/JPX", "/CCITT", "/JBIG2"};
    if (!Contains(dictionary, "/FlateDecode"))
        return false;
    for (const char* other : kOthers) {
        if (Contains(dictionary, other))
            return false;
    }
    return true;
}

}  // namespace

bool PdfStreamShowsMoreThan(const std::string& bytes, size_t limit)
{
    const std::string_view file(bytes);
    size_t inflated = 0;
    // Where the search goes on: past the last stream's data, where no
    // dictionary of a later stream can lie.
    size_t from = 0;
    while (from < file.size()) {
        const size_t at = file.find("stream", from);
        if (at == std::string_view::npos)
            break;
        from = at + 6;
        if (at >= 3 && file.compare(at - 3, 3, "end") == 0)
            continue;
        size_t before = at;
        while (before > 0 && IsPdfWhiteSpace(file[before - 1]))
            --before;
        if (before < 2 || file.compare(before - 2, 2, ">>") != 0)
            continue;
        const size_t reach = before > kDictionaryReach ? before - kDictionaryReach : 0;
        const std::string_view window = file.substr(reach, before - reach);
        const size_t object = window.rfind("obj");
        const std::string_view dictionary = object == std::string_view::npos ? window : window.substr(object);
        size_t data = from;
        if (data < file.size() && file[data] == '\r')
            ++data;
        if (data < file.size() && file[data] == '\n')
            ++data;
        from = data;
        if (IsUncounted(dictionary))
            continue;
        const std::string_view rest = file.substr(data);
        if (Contains(dictionary, "/Filter")) {
            if (!IsFlateOnly(dictionary) || inflated >= kMostInflated)
                continue;
            size_t consumed = 0;
            if (!CountInflated(rest, limit, inflated, consumed))
                return true;
            from = data + consumed;
            continue;
        }
        const size_t end = std::min(rest.find("endstream"), rest.size());
        ShownBytes shown(limit);
        if (!shown.Feed(rest.substr(0, end)))
            return true;
        from = data + end;
    }
    return false;
}
