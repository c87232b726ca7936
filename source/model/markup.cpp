#include "model/markup.h"

#include "model/paragraph.h"
#include "model/scriptstyle.h"
#include "model/xml_util.h"

namespace {

const wxString kBreak = wxS("<br/>");

bool StartsWithAt(const wxString& text, size_t position, const wxString& prefix)
{
    return text.compare(position, prefix.length(), prefix) == 0;
}

// From the "<" at position to the first unquoted ">", included.
size_t MeasureTag(const wxString& text, size_t position)
{
    bool quoted = false;
    for (size_t i = position; i < text.length(); ++i) {
        const wxUniChar c = text[i];
        if (c == '"')
            quoted = !quoted;
        else if (c == '>' && !quoted)
            return i - position + 1;
    }
    return text.length() - position;
}

// The length of the escape or line-break tag that stands for one character
// at position, or 1 for any other character.
size_t CharacterLength(const wxString& marked, size_t position)
{
    if (StartsWithAt(marked, position, kBreak))
        return kBreak.length();
    if (marked[position] == '&') {
        for (const wxString entity : {wxS("&amp;"), wxS("&lt;"), wxS("&gt;")}) {
            if (StartsWithAt(marked, position, entity))
                return entity.length();
        }
    }
    return 1;
}

wxString ValueTag(const MarkupTagPair& tag, const wxString& value)
{
    wxString prefix = tag.open;
    prefix.RemoveLast();
    return prefix + wxS("=\"") + value + wxS("\">");
}

// Steps 1 and 2 of GetMarkup: face and size.
void FaceAndSizeMarkup(const ScriptStyle& from, const ScriptStyle& to, wxString& out)
{
    if (from.font != to.font) {
        if (from.IsSet(kStyleFace))
            InsertBeforeClosingTags(out, GetMarkupTag(kTagFont).close);
        if (to.IsSet(kStyleFace))
            out += ValueTag(GetMarkupTag(kTagFont), to.font);
    }
    if (from.size != to.size) {
        if (from.IsSet(kStyleSize))
            InsertBeforeClosingTags(out, GetMarkupTag(kTagSize).close);
        if (to.IsSet(kStyleSize))
            out += wxString::Format(wxS("<size=\"%u\">"), static_cast<unsigned>(to.size));
    }
}

void OnOffMarkup(bool differs, bool on, MarkupTagId id, wxString& out)
{
    if (!differs)
        return;
    if (on)
        out += GetMarkupTag(id).open;
    else
        InsertBeforeClosingTags(out, GetMarkupTag(id).close);
}

void ValueMarkup(bool differs, bool from_sets, bool to_sets, MarkupTagId id, const wxString& value,
                 wxString& out)
{
    if (!differs)
        return;
    if (from_sets)
        InsertBeforeClosingTags(out, GetMarkupTag(id).close);
    if (to_sets)
        out += ValueTag(GetMarkupTag(id), value);
}

// Reads the tag at position into its name (with ">") and its value.
size_t ReadTag(const wxString& text, size_t position, wxString& name, wxString& value)
{
    size_t i = position;
    while (i < text.length()) {
        const wxUniChar c = text[i];
        if (c == '=') {
            i += 2;  // the "=" and the opening quote
            while (i < text.length() && text[i] != '>') {
                if (text[i] != '"')
                    value += text[i];
                ++i;
            }
            if (i < text.length()) {
                name += '>';
                ++i;
            }
            break;
        }
        name += c;
        ++i;
        if (c == '>')
            break;
    }
    return std::min(i, text.length()) - position;
}

bool ApplyOpeningTag(const wxString& name, const wxString& value, ScriptStyle& format)
{
    const auto& tags = MarkupTagPairs();
    if (name == tags[kTagBold].open) {
        format.weight = kWeightBold;
        format.set_mask |= kStyleWeight;
    } else if (name == tags[kTagItalic].open) {
        format.slant = kSlantItalic;
        format.set_mask |= kStyleSlant;
    } else if (name == tags[kTagUnderline].open) {
        format.underline = 1;
        format.set_mask |= kStyleUnderline;
    } else if (name == tags[kTagStrike].open) {
        format.AddEffects(kEffectStrikethrough);
    } else if (name == tags[kTagFont].open) {
        format.SetFaceName(value);
    } else if (name == tags[kTagSize].open) {
        format.size = ParseXmlInt(value);
        format.set_mask |= kStyleSize;
    } else if (name == tags[kTagColour].open) {
        format.SetTextColour(ColourFromXml(value));
    } else if (name == tags[kTagBackground].open) {
        format.SetBackgroundColour(ColourFromXml(value));
    } else if (name == tags[kTagLabel].open) {
        format.tag_label = value;
        format.set_mask |= kStyleTag;
    } else if (name == tags[kTagCategory].open) {
        format.tag_category = value;
        format.set_mask |= kStyleTag;
    } else if (name == tags[kTagRevision].open) {
        format.SetRevision(static_cast<uint32_t>(ParseXmlInt(value)));
    } else {
        return false;
    }
    return true;
}

void ApplyClosingTag(const wxString& name, ScriptStyle& format, const ScriptStyle& style)
{
    const auto& tags = MarkupTagPairs();
    if (name == tags[kTagBold].close) {
        format.weight = kWeightNormal;
        format.set_mask &= ~kStyleWeight;
    } else if (name == tags[kTagItalic].close) {
        format.slant = kSlantUpright;
        format.set_mask &= ~kStyleSlant;
    } else if (name == tags[kTagUnderline].close) {
        format.underline = 0;
        format.set_mask &= ~kStyleUnderline;
    } else if (name == tags[kTagStrike].close) {
        format.ClearFormatFlags(kEffectStrikethrough);
    } else if (name == tags[kTagFont].close) {
        format.font = style.font;
        format.set_mask &= ~kStyleFace;
    } else if (name == tags[kTagSize].close) {
        format.size = style.size;
        format.set_mask &= ~kStyleSize;
    } else if (name == tags[kTagColour].close) {
        format.SetTextColour(style.color);
        format.set_mask &= ~kStyleColour;
    } else if (name == tags[kTagBackground].close) {
        format.SetBackgroundColour(style.bgcolor);
        format.set_mask &= ~kStyleBackground;
    } else if (name == tags[kTagLabel].close || name == tags[kTagCategory].close) {
        format.ClearTag();
    } else if (name == tags[kTagRevision].close) {
        format.SetRevision(style.revision);
        format.set_mask &= ~kStyleRevision;
    }
}

}  // namespace

