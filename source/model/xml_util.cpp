#include "model/xml_util.h"

#include "foundation/xmltree.h"
#include "model/scriptstyle.h"

#include <wx/xml/xml.h>

#include <algorithm>
#include <climits>

namespace {

// Whether the text is exactly the name. Attributes are looked up for every
// paragraph and run of a document, so no string is built for the name.
template <typename Char>
bool IsName(const wxString& text, const Char* name)
{
    const size_t length = text.length();
    const wchar_t* wide = text.wc_str();
    for (size_t i = 0; i < length; ++i) {
        if (name[i] == 0 || static_cast<wchar_t>(name[i]) != wide[i])
            return false;
    }
    return name[length] == 0;
}

// The attribute's value as written, or null.
template <typename Name>
const XmlTreeText* FindAttribute(const XmlTreeNode* node, const Name& name)
{
    return node != nullptr ? node->FindAttribute(name) : nullptr;
}

// As strtoll reads the text, with no conversion on the way: blanks, sign
// and digits are ASCII in a wide string and in UTF-8 alike.
template <typename Char>
int32_t ParseInt(const Char* c, const Char* end)
{
    const auto at = [&c, end] { return c == end ? L'\0' : static_cast<wchar_t>(*c); };
    while (at() == L' ' || (at() >= L'\t' && at() <= L'\r'))
        ++c;
    const bool negative = at() == L'-';
    if (at() == L'-' || at() == L'+')
        ++c;
    constexpr int64_t kMostMagnitude = int64_t{INT32_MAX} + 1;
    int64_t magnitude = 0;
    for (; at() >= L'0' && at() <= L'9'; ++c)
        magnitude = std::min(magnitude * 10 + (at() - L'0'), kMostMagnitude);
    if (negative)
        return static_cast<int32_t>(-magnitude);
    return static_cast<int32_t>(std::min<int64_t>(magnitude, INT32_MAX));
}

template <typename Name>
int32_t GetInt(const XmlTreeNode* node, const Name& name, int32_t fallback)
{
    const XmlTreeText* value = FindAttribute(node, name);
    if (value == nullptr)
        return fallback;
    return ParseInt(value->data, value->data + value->size);
}

template <typename Name>
bool GetTrue(const XmlTreeNode* node, const Name& name, bool fallback)
{
    const XmlTreeText* value = FindAttribute(node, name);
    return value != nullptr ? value->Is("true") : fallback;
}

template <typename Name>
wxString GetText(const XmlTreeNode* node, const Name& name, const wxString& fallback)
{
    const XmlTreeText* value = FindAttribute(node, name);
    return value != nullptr ? value->ToString() : fallback;
}

}  // namespace

int32_t ParseXmlInt(const wxString& text)
{
    return ParseInt(text.wc_str(), text.wc_str() + text.length());
}

int32_t GetXmlInt(const XmlTreeNode* node, const wxString& name, int32_t fallback)
{
    return GetInt(node, name, fallback);
}

int32_t GetXmlInt(const XmlTreeNode* node, const wchar_t* name, int32_t fallback)
{
    return GetInt(node, name, fallback);
}

bool GetXmlTrue(const XmlTreeNode* node, const wxString& name, bool fallback)
{
    return GetTrue(node, name, fallback);
}

bool GetXmlTrue(const XmlTreeNode* node, const wchar_t* name, bool fallback)
{
    return GetTrue(node, name, fallback);
}

wxString GetXmlText(const XmlTreeNode* node, const wxString& name, const wxString& fallback)
{
    return GetText(node, name, fallback);
}

wxString GetXmlText(const XmlTreeNode* node, const wchar_t* name, const wxString& fallback)
{
    return GetText(node, name, fallback);
}

bool GetXmlAsciiAttribute(const XmlTreeNode* node, const char* name, wxString* value)
{
    return node != nullptr && node->GetAttribute(name, value);
}

void AddXmlAttr(wxXmlNode* node, const wxString& name, const wxString& value)
{
    node->AddAttribute(name, value);
}

void AddXmlInt(wxXmlNode* node, const wxString& name, int64_t value)
{
    node->AddAttribute(name, wxString::Format(wxS("%lld"), static_cast<long long>(value)));
}

void AddXmlTrueFalse(wxXmlNode* node, const wxString& name, bool value)
{
    node->AddAttribute(name, value ? wxS("true") : wxS("false"));
}

wxString ColourToXml(const wxColour& colour)
{
    if (!colour.IsOk())
        return wxS("#000000");
    return wxString::Format(wxS("#%02X%02X%02X"), colour.Red(), colour.Green(), colour.Blue());
}

wxColour ColourFromXml(const wxString& text)
{
    wxColour colour;
    if (text.empty() || !colour.Set(text))
        return wxColour();
    return colour;
}

wxXmlNode* FindXmlChild(const wxXmlNode* node, const wxString& name)
{
    if (node == nullptr)
        return nullptr;
    for (wxXmlNode* child = node->GetChildren(); child != nullptr; child = child->GetNext()) {
        if (child->GetType() == wxXML_ELEMENT_NODE && child->GetName() == name)
            return child;
    }
    return nullptr;
}

wxXmlNode* NewXmlElement(const wxString& name)
{
    return new wxXmlNode(wxXML_ELEMENT_NODE, name);
}

wxXmlNode* AddXmlChild(wxXmlNode* parent, const wxString& name)
{
    auto* child = NewXmlElement(name);
    parent->AddChild(child);
    return child;
}

int32_t ToUtf16Offset(const wxString& text, int32_t offset)
{
    if (offset <= 0)
        return offset;
    int32_t units = 0;
    int32_t index = 0;
    for (auto it = text.begin(); it != text.end() && index < offset; ++it, ++index)
        units += static_cast<wxUint32>((*it).GetValue()) > 0xFFFF ? 2 : 1;
    return units + (offset - index);
}

int32_t FromUtf16Offset(const wxString& text, int32_t units)
{
    if (units <= 0)
        return units;
    int32_t counted = 0;
    int32_t index = 0;
    for (auto it = text.begin(); it != text.end() && counted < units; ++it, ++index)
        counted += static_cast<wxUint32>((*it).GetValue()) > 0xFFFF ? 2 : 1;
    return index + (units - counted);
}

namespace {

struct NumberModeName {
    uint32_t bit;
    const char* name;
    bool roman;
};

const NumberModeName kNumberModes[] = {
    {kNumberMode1A2, "1A2", false},         {kNumberModeAB2, "AB2", false},
    {kNumberModeBA2, "BA2", false},         {kNumberModeUpperRoman, "XIV", true},
    {kNumberModeLowerRoman, "xiv", true},
};

}  // namespace

wxString NumberModeText(uint32_t mode, bool roman)
{
    for (const NumberModeName& entry : kNumberModes) {
        if ((roman || !entry.roman) && (mode & entry.bit) != 0)
            return wxString::FromAscii(entry.name);
    }
    return wxS("1AB");
}

uint32_t NumberModeFromText(const wxString& text, bool roman)
{
    for (const NumberModeName& entry : kNumberModes) {
        if ((roman || !entry.roman) && IsName(text, entry.name))
            return entry.bit;
    }
    return 0;
}
