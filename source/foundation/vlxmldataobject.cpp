#include "foundation/vlxmldataobject.h"

#include "foundation/applog.h"
#include "foundation/clipboardformats.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

std::vector<char16_t> EncodeUtf16(const wxString& text)
{
    std::vector<char16_t> units;
    units.reserve(text.length() + 1);
    for (const wxUniChar c : text) {
        const uint32_t value = c.GetValue();
        if (value > 0xFFFF) {
            const uint32_t v = value - 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(value));
        }
    }
    units.push_back(0);
    return units;
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The text of `count` code units; stops at a zero unit.
wxString DecodeUtf16(const unsigned char* bytes, size_t count)
{
    auto unit_at = [bytes](size_t i) {
        char16_t unit;
        std::memcpy(&unit, bytes + i * sizeof(char16_t), sizeof(char16_t));
        return unit;
    };
    wxString text;
    for (size_t i = 0; i < count; ++i) {
        const char16_t unit = unit_at(i);
        if (unit == 0)
            break;
        if (IsHighSurrogate(unit) && i + 1 < count && IsLowSurrogate(unit_at(i + 1))) {
            const uint32_t low = unit_at(++i);
            text += wxUniChar(0x10000 + ((uint32_t(unit) - 0xD800) << 10) + (low - 0xDC00));
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            text += wxUniChar(0xFFFD);
        } else {
            text += wxUniChar(uint32_t(unit));
        }
    }
    return text;
}

}  // namespace

VLXmlDataObject::VLXmlDataObject(const wxString& text, const wxString& format)
    : wxDataObjectSimple(wxDataFormat(format)), m_text(text)
{
}

size_t VLXmlDataObject::GetDataSize() const
{
    return EncodeUtf16(m_text).size() * sizeof(char16_t);
}

bool VLXmlDataObject::GetDataHere(void* buffer) const
{
    const std::vector<char16_t> units = EncodeUtf16(m_text);
    std::memcpy(buffer, units.data(), units.size() * sizeof(char16_t));
    return true;
}

bool VLXmlDataObject::SetData(size_t length, const void* buffer)
{
    m_text.clear();
    if (length > kMaxClipboardBytes) {
        AppLog(wxString::Format(wxS("VLXmlDataObject::SetData(): %zu bytes refused"), length));
        return false;
    }
    if (buffer == nullptr)
        return length == 0;
    m_text = DecodeUtf16(static_cast<const unsigned char*>(buffer), length / sizeof(char16_t));
    return true;
}