const std::vector<MarkupTagPair>& MarkupTagPairs()
{
    static const std::vector<MarkupTagPair> pairs = {
        {wxS("<b>"), wxS("</b>"), kStyleWeight, false, 0},
        {wxS("<i>"), wxS("</i>"), kStyleSlant, false, 0},
        {wxS("<u>"), wxS("</u>"), kStyleUnderline, false, 0},
        {wxS("<strike>"), wxS("</strike>"), kStyleEffects, false, kEffectStrikethrough},
        {wxS("<font>"), wxS("</font>"), kStyleFace, true, 0},
        {wxS("<size>"), wxS("</size>"), kStyleSize, true, 0},
        {wxS("<color>"), wxS("</color>"), kStyleColour, true, 0},
        {wxS("<bgcolor>"), wxS("</bgcolor>"), kStyleBackground, true, 0},
        {wxS("<tag_label>"), wxS("</tag_label>"), kStyleTag, true, 0},
        {wxS("<tag_category>"), wxS("</tag_category>"), kStyleTag, true, 0},
        {wxS("<rev>"), wxS("</rev>"), kStyleRevision, true, 0},
        {wxS("<mark>"), wxString(), 0, true, 0},
    };
    return pairs;
}

const MarkupTagPair& GetMarkupTag(MarkupTagId id)
{
    return MarkupTagPairs()[static_cast<size_t>(id)];
}

wxString EscapeMarkupText(const wxString& text)
{
    wxString out;
    out.reserve(text.length());
    for (const wxUniChar c : text) {
        if (c == '&')
            out += wxS("&amp;");
        else if (c == '<')
            out += wxS("&lt;");
        else if (c == '>')
            out += wxS("&gt;");
        else if (c == '\n')
            out += kBreak;
        else
            out += c;
    }
    return out;
}

