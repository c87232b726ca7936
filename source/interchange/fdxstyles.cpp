// The element settings and the page layout of a Final Draft XML file, both
// ways. The file measures indents in inches from the page's left edge and
// spacing in points; the styles measure indents in tenths of a millimetre
// from the margins and spacing in lines.
#include "interchange/fdxexport.h"
#include "interchange/fdximport.h"

#include "foundation/locale.h"
#include "foundation/units.h"
#include "interchange/fdxformat.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/titlepage.h"
#include "model/xml_util.h"
#include "prefs/prefs.h"

#include <wx/paper.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// A4 as the paper database gives it, in tenths of a millimetre.
wxSize A4Size()
{
    if (wxThePrintPaperDatabase != nullptr) {
        const wxSize size = wxThePrintPaperDatabase->GetSize(wxPAPER_A4);
        if (size.x > 0 && size.y > 0)
            return size;
    }
    return wxSize(2100, 2970);
}

bool IsA4(int32_t width, int32_t height)
{
    if (wxThePrintPaperDatabase != nullptr) {
        const wxPrintPaperType* paper = wxThePrintPaperDatabase->FindPaperType(wxSize(width, height));
        return paper != nullptr && paper->GetId() == wxPAPER_A4;
    }
    return wxSize(width, height) == A4Size();
}

// Sums and differences of lengths from a file stay within an int.
int32_t ClampLength(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// A length in inches from the page's left edge, as the file writes it.
wxString Inches(int64_t tenths)
{
    return FormatEnglishNumber("%.2f", FromTenthsOfMillimetre(ClampLength(tenths), kUnitInches));
}

// value + 0.5 truncated, within what the attribute can hold.
int64_t RoundedDown(double value, int64_t low, int64_t high)
{
    const double rounded = value + 0.5;
    if (!(rounded >= static_cast<double>(low)))
        return low;
    if (rounded >= static_cast<double>(high))
        return high;
    return static_cast<int64_t>(rounded);
}

}  // namespace

// ---- Export

void FDXExporter::WriteElementSettings(wxXmlNode* element)
{
    wxString type = FDXAttribute(element, wxS("Type"));
    if (type.empty())
        return;
    if (type == FDXTypeOfBuiltin(kNormalText)) {
        type = ScriptStyle::GetBuiltinName(kNormalText);
        m_general_settings = element;
    }
    const auto& styles = m_screenplay->styles;
    const auto found = std::find_if(styles.begin(), styles.end(),
                                    [&type](const ScriptStyle* style) { return style->name == type; });
    if (found == styles.end())
        return;
    for (wxXmlNode* child = element->GetChildren(); child != nullptr; child = child->GetNext()) {
        if (IsFDXElement(child, wxS("FontSpec")))
            WriteFontSpec(child, **found);
        else if (IsFDXElement(child, wxS("ParagraphSpec")))
            WriteParagraphSpec(child, **found);
    }
}

void FDXExporter::AddUserStyleElementSettings(wxXmlNode* before)
{
    const auto& styles = m_screenplay->styles;
    if (m_general_settings == nullptr || styles.size() <= kBuiltinCount)
        return;
    wxXmlNode* root = before->GetParent();
    wxXmlNode* after = before;
    // Each new element goes before `before`: after the one placed last.
    for (wxXmlNode* child = root->GetChildren(); child != nullptr; child = child->GetNext()) {
        if (child->GetNext() == before)
            after = child;
    }
    for (size_t i = kBuiltinCount; i < styles.size(); ++i) {
        auto* settings = new wxXmlNode(*m_general_settings);
        SetFDXAttribute(settings, wxS("Type"), styles[i]->name);
        for (wxXmlNode* child = settings->GetChildren(); child != nullptr; child = child->GetNext()) {
            if (IsFDXElement(child, wxS("FontSpec")))
                WriteFontSpec(child, *styles[i]);
            else if (IsFDXElement(child, wxS("ParagraphSpec")))
                WriteParagraphSpec(child, *styles[i]);
        }
        if (after == before)
            root->InsertChild(settings, before);
        else
            root->InsertChildAfter(settings, after);
        after = settings;
    }
}

