#include "interchange/fdxformat.h"

#include "foundation/folders.h"
#include "model/scriptstyle.h"
#include "foundation/locale.h"
#include "model/xml_util.h"

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace {

const wxChar* const kFDXTypes[kBuiltinCount] = {
    wxS("General"), wxS("Scene Heading"), wxS("Action"), wxS("Character"), wxS("Parenthetical"), wxS("Dialogue"), wxS("Transition"), wxS("Shot"),
};

// Moves i past the next `end`, or to the end of the text.
void SkipPast(const std::string& bytes, size_t& i, const char* end)
{
    const size_t found = bytes.find(end, i);
    i = found == std::string::npos ? bytes.size() : found + std::strlen(end);
}

// From just after "<!": past the declaration's closing ">", across quoted
// texts and an internal subset in brackets with its comments and
// processing instructions.
void SkipDeclaration(const std::string& bytes, size_t& i)
{
    int brackets = 0;
    while (i < bytes.size()) {
        const char c = bytes[i];
        if (c == '"' || c == '\'') {
            const size_t close = bytes.find(c, i + 1);
            i = close == std::string::npos ? bytes.size() : close + 1;
        } else if (bytes.compare(i, 4, "<!--") == 0) {
            SkipPast(bytes, i, "-->");
        } else if (bytes.compare(i, 2, "<?") == 0) {
            SkipPast(bytes, i, "?>");
        } else {
            ++i;
            if (c == '[')
                ++brackets;
            else if (c == ']' && brackets > 0)
                --brackets;
            else if (c == '>' && brackets == 0)
                return;
        }
    }
}

// From just after "<": past the tag's closing ">", across quoted attribute
// values. True when the tag ends with "/>".
bool SkipTag(const std::string& bytes, size_t& i)
{
    char quote = 0;
    for (; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (quote != 0) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            const bool empty = bytes[i - 1] == '/';
            ++i;
            return empty;
        }
    }
    return false;
}

}  // namespace

int MeasureXmlDepth(const std::string& bytes, int limit)
{
    int depth = 0;
    int deepest = 0;
    size_t i = 0;
    while (i < bytes.size() && deepest <= limit) {
        const size_t open = bytes.find('<', i);
        if (open == std::string::npos)
            break;
        i = open + 1;
        if (bytes.compare(i, 3, "!--") == 0) {
            SkipPast(bytes, i, "-->");
        } else if (bytes.compare(i, 8, "![CDATA[") == 0) {
            SkipPast(bytes, i, "]]>");
        } else if (bytes.compare(i, 1, "?") == 0) {
            SkipPast(bytes, i, "?>");
        } else if (bytes.compare(i, 1, "!") == 0) {
            SkipDeclaration(bytes, ++i);
        } else if (bytes.compare(i, 1, "/") == 0) {
            SkipTag(bytes, i);
            if (depth > 0)
                --depth;
        } else {
            const bool empty = SkipTag(bytes, i);
            deepest = std::max(deepest, depth + 1);
            if (!empty)
                ++depth;
        }
    }
    return deepest;
}

FDXLoad LoadFDXBytes(const std::string& bytes, wxXmlDocument& doc, bool keep_whitespace)
{
    if (bytes.size() > kMaxFDXFileBytes)
        return FDXLoad::kTooLarge;
    if (MeasureXmlDepth(bytes, kMaxFDXDepth) > kMaxFDXDepth)
        return FDXLoad::kTooDeep;
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    const int flags = keep_whitespace ? wxXMLDOC_KEEP_WHITESPACE_NODES : wxXMLDOC_NONE;
    if (!doc.Load(stream, "UTF-8", flags) || doc.GetRoot() == nullptr)
        return FDXLoad::kNotXml;
    return FDXLoad::kLoaded;
}

namespace {

// The file's bytes, read up to the size bound.
FDXLoad ReadFDXFile(const wxString& path, std::string& bytes)
{
    wxFile file;
    {
        wxLogNull quiet;  // an unreadable file is a result, not a message
        if (!wxFileName::FileExists(path) || !file.Open(path))
            return FDXLoad::kUnreadable;
    }
    const wxFileOffset length = file.Length();
    if (length == wxInvalidOffset)
        return FDXLoad::kUnreadable;
    if (static_cast<unsigned long long>(length) > kMaxFDXFileBytes)
        return FDXLoad::kTooLarge;
    bytes.reserve(static_cast<size_t>(length));
    char buffer[65536];
    for (ssize_t got; (got = file.Read(buffer, sizeof buffer)) != 0;) {
        if (got == wxInvalidOffset)
            return FDXLoad::kUnreadable;
        bytes.append(buffer, static_cast<size_t>(got));
        // The file may have grown since its length was taken.
        if (bytes.size() > kMaxFDXFileBytes)
            return FDXLoad::kTooLarge;
    }
    return FDXLoad::kLoaded;
}

}  // namespace