wxString UnescapeMarkupText(const wxString& text)
{
    if (text.find('&') == wxString::npos)
        return text;
    wxString out = text;
    out.Replace(wxS("&lt;"), wxS("<"));
    out.Replace(wxS("&gt;"), wxS(">"));
    out.Replace(wxS("&amp;"), wxS("&"));
    return out;
}

size_t ApplyMarkupTag(const wxString& text, size_t position, ScriptStyle& format,
                      const ScriptStyle& paragraph_style)
{
    wxString name;
    wxString value;
    const size_t consumed = ReadTag(text, position, name, value);
    if (!ApplyOpeningTag(name, value, format))
        ApplyClosingTag(name, format, paragraph_style);
    return consumed;
}

void StripMarkupTag(wxString& text, const MarkupTagPair& tag)
{
    wxString search = tag.open;
    if (tag.has_value)
        search.RemoveLast();
    for (size_t at = text.find(search); at != wxString::npos; at = text.find(search, at)) {
        const size_t length = GetOpeningTagLength(text, at);
        text.erase(at, std::max<size_t>(length, 1));
    }
    if (!tag.close.empty())
        text.Replace(tag.close, wxString());
}

size_t GetOpeningTagLength(const wxString& text, size_t position)
{
    if (position >= text.length() || text[position] != '<')
        return 0;
    if (StartsWithAt(text, position, wxS("</")) || StartsWithAt(text, position, kBreak))
        return 0;
    return MeasureTag(text, position);
}

size_t GetClosingTagLength(const wxString& text, size_t position)
{
    if (!StartsWithAt(text, position, wxS("</")))
        return 0;
    return MeasureTag(text, position);
}

size_t GetTagRunLength(const wxString& text, size_t position)
{
    size_t total = 0;
    while (position + total < text.length()) {
        const size_t opening = GetOpeningTagLength(text, position + total);
        total += opening;
        const size_t closing = GetClosingTagLength(text, position + total);
        total += closing;
        if (opening == 0 && closing == 0)
            break;
    }
    return total;
}

size_t GetTrailingClosingTagsLength(const wxString& text, size_t last)
{
    size_t total = 0;
    size_t end = last + 1;  // one past the ">" of the tag being looked at
    while (end > 0 && end <= text.length() && text[end - 1] == '>') {
        bool quoted = false;
        size_t start = end - 1;
        bool found = false;
        while (start > 0) {
            --start;
            const wxUniChar c = text[start];
            if (c == '"')
                quoted = !quoted;
            else if (c == '<' && !quoted) {
                found = true;
                break;
            }
        }
        if (!found || !StartsWithAt(text, start, wxS("</")))
            break;
        total += end - start;
        end = start;
    }
    return total;
}

void InsertBeforeClosingTags(wxString& markup, const wxString& closing_tag)
{
    if (markup.empty()) {
        markup = closing_tag;
        return;
    }
    const size_t trailing = GetTrailingClosingTagsLength(markup, markup.length() - 1);
    markup.insert(markup.length() - trailing, closing_tag);
}

size_t GetMarkedTextIndex(const wxString& marked, int32_t n)
{
    size_t i = 0;
    for (int32_t count = 0; count < n; ++count) {
        i += GetTagRunLength(marked, i);
        if (i >= marked.length())
            return marked.length();
        i += CharacterLength(marked, i);
    }
    return std::min(i, marked.length());
}