void FDXExporter::WriteFontSpec(wxXmlNode* element, const ScriptStyle& style)
{
    const wxString face = style.font;
    SetFDXAttribute(element, wxS("Font"), face == GetPrefs().GetString(wxS("Default font")) ? wxString(kFDXDefaultFace) : face);
    SetFDXAttribute(element, "Size", wxString::Format("%u", static_cast<unsigned>(style.size)));
    SetFDXAttribute(element, wxS("Style"), FDXStyleWords(style, kEffectAllCaps, wxS("AllCaps")));
}

void FDXExporter::WriteParagraphSpec(wxXmlNode* element, const ScriptStyle& style)
{
    const Screenplay& s = *m_screenplay;
    SetFDXAttribute(element, wxS("Alignment"), FDXAlignmentWord(style.align));
    SetFDXAttribute(element, wxS("LeftIndent"), Inches(int64_t{s.margin_left} + style.leftindent));
    SetFDXAttribute(element, wxS("RightIndent"),
                    Inches(int64_t{s.page_width} - s.margin_right - style.rightindent));
    const int64_t points = FDXSpaceBeforePoints(style.spacebefore, style.size, style.linespacing);
    SetFDXAttribute(element, "SpaceBefore", wxString::Format("%llu", static_cast<unsigned long long>(points)));
    SetFDXAttribute(element, wxS("Spacing"), FormatEnglishNumber("%.1f", style.linespacing));
    SetFDXAttribute(element, wxS("StartsNewPage"), FDXFlag(style.pagebreakbefore));
}

void FDXExporter::WritePageLayout(wxXmlNode* element)
{
    const Screenplay& s = *m_screenplay;
    const auto points = [](int32_t tenths) {
        return wxString::Format("%lld", static_cast<long long>(RoundedDown(
                                            FromTenthsOfMillimetre(tenths, kUnitPoints), INT_MIN, INT_MAX)));
    };
    SetFDXAttribute(element, wxS("TopMargin"), points(s.margin_top));
    SetFDXAttribute(element, wxS("BottomMargin"), points(s.margin_bottom));
    SetFDXAttribute(element, wxS("BreakDialogueAndActionAtSentences"), FDXFlag(s.break_on_sentences));
    if (s.normal_linesperinch == 5.5)
        SetFDXAttribute(element, wxS("DocumentLeading"), wxS("Loose"));
    else if (s.normal_linesperinch == 6.5)
        SetFDXAttribute(element, wxS("DocumentLeading"), wxS("Tight"));
    SetFDXAttribute(element, wxS("UsesSmartQuotes"), FDXFlag(GetPrefs().GetBool(wxS("Smart quotes"))));
    if (!IsA4(s.page_width, s.page_height))
        return;
    // The A4 size replaces the template's page size: a reader takes the
    // first "PageSize" it finds.
    for (wxXmlNode* child = element->GetChildren(); child != nullptr;) {
        wxXmlNode* next = child->GetNext();
        if (IsFDXElement(child, wxS("PageSize"))) {
            element->RemoveChild(child);
            delete child;
        }
        child = next;
    }
    auto* size = new wxXmlNode(wxXML_ELEMENT_NODE, wxS("PageSize"));
    SetFDXAttribute(size, wxS("Height"), "11.69");
    SetFDXAttribute(size, wxS("Width"), "8.26");
    element->AddChild(size);
}

// ---- Import

ScriptStyle& FDXImporter::AddUserStyle(const wxString& name)
{
    ScriptStyle style(m_screenplay, 0);
    style.name = name;
    style.set_mask |= kStyleName;
    auto& styles = m_screenplay->styles;
    styles.push_back(CloneScriptStyle(style));
    m_style_names.emplace(name, static_cast<int32_t>(styles.size() - 1));
    return *styles.back();
}