FDXLoad LoadFDXFile(const wxString& path, wxXmlDocument& doc, bool keep_whitespace)
{
    std::string bytes;
    const FDXLoad read = ReadFDXFile(path, bytes);
    return read == FDXLoad::kLoaded ? LoadFDXBytes(bytes, doc, keep_whitespace) : read;
}

FDXLoad LoadFDXBytes(const std::string& bytes, XmlTree& tree)
{
    if (bytes.size() > kMaxFDXFileBytes)
        return FDXLoad::kTooLarge;
    switch (tree.Parse(bytes.data(), bytes.size(), kMaxFDXDepth)) {
    case XmlTree::Result::kParsed:
        return FDXLoad::kLoaded;
    case XmlTree::Result::kTooDeep:
        return FDXLoad::kTooDeep;
    case XmlTree::Result::kNotXml:
        break;
    }
    return FDXLoad::kNotXml;
}

FDXLoad LoadFDXFile(const wxString& path, XmlTree& tree)
{
    std::string bytes;
    const FDXLoad read = ReadFDXFile(path, bytes);
    return read == FDXLoad::kLoaded ? LoadFDXBytes(bytes, tree) : read;
}

wxString FDXTemplatePath()
{
    return wxFileName(GetDataPath(wxS("templates")), "Final Draft.fdx.template").GetFullPath();
}

wxString FormatFDXColor(const wxColour& colour)
{
    const unsigned r = colour.Red();
    const unsigned g = colour.Green();
    const unsigned b = colour.Blue();
    return wxString::Format("#%02X%02X%02X%02X%02X%02X", r, r, g, g, b, b);
}

wxColour ParseFDXColor(const wxString& text)
{
    if (text.length() != 13 || text[0] != '#')
        return *wxBLACK;
    const wxString hex = text.substr(1, 2) + text.substr(5, 2) + text.substr(9, 2);
    for (const wxUniChar c : hex) {
        if (!wxIsxdigit(c))
            return *wxBLACK;
    }
    return wxColour(wxS("#") + hex);
}

void AddFDXTextNode(wxXmlNode* parent, const wxString& text)
{
    if (text.empty())
        return;
    auto* element = new wxXmlNode(wxXML_ELEMENT_NODE, wxS("Text"));
    element->AddChild(new wxXmlNode(wxXML_TEXT_NODE, wxString(), text));
    parent->AddChild(element);
}

bool IsFDXElement(const wxXmlNode* node, const wxChar* name)
{
    return node->GetType() == wxXML_ELEMENT_NODE && node->GetName() == name;
}

namespace {

// Appends the UTF-8 of the element's text and CDATA children to text.
void AppendElementText(const XmlTreeNode* element, std::string& text)
{
    for (const XmlTreeNode* child = element->GetChildren(); child != nullptr; child = child->GetNext()) {
        if (!child->IsElement())
            text.append(child->Content().View());
    }
}

// The concatenated contents of the element's "Text" children.
void AppendParagraphText(const XmlTreeNode* paragraph, std::string& text)
{
    for (const XmlTreeNode* child = paragraph->GetChildren(); child != nullptr; child = child->GetNext()) {
        if (IsFDXElement(child, "Text"))
            AppendElementText(child, text);
    }
}

wxString FromUtf8(const std::string& text)
{
    return wxString::FromUTF8Unchecked(text.data(), text.size());
}

}  // namespace

size_t CountFDXTextElements(const XmlTreeNode* root, size_t limit)
{
    // The tree is walked without recursion: first child, else the next
    // sibling of the node or of its nearest ancestor that has one.
    size_t count = 0;
    const XmlTreeNode* node = root;
    while (node != nullptr && count <= limit) {
        if (node->IsElementNamed("Text"))
            ++count;
        if (const XmlTreeNode* child = node->GetChildren()) {
            node = child;
            continue;
        }
        while (node != nullptr && node != root && node->GetNext() == nullptr)
            node = node->GetParent();
        node = node == nullptr || node == root ? nullptr : node->GetNext();
    }
    return count;
}