wxString ScriptStyle::GetMarkup(const ScriptStyle& from, const ScriptStyle& to)
{
    wxString out;
    FaceAndSizeMarkup(from, to, out);
    OnOffMarkup(from.weight != to.weight, to.weight > kWeightNormal, kTagBold, out);
    OnOffMarkup(from.slant != to.slant, to.slant > kSlantUpright, kTagItalic, out);
    OnOffMarkup(from.underline != to.underline, to.underline != 0, kTagUnderline, out);
    // Colours are written out only where they change: formatting them is
    // most of the cost of a run's markup.
    const bool colour_differs = from.color != to.color;
    ValueMarkup(colour_differs, from.IsSet(kStyleColour), to.IsSet(kStyleColour), kTagColour,
                colour_differs ? ColourToXml(to.color) : wxString(), out);
    const bool background_differs = from.bgcolor != to.bgcolor;
    ValueMarkup(background_differs, from.IsSet(kStyleBackground), to.IsSet(kStyleBackground),
                kTagBackground, background_differs ? ColourToXml(to.bgcolor) : wxString(), out);
    ValueMarkup(from.tag_label != to.tag_label, from.IsSet(kStyleTag), to.IsSet(kStyleTag), kTagLabel,
                to.tag_label, out);
    ValueMarkup(from.tag_category != to.tag_category, from.IsSet(kStyleTag), to.IsSet(kStyleTag),
                kTagCategory, to.tag_category, out);
    const bool from_strike = ((from.effects | from.effects_set) & kEffectStrikethrough) != 0;
    const bool to_strike = ((to.effects | to.effects_set) & kEffectStrikethrough) != 0;
    OnOffMarkup(from_strike != to_strike, to_strike, kTagStrike, out);
    if (from.revision != to.revision) {
        if (from.revision != 0)
            InsertBeforeClosingTags(out, GetMarkupTag(kTagRevision).close);
        if (to.revision != 0)
            out += wxString::Format(wxS("<rev=\"%d\">"), static_cast<int>(to.revision));
    }
    return out;
}

wxString Paragraph::ToMarkedText() const
{
    const ScriptStyle blank;
    wxString out;
    for (size_t i = 0; i < runs.GetCount(); ++i) {
        const TextLeaf& run = runs[i];
        out += ScriptStyle::GetMarkup(blank, run.format);
        out += EscapeMarkupText(run.text.ToString());
        out += ScriptStyle::GetMarkup(run.format, blank);
    }
    for (const ParagraphMark& mark : Extras().marks) {
        size_t at = mark.at <= 0 ? 0 : GetMarkedTextIndex(out, mark.at);
        at += GetTagRunLength(out, at);
        out.insert(at, wxString::Format(wxS("<mark=\"%u\">"), static_cast<unsigned>(mark.revision)));
    }
    return out;
}

namespace {

// The level of a mark tag at position: the one or two digits after
// <mark=" , 0 when the tag is cut short or holds no digit there.
uint32_t ReadMarkLevel(const wxString& text, size_t position)
{
    if (text.length() - position < 9)
        return 0;
    const auto digit = [&](size_t at) { return at < text.length() && wxIsdigit(text[at]); };
    if (!digit(position + 7))
        return 0;
    uint32_t level = static_cast<uint32_t>(text[position + 7].GetValue() - '0');
    if (digit(position + 8))
        level = level * 10 + static_cast<uint32_t>(text[position + 8].GetValue() - '0');
    return level;
}

}  // namespace

void Paragraph::FromMarkedText(const wxString& text)
{
    ClearText();
    SetMarks({});
    // Text without tags is one run in the plain format.
    if (text.find('<') == wxString::npos) {
        runs.Last().text = UnescapeMarkupText(text);
        return;
    }
    ScriptStyle current;
    wxString buffer;
    int32_t count = 0;
    size_t i = 0;
    while (true) {
        if (i >= text.length()) {
            runs.Last().text = UnescapeMarkupText(buffer);
            break;
        }
        if (text[i] != '<') {
            buffer += text[i++];
        } else if (StartsWithAt(text, i, wxS("<br>")) || StartsWithAt(text, i, kBreak)) {
            buffer += '\n';
            i += StartsWithAt(text, i, kBreak) ? kBreak.length() : 4;
        } else if (StartsWithAt(text, i, wxS("<mark"))) {
            ParagraphMark mark;
            mark.at = count + static_cast<int32_t>(UnescapeMarkupText(buffer).length());
            mark.revision = ReadMarkLevel(text, i);
            // One mark per offset, whatever the text holds: a later mark at
            // the same character takes the earlier one's place.
            AddMarkAlone(mark);
            ScriptStyle ignored;
            i += std::max<size_t>(ApplyMarkupTag(text, i, ignored, style), 1);
        } else if (!buffer.empty()) {
            const wxString decoded = UnescapeMarkupText(buffer);
            runs.Last().text = decoded;
            runs.Add(TextLeaf());
            count += static_cast<int32_t>(decoded.length());
            buffer.clear();
        } else {
            i += std::max<size_t>(ApplyMarkupTag(text, i, current, style), 1);
            runs.Last().SetFormat(current);
        }
    }
}