namespace {

void ReadFontSpec(ScriptStyle& style, const XmlTreeNode* spec)
{
    wxString value;
    if (spec->GetAttribute("Font", &value))
        style.SetFaceName(value == kFDXDefaultFace ? GetPrefs().GetString(wxS("Default font")) : value);
    // A size of 0 or below is no size: the style keeps its own.
    if (spec->GetAttribute("Size", &value)) {
        const double size = ParseEnglishNumber(value);
        if (size >= 1.0) {
            style.size = static_cast<int32_t>(std::min(size, double{INT32_MAX}));
            style.set_mask |= kStyleSize;
        }
    }
    if (!spec->GetAttribute("Style", &value))
        return;
    style.weight = value.Contains(wxS("Bold")) ? kWeightBold : kWeightNormal;
    style.slant = value.Contains(wxS("Italic")) ? kSlantItalic : kSlantUpright;
    style.underline = value.Contains(wxS("Underline")) ? 1 : 0;
    style.set_mask |= kStyleWeight | kStyleSlant | kStyleUnderline;
    if (value.Contains(wxS("AllCaps"))) {
        style.AddEffects(kEffectAllCaps);
    } else {
        style.effects &= ~uint64_t{kEffectAllCaps};
        style.effects_set &= ~uint64_t{kEffectAllCaps};
        if (style.effects_set == 0)
            style.set_mask &= ~kStyleEffects;
    }
}

// What a "ParagraphSpec" gave: its indents are then measured from the
// page's edge, its space before in points.
struct ReadSpec {
    bool left = false;
    bool right = false;
    bool space = false;
};

ReadSpec ReadParagraphSpec(ScriptStyle& style, const XmlTreeNode* spec)
{
    ReadSpec read;
    wxString value;
    if (spec->GetAttribute("Alignment", &value)) {
        style.align = value == wxS("Right") ? kAlignRight : value == wxS("Center") ? kAlignCentre : kAlignLeft;
        style.set_mask |= kStyleAlign;
    }
    if (spec->GetAttribute("LeftIndent", &value)) {
        style.leftindent = ToTenthsOfMillimetre(ParseEnglishNumber(value), kUnitInches);
        style.set_mask |= kStyleLeftIndent;
        read.left = true;
    }
    if (spec->GetAttribute("RightIndent", &value)) {
        style.rightindent = ToTenthsOfMillimetre(ParseEnglishNumber(value), kUnitInches);
        style.set_mask |= kStyleRightIndent;
        read.right = true;
    }
    if (spec->GetAttribute("Spacing", &value)) {
        style.linespacing = ParseEnglishNumber(value);
        style.set_mask |= kStyleLineSpacing;
    }
    if (spec->GetAttribute("StartsNewPage", &value) && value == wxS("Yes")) {
        style.pagebreakbefore = true;
        style.set_mask |= kStylePageBreakBefore;
    }
    if (!spec->GetAttribute("SpaceBefore", &value))
        return read;
    style.spacebefore = ParseEnglishNumber(value);
    style.set_mask |= kStyleSpaceBefore;
    read.space = true;
    return read;
}

}  // namespace

void FDXImporter::ReadElementSettings(const XmlTreeNode* element)
{
    wxString type = FDXAttribute(element, "Type");
    if (type.empty())
        return;
    if (type == FDXTypeOfBuiltin(kNormalText))
        type = ScriptStyle::GetBuiltinName(kNormalText);
    const int32_t index = FindStyle(type);
    ScriptStyle& style = index >= 0 ? *m_screenplay->styles[static_cast<size_t>(index)] : AddUserStyle(type);
    bool space_in_points = false;
    for (const XmlTreeNode* child = element->GetChildren(); child != nullptr; child = child->GetNext()) {
        if (IsFDXElement(child, "FontSpec")) {
            ReadFontSpec(style, child);
        } else if (IsFDXElement(child, "ParagraphSpec")) {
            const ReadSpec read = ReadParagraphSpec(style, child);
            space_in_points = read.space || space_in_points;
            if (read.left)
                m_page_edge_left.insert(&style);
            if (read.right)
                m_page_edge_right.insert(&style);
        }
    }
    if (&style == m_screenplay->styles[kNormalText])
        style.UpdateFixedPitch();
    // Space before in lines of the style's size, to the nearest half line.
    // Only a value just read is in points; a style without a size counts
    // lines of the format's default 12 points.
    if (!space_in_points)
        return;
    style.spacebefore = FDXSpaceBeforeLines(style.spacebefore, style.size, style.linespacing);
}