wxString FDXElementText(const XmlTreeNode* element)
{
    // Nearly every element holds one text: it is converted as it lies.
    const XmlTreeNode* first = element->GetChildren();
    if (first != nullptr && !first->IsElement() && first->GetNext() == nullptr)
        return first->GetContent();
    std::string text;
    AppendElementText(element, text);
    return FromUtf8(text);
}

wxString CollectFDXParagraphText(const XmlTreeNode* element)
{
    std::string result;
    for (const XmlTreeNode* child = element->GetChildren(); child != nullptr; child = child->GetNext()) {
        if (!IsFDXElement(child, "Paragraph"))
            continue;
        // Empty paragraphs before the first text add no line.
        if (!result.empty())
            result += '\n';
        AppendParagraphText(child, result);
    }
    return FromUtf8(result);
}

void AddFDXParagraphLines(wxXmlNode* parent, const wxString& text)
{
    wxArrayString lines = wxSplit(text, '\n', '\0');
    if (!lines.empty() && lines.back().empty())
        lines.pop_back();
    for (const wxString& line : lines) {
        auto* paragraph = new wxXmlNode(wxXML_ELEMENT_NODE, wxS("Paragraph"));
        parent->AddChild(paragraph);
        // An empty line keeps its place as a "Text" without content.
        if (line.empty())
            paragraph->AddChild(new wxXmlNode(wxXML_ELEMENT_NODE, wxS("Text")));
        else
            AddFDXTextNode(paragraph, line);
    }
}

ChildAppender::ChildAppender(wxXmlNode* parent) : m_parent(parent)
{
    for (wxXmlNode* child = parent->GetChildren(); child != nullptr; child = child->GetNext())
        m_last = child;
}

void ChildAppender::Append(wxXmlNode* child)
{
    if (m_last != nullptr)
        m_parent->InsertChildAfter(child, m_last);
    else
        m_parent->AddChild(child);
    m_last = child;
}

void SetFDXAttribute(wxXmlNode* element, const wxString& name, const wxString& value)
{
    element->DeleteAttribute(name);
    element->AddAttribute(name, value);
}

wxString FDXAttribute(const wxXmlNode* element, const wxString& name)
{
    return element->GetAttribute(name, wxString());
}

wxString FDXAttribute(const XmlTreeNode* element, const char* name)
{
    return element->GetAttribute(name);
}

int32_t FDXIntAttribute(const XmlTreeNode* element, const char* name, int32_t fallback)
{
    wxString value;
    return element->GetAttribute(name, &value) ? ParseXmlInt(value) : fallback;
}

wxString FDXTypeOfBuiltin(int32_t index)
{
    if (index < 0 || index >= kBuiltinCount)
        return wxString();
    return kFDXTypes[index];
}

int32_t FDXBuiltinOfType(const wxString& type)
{
    for (int32_t i = 0; i < kBuiltinCount; ++i) {
        if (type == kFDXTypes[i])
            return i;
    }
    return -1;
}

wxString FDXAlignmentWord(int32_t align)
{
    return align == kAlignRight ? wxS("Right") : align == kAlignCentre ? wxS("Center") : wxS("Left");
}

wxString FDXStyleWords(const ScriptStyle& format, uint64_t effect, const wxChar* effect_word)
{
    wxArrayString words;
    if (format.weight != kWeightNormal)
        words.Add(wxS("Bold"));
    if (format.slant != kSlantUpright)
        words.Add(wxS("Italic"));
    if (format.underline != 0)
        words.Add(wxS("Underline"));
    if (((format.effects | format.effects_set) & effect) != 0)
        words.Add(effect_word);
    return wxJoin(words, '+', '\0');
}