void FDXImporter::ReadPageLayout(const XmlTreeNode* element)
{
    Screenplay& s = *m_screenplay;
    wxString value;
    const auto points = [element](const char* name) {
        wxString text;
        return element->GetAttribute(name, &text) ? ParseXmlInt(text) : -1;
    };
    int32_t top = points("TopMargin");
    const int32_t bottom = points("BottomMargin");
    const int32_t header = points("HeaderMargin");
    s.break_on_sentences = FDXAttribute(element, "BreakDialogueAndActionAtSentences") == wxS("Yes");
    if (element->GetAttribute("DocumentLeading", &value)) {
        s.normal_linesperinch = value == wxS("Tight") || value == wxS("VeryTight") ? 6.5
                                : value == wxS("Loose")                       ? 5.5
                                                                         : 6.0;
    }
    // A top margin inside the header's is taken as an inch.
    if (header >= 0 && top <= header)
        top = 72;
    if (top >= 0)
        s.margin_top = ToTenthsOfMillimetre(top, kUnitPoints);
    if (bottom >= 0)
        s.margin_bottom = ToTenthsOfMillimetre(bottom, kUnitPoints);
    for (const XmlTreeNode* child = element->GetChildren(); child != nullptr; child = child->GetNext()) {
        if (IsFDXElement(child, "PageSize") && FDXAttribute(child, "Height") == wxS("11.69") &&
            FDXAttribute(child, "Width") == wxS("8.26")) {
            const wxSize a4 = A4Size();
            s.page_width = a4.x;
            s.page_height = a4.y;
        }
    }
}

void FDXImporter::NormalizeIndents()
{
    Screenplay& s = *m_screenplay;
    ScriptStyle& normal = *s.styles[kNormalText];
    if (normal.leftindent != 0 && normal.rightindent != 0) {
        s.margin_left = normal.leftindent;
        normal.leftindent = 0;
        s.margin_right = ClampLength(int64_t{s.page_width} - normal.rightindent);
        normal.rightindent = 0;
        normal.set_mask |= kStyleLeftIndent | kStyleRightIndent;
        // Only indents the file gave are measured from the page's edge:
        // an element the file has no settings for keeps its own.
        for (size_t i = 1; i < s.styles.size(); ++i) {
            ScriptStyle& style = *s.styles[i];
            if (m_page_edge_left.count(&style) != 0) {
                style.leftindent = ClampLength(int64_t{style.leftindent} - s.margin_left);
                style.set_mask |= kStyleLeftIndent;
            }
            if (m_page_edge_right.count(&style) != 0) {
                style.rightindent = ClampLength(int64_t{s.page_width} - s.margin_right - style.rightindent);
                style.set_mask |= kStyleRightIndent;
            }
        }
    }
    NormalizeParagraphIndents(s.root);
    if (s.title_page != nullptr)
        NormalizeParagraphIndents(s.title_page->GetRoot());
}

void FDXImporter::NormalizeParagraphIndents(Paragraph* first)
{
    const Screenplay& s = *m_screenplay;
    const int64_t text_right = int64_t{s.page_width} - s.margin_right;
    for (Paragraph* p = first; p != nullptr; p = p->GetNext()) {
        ScriptStyle own = p->style;
        if (own.IsSet(kStyleRightIndent)) {
            if (text_right == own.rightindent) {
                own.rightindent = 0;
                own.set_mask &= ~kStyleRightIndent;
            } else {
                own.rightindent = ClampLength(text_right - own.rightindent);
            }
        }
        if (own.IsSet(kStyleLeftIndent)) {
            if (own.leftindent == s.margin_left) {
                own.leftindent = 0;
                own.set_mask &= ~kStyleLeftIndent;
            } else {
                own.leftindent = ClampLength(int64_t{own.leftindent} - s.margin_left);
            }
        }
        p->style = own;
    }
}