std::vector<FDXTabStop> ReadFDXTabStops(const XmlTreeNode* paragraph, double left_edge_inches,
                                        double characters_per_inch)
{
    std::vector<FDXTabStop> stops;
    for (const XmlTreeNode* list = paragraph->GetChildren(); list != nullptr; list = list->GetNext()) {
        if (!IsFDXElement(list, "Tabstops"))
            continue;
        for (const XmlTreeNode* child = list->GetChildren(); child != nullptr; child = child->GetNext()) {
            if (!IsFDXElement(child, "Tabstop"))
                continue;
            const double position = ParseEnglishNumber(FDXAttribute(child, "Position"));
            const double column = std::round((position - left_edge_inches) * characters_per_inch);
            if (!(column >= 1 && column <= kMaxFDXTabColumn))
                continue;
            const wxString type = FDXAttribute(child, "Type");
            FDXTabStop stop;
            stop.column = static_cast<int32_t>(column);
            stop.align = type == wxS("Right")    ? FDXTabStop::Align::kRight
                         : type == wxS("Center") ? FDXTabStop::Align::kCenter
                                                 : FDXTabStop::Align::kLeft;
            const auto at = std::lower_bound(stops.begin(), stops.end(), stop.column,
                                             [](const FDXTabStop& a, int32_t c) { return a.column < c; });
            if (at == stops.end() || at->column != stop.column)
                stops.insert(at, stop);
        }
    }
    return stops;
}

wxString ExpandFDXTabs(const wxString& text, int32_t column, const std::vector<FDXTabStop>& stops)
{
    if (text.find('\t') == wxString::npos)
        return text;
    wxString out;
    int64_t at = column;
    const size_t length = text.length();
    for (size_t i = 0; i < length; ++i) {
        if (text[i] != '\t') {
            out << text[i];
            ++at;
            continue;
        }
        // The text that the stop places: up to the next tab or the end.
        const size_t next = text.find('\t', i + 1);
        const int64_t placed = static_cast<int64_t>((next == wxString::npos ? length : next) - i - 1);
        int64_t start = -1;
        for (const FDXTabStop& stop : stops) {
            int64_t begins = stop.column;
            if (stop.align == FDXTabStop::Align::kRight)
                begins -= placed;
            else if (stop.align == FDXTabStop::Align::kCenter)
                begins -= placed / 2;
            if (begins > at) {
                start = begins;
                break;
            }
        }
        const int64_t blanks = start > at ? start - at : 1;
        out.append(static_cast<size_t>(blanks), ' ');
        at += blanks;
    }
    return out;
}

wxString FDXTabsForGaps(const wxString& text, int32_t column, bool after_text, std::vector<int32_t>& stops)
{
    wxString out;
    const size_t length = text.length();
    size_t i = 0;
    while (i < length) {
        if (text[i] != ' ') {
            out << text[i++];
            after_text = true;
            continue;
        }
        size_t end = i;
        while (end < length && text[end] == ' ')
            ++end;
        if (after_text && end - i >= 2 && end < length) {
            out << '\t';
            stops.push_back(column + static_cast<int32_t>(end));
        } else {
            out.append(end - i, ' ');
        }
        i = end;
    }
    return out;
}

double FDXSpaceBeforeLines(double points, double size, double linespacing)
{
    const double points_per_line = size > 0 ? size : 12.0;
    double lines = std::floor(points / points_per_line * 2.0 + 0.5) / 2.0;
    if (linespacing > 1.0)
        lines += linespacing - 1.0;
    return lines;
}

int64_t FDXSpaceBeforePoints(double lines, double size, double linespacing)
{
    if (linespacing > 1.0)
        lines -= linespacing - 1.0;
    const double points = size * lines + 0.5;
    if (!(points >= 0.0))
        return 0;
    return points >= static_cast<double>(UINT_MAX) ? int64_t{UINT_MAX} : static_cast<int64_t>(points);
}

FDXSpacing EffectiveFDXSpacing(const ScriptStyle& style)
{
    FDXSpacing spacing;
    bool space = false;
    bool lines = false;
    bool size = false;
    // A chain of styles is short; the bound keeps a broken one finite.
    const ScriptStyle* link = &style;
    for (int depth = 0; link != nullptr && depth < 32; ++depth, link = link->GetBaseStyle()) {
        if (!space && link->IsSet(kStyleSpaceBefore)) {
            spacing.spacebefore = link->spacebefore;
            space = true;
        }
        if (!lines && link->IsSet(kStyleLineSpacing)) {
            spacing.linespacing = link->linespacing;
            lines = true;
        }
        if (!size && link->IsSet(kStyleSize)) {
            spacing.size = link->size;
            size = true;
        }
    }
    return spacing;
}
