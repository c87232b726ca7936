// The "settings" and "orvane_settings" elements: page, continuation,
// header, locking and revision settings, and how the document was viewed.

#include "foundation/locale.h"
#include "foundation/version.h"
#include "foundation/xmltree.h"
#include "model/paginator.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/titlepage.h"
#include "model/viewerservices.h"
#include "model/xml_util.h"

#include <wx/tokenzr.h>
#include <wx/utils.h>
#include <wx/xml/xml.h>

#include <initializer_list>

namespace {

struct LengthAttribute {
    const char* name;
    int32_t Screenplay::*field;
};

const LengthAttribute kPageLengths[] = {
    {"page_width", &Screenplay::page_width},     {"page_height", &Screenplay::page_height},
    {"margin_top", &Screenplay::margin_top},     {"margin_bottom", &Screenplay::margin_bottom},
    {"margin_left", &Screenplay::margin_left},   {"margin_right", &Screenplay::margin_right},
};

const char* const kShowRevisionNames[] = {"none", "current", "all", "page", "selected"};

int32_t ShowRevisionsFromText(const wxString& text)
{
    if (text == wxS("true") || text == wxS("current"))
        return kShowRevisionsCurrent;
    if (text == wxS("all"))
        return kShowRevisionsAll;
    if (text == wxS("page"))
        return kShowRevisionsPage;
    if (text == wxS("selected"))
        return kShowRevisionsSelected;
    return kShowRevisionsNone;
}

// Reading rules: A any (when present), N non-empty, flag forms of both.
bool ReadAny(const XmlTreeNode* node, const char* name, wxString& out)
{
    return node->GetAttribute(wxString::FromAscii(name), &out);
}

template <typename Text>
void ReadText(const XmlTreeNode* node, const char* name, Text& field)
{
    wxString value;
    if (ReadAny(node, name, value))
        field = value;
}

void ReadFlagAny(const XmlTreeNode* node, const char* name, bool& field)
{
    wxString value;
    if (ReadAny(node, name, value))
        field = value == wxS("true");
}

void ReadFlagNonEmpty(const XmlTreeNode* node, const char* name, bool& field)
{
    wxString value;
    if (ReadAny(node, name, value) && !value.empty())
        field = value == wxS("true");
}

void ReadPositiveReal(const XmlTreeNode* node, const char* name, double& field)
{
    wxString value;
    if (!ReadAny(node, name, value))
        return;
    const double number = ParseEnglishNumber(value);
    if (number > 0)
        field = number;
}

void SaveOldNumbering(const Screenplay& s, wxXmlNode* node)
{
    const ScriptStyle& scene = *s.styles[kSceneHeading];
    const ScriptStyle& character = *s.styles[kCharacter];
    AddXmlTrueFalse(node, wxS("scene_numbering"), scene.numbering);
    AddXmlAttr(node, wxS("scenenumber_mode"), NumberModeText(scene.number_mode, false));
    AddXmlTrueFalse(node, wxS("scenenumber_skip_io"), (scene.number_mode & kNumberModeSkipIO) != 0);
    AddXmlAttr(node, wxS("scenenumber_start"), scene.number_start);
    AddXmlAttr(node, wxS("scenenumber_format"), scene.number_format);
    AddXmlInt(node, wxS("scenenumber_position"), static_cast<uint32_t>(scene.number_position));
    AddXmlTrueFalse(node, wxS("scenes_locked"), scene.number_locked);
    AddXmlTrueFalse(node, wxS("auto_omit_scenes"), scene.autoomit);
    AddXmlAttr(node, wxS("omitted_text"), scene.omitted_text);
    AddXmlTrueFalse(node, wxS("dialogue_numbering"), character.numbering);
    AddXmlAttr(node, wxS("dialoguenumber_start"), character.number_start);
    AddXmlAttr(node, wxS("dialoguenumber_format"), character.number_format);
    AddXmlTrueFalse(node, wxS("dialogue_locked"), character.number_locked);
}

// From version 40 on a style's numbering is written only while the style
// marks it as its own: whatever an older file gave the style is marked so,
// or saving the file again would lose it.
void MarkOldNumberingRead(const XmlTreeNode* node, std::initializer_list<const char*> names, ScriptStyle& style)
{
    for (const char* name : names) {
        if (node->HasAttribute(wxString::FromAscii(name)))
            style.set_mask |= kStyleNumbering;
    }
}

void ReadNumberStart(const XmlTreeNode* node, const char* name, ScriptStyle& style)
{
    wxString value;
    if (ReadAny(node, name, value))
        style.number_start = value.empty() ? wxString(wxS("1")) : value;
}

void LoadOldNumbering(Screenplay& s, const XmlTreeNode* node)
{
    ScriptStyle& scene = *s.styles[kSceneHeading];
    ScriptStyle& character = *s.styles[kCharacter];
    wxString value;
    ReadFlagAny(node, "scene_numbering", scene.numbering);
    if (ReadAny(node, "scenenumber_mode", value)) {
        scene.number_mode = NumberModeFromText(value, false);
        if (GetXmlTrue(node, wxS("scenenumber_skip_io")))
            scene.number_mode |= kNumberModeSkipIO;
    }
    ReadNumberStart(node, "scenenumber_start", scene);
    if (ReadAny(node, "scenenumber_format", value))
        scene.number_format = value.empty() ? wxString(wxS("#")) : value;
    if (ReadAny(node, "scenenumber_position", value))
        scene.number_position = ParseXmlInt(value);
    ReadFlagAny(node, "scenes_locked", scene.number_locked);
    ReadFlagAny(node, "auto_omit_scenes", scene.autoomit);
    ReadText(node, "omitted_text", scene.omitted_text);
    ReadFlagAny(node, "dialogue_numbering", character.numbering);
    ReadNumberStart(node, "dialoguenumber_start", character);
    if (ReadAny(node, "dialoguenumber_format", value)) {
        if (value.length() == 2 && !value.Contains(wxS("#")))
            value = wxString(value[0]) + wxS("#") + wxString(value[1]);
        character.number_format = value;
    }
    ReadFlagAny(node, "dialogue_locked", character.number_locked);
    MarkOldNumberingRead(node, {"scene_numbering", "scenenumber_mode", "scenenumber_start", "scenenumber_format",
                                "scenenumber_position", "scenes_locked", "auto_omit_scenes", "omitted_text"},
                         scene);
    MarkOldNumberingRead(node, {"dialogue_numbering", "dialoguenumber_start", "dialoguenumber_format",
                                "dialogue_locked"},
                         character);
}

void SavePageSettings(const Screenplay& s, wxXmlNode* node)
{
    for (const LengthAttribute& length : kPageLengths)
        AddXmlInt(node, wxString::FromAscii(length.name), s.*length.field);
    AddXmlAttr(node, wxS("normal_linesperinch"), FormatEnglishNumber(wxS("%.1f"), s.normal_linesperinch));
    AddXmlAttr(node, wxS("element_spacing"), FormatEnglishNumber(wxS("%.2f"), s.element_spacing));
    AddXmlTrueFalse(node, wxS("break_on_sentences"), s.break_on_sentences);
    AddXmlTrueFalse(node, wxS("dialogue_continues"), s.dialogue_continues);
    AddXmlTrueFalse(node, wxS("dialogue_pagebreaks"), s.dialogue_pagebreaks);
    AddXmlAttr(node, wxS("cont_text"), s.cont_text);
    AddXmlAttr(node, wxS("more_text"), s.more_text);
    AddXmlTrueFalse(node, wxS("scenes_continue"), s.scenes_continue);
    AddXmlAttr(node, wxS("continued_text"), s.continued_text);
    AddXmlTrueFalse(node, wxS("number_continued"), s.number_continued);
    AddXmlAttr(node, wxS("scene_time_separator"), s.scene_time_separator);
    AddXmlAttr(node, wxS("page_header"), s.page_header);
    AddXmlAttr(node, wxS("page_footer"), s.page_footer);
    AddXmlInt(node, wxS("header_alignment"), s.header_alignment);
    AddXmlInt(node, wxS("footer_alignment"), s.footer_alignment);
    AddXmlTrueFalse(node, wxS("header_first_page"), s.header_first_page);
    AddXmlTrueFalse(node, wxS("footer_first_page"), s.footer_first_page);
    AddXmlTrueFalse(node, wxS("pages_locked"), s.pages_locked);
    AddXmlAttr(node, wxS("pagenumber_start"), s.pagenumber_start);
    AddXmlAttr(node, wxS("pagenumber_mode"), NumberModeText(s.pagenumber_mode, false));
}

// The margins and lengths (the page size only with_page_size), line
// spacing and the MORE, CONT'D and CONTINUED settings, which a document and
// a template's formatting read alike.
void LoadLayoutSettings(Screenplay& s, const XmlTreeNode* node, bool with_page_size)
{
    for (const LengthAttribute& length : kPageLengths) {
        const bool page_size =
            length.field == &Screenplay::page_width || length.field == &Screenplay::page_height;
        wxString value;
        if ((with_page_size || !page_size) && ReadAny(node, length.name, value) &&
            ParseXmlInt(value) > 0)
            s.*length.field = ParseXmlInt(value);
    }
    ReadPositiveReal(node, "normal_linesperinch", s.normal_linesperinch);
    ReadPositiveReal(node, "element_spacing", s.element_spacing);
    s.break_on_sentences = GetXmlTrue(node, wxS("break_on_sentences"));
    ReadFlagNonEmpty(node, "dialogue_continues", s.dialogue_continues);
    ReadFlagNonEmpty(node, "dialogue_pagebreaks", s.dialogue_pagebreaks);
    ReadText(node, "cont_text", s.cont_text);
    ReadText(node, "more_text", s.more_text);
    ReadFlagNonEmpty(node, "scenes_continue", s.scenes_continue);
    ReadText(node, "continued_text", s.continued_text);
    ReadFlagNonEmpty(node, "number_continued", s.number_continued);
    ReadText(node, "scene_time_separator", s.scene_time_separator);
}

// The header and footer texts, alignments and first-page flags that the
// node gives; the others keep their values.
void LoadHeaderFooter(Screenplay& s, const XmlTreeNode* node)
{
    ReadText(node, "page_header", s.page_header);
    ReadText(node, "page_footer", s.page_footer);
    wxString value;
    if (ReadAny(node, "header_alignment", value))
        s.header_alignment = static_cast<uint32_t>(ParseXmlInt(value));
    if (ReadAny(node, "footer_alignment", value))
        s.footer_alignment = static_cast<uint32_t>(ParseXmlInt(value));
    ReadFlagAny(node, "header_first_page", s.header_first_page);
    ReadFlagAny(node, "footer_first_page", s.footer_first_page);
}

void LoadPageSettings(Screenplay& s, const XmlTreeNode* node)
{
    LoadLayoutSettings(s, node, true);
    wxString value;
    if (ReadAny(node, "pagenumber_format", value)) {
        s.page_header = value;
        s.header_first_page = GetXmlTrue(node, wxS("pagenumber_first"));
        s.footer_first_page = true;
    }
    LoadHeaderFooter(s, node);
    s.pages_locked = GetXmlTrue(node, wxS("pages_locked"));
    ReadText(node, "pagenumber_start", s.pagenumber_start);
    if (s.pagenumber_start.empty())
        s.pagenumber_start = wxS("1");
    s.pagenumber_mode = NumberModeFromText(GetXmlText(node, wxS("pagenumber_mode")), false);
}

// The page text settings that a template passes on to a document.
void LoadTemplateSettings(Screenplay& s, const XmlTreeNode* node)
{
    LoadLayoutSettings(s, node, false);
    LoadHeaderFooter(s, node);
    s.page_header.Replace(wxS("{PageRevColor}"), wxS("{PageColor}"));
    s.page_footer.Replace(wxS("{PageRevColor}"), wxS("{PageColor}"));
}

void DropCachedBases(Paragraph* first)
{
    for (Paragraph* p = first; p != nullptr; p = p->GetNext())
        p->style->DropBaseStyleCache();
}

void LoadRevisionSettings(Screenplay& s, const XmlTreeNode* node)
{
    wxString value;
    if (ReadAny(node, "revision", value) && ParseXmlInt(value) > 0)
        s.revision = static_cast<uint32_t>(ParseXmlInt(value));
    if (ReadAny(node, "document_revision", value))
        s.document_revision = ParseXmlInt(value);
    s.revision_mode = GetXmlTrue(node, wxS("revision_mode"));
    s.show_revisions = ShowRevisionsFromText(GetXmlText(node, wxS("show_revisions")));
    if (GetXmlTrue(node, wxS("show_all_revisions")))
        s.show_revisions = kShowRevisionsAll;
    s.selected_revisions.clear();
    if (ReadAny(node, "selected_revisions", value)) {
        const auto levels = static_cast<int32_t>(s.revision_names.size());
        for (const wxString& piece : wxStringTokenize(value, wxS(","), wxTOKEN_RET_EMPTY_ALL)) {
            const int32_t level = ParseXmlInt(piece);
            if (level > 0 && level < levels)
                s.selected_revisions.push_back(level);
        }
    }
}

void ReadNarration(Screenplay& s, const XmlTreeNode* node)
{
    ReadText(node, "narrator", s.narrator);
    ReadFlagAny(node, "narrator_default", s.narrator_default);
}

// The caret, else the start of the selection, when it is a position.
bool GetViewPosition(const Screenplay& s, ScriptPosition& position)
{
    if (s.viewer == nullptr)
        return false;
    position = s.edit.caret;
    if (position.IsValid())
        return true;
    position = s.edit.selection.start;
    return position.IsValid();
}

void ReadLastPosition(Screenplay& s, const wxString& value)
{
    const int comma = value.Find(',');
    if (comma == wxNOT_FOUND)
        return;
    const wxString first = value.Left(static_cast<size_t>(comma));
    const wxString second = value.Mid(static_cast<size_t>(comma) + 1);
    const auto read = [](const wxString& text) {
        long number = 0;
        return text.ToLong(&number) ? ParseXmlInt(text) : -1;
    };
    const int32_t paragraph = read(first);
    int32_t offset = read(second);
    if (paragraph < 0 || offset < 0)
        return;
    if (Paragraph* p = FindParagraphByIndex(s.root, paragraph))
        offset = FromUtf16Offset(p->GetText(), offset);
    s.last_position.paragraph = paragraph;
    s.last_position.offset = offset;
}

}  // namespace

bool Screenplay::SaveSettings(wxXmlNode* node) const
{
    const int version = GetFormatVersion();
    SavePageSettings(*this, node);
    if (version < 40)
        SaveOldNumbering(*this, node);
    AddXmlInt(node, wxS("revision"), revision);
    AddXmlInt(node, wxS("document_revision"), document_revision);
    AddXmlTrueFalse(node, wxS("revision_mode"), revision_mode);
    const bool known = show_revisions >= 0 && show_revisions <= kShowRevisionsSelected;
    AddXmlAttr(node, wxS("show_revisions"),
               wxString::FromAscii(kShowRevisionNames[known ? show_revisions : kShowRevisionsNone]));
    if (version >= 40) {
        // Only the levels that reading keeps: a copy read from this text
        // (another writer's in a shared session) must save the same text.
        const auto known_levels = static_cast<int32_t>(revision_names.size());
        wxString levels;
        for (const int32_t level : selected_revisions)
            if (level > 0 && level < known_levels)
                levels += (levels.empty() ? wxString() : wxString(wxS(","))) + wxString::Format(wxS("%d"), level);
        AddXmlAttr(node, wxS("selected_revisions"), levels);
    }
    return true;
}

bool Screenplay::LoadSettings(const XmlTreeNode* node)
{
    LoadPageSettings(*this, node);
    if (GetFormatVersion() < 40)
        LoadOldNumbering(*this, node);
    LoadRevisionSettings(*this, node);
    ReadNarration(*this, node);
    return true;
}

bool Screenplay::ApplyFormatting(const XmlTreeNode* root_node)
{
    if (title_page != nullptr && title_page->IsOpen())
        title_page->SetOpen(false);
    if (root_node == nullptr) {
        SetDefaultPageSettings();
        ResetStyles();
    } else {
        bool read = true;
        for (const XmlTreeNode* c = root_node->GetChildren(); c != nullptr; c = c->GetNext()) {
            if (c->IsElement() && c->GetName() == wxS("styles"))
                read = LoadStyles(c);
        }
        if (!read)
            return false;
        for (const XmlTreeNode* c = root_node->GetChildren(); c != nullptr; c = c->GetNext()) {
            if (c->IsElement() && c->GetName() == wxS("settings"))
                LoadTemplateSettings(*this, c);
        }
    }
    DropCachedBases(root);
    if (title_page != nullptr)
        DropCachedBases(title_page->GetRoot());
    // Every page may have moved: the page table starts again from the first
    // page, laid out at once as far as the caret.
    if (paginator != nullptr)
        paginator->RestartThroughCaret(viewer != nullptr ? edit.caret : ScriptPosition());
    changes.Publish(ScriptChange::StylesChanged());
    changes.Publish(ScriptChange::Of(ScriptChange::Kind::Lists));
    changes.Publish(ScriptChange::Of(ScriptChange::Kind::Structure));
    changes.Publish(ScriptChange::TextOf(nullptr));
    if (viewer != nullptr) {
        changes.Publish(ScriptChange::Of(ScriptChange::Kind::CaretPlaced));
        changes.Publish(ScriptChange::Of(ScriptChange::Kind::CaretRevealed));
    }
    forced_modified = true;
    UpdateModified(false);
    return true;
}

bool Screenplay::SaveViewSettings(wxXmlNode* node) const
{
    AddXmlAttr(node, wxS("saved_with"), GetFullVersionString());
    AddXmlAttr(node, wxS("saved_os"), OsDescription());
    if (saving_as_template) {
        AddXmlAttr(node, wxS("is_template"), wxS("true"));
        return true;
    }
    ScriptPosition position;
    if (GetViewPosition(*this, position)) {
        const int32_t offset = ToUtf16Offset(position.paragraph->GetText(), position.offset);
        AddXmlAttr(node, wxS("last_position"),
                   wxString::Format(wxS("%u,%d"), static_cast<unsigned>(position.paragraph->index), offset));
    }
    if (hide_synopsis)
        AddXmlAttr(node, wxS("hide_synopsis"), wxS("true"));
    if (hide_notes)
        AddXmlAttr(node, wxS("hide_notes"), wxS("true"));
    if (hide_bookmarks)
        AddXmlAttr(node, wxS("hide_bookmarks"), wxS("true"));
    const IndexCardSettings& cards = index_cards;
    AddXmlInt(node, wxS("index_cards_show"), cards.show);
    AddXmlInt(node, wxS("index_cards_text_size"), cards.text_size);
    AddXmlTrueFalse(node, wxS("index_cards_use_folders"), cards.use_folders);
    AddXmlTrueFalse(node, wxS("index_cards_use_colors"), cards.use_colors);
    AddXmlInt(node, wxS("navigator_show"), navigator_show);
    AddXmlInt(node, wxS("navigator_pagecount"), navigator_pagecount);
    AddXmlAttr(node, wxS("narrator"), narrator);
    AddXmlTrueFalse(node, wxS("narrator_default"), narrator_default);
    return true;
}

bool Screenplay::LoadViewSettings(const XmlTreeNode* node)
{
    if (GetXmlTrue(node, wxS("is_template")))
        return true;
    wxString value;
    if (node->GetAttribute(wxS("last_position"), &value))
        ReadLastPosition(*this, value);
    hide_synopsis = GetXmlTrue(node, wxS("hide_synopsis"));
    hide_notes = GetXmlTrue(node, wxS("hide_notes"));
    hide_bookmarks = GetXmlTrue(node, wxS("hide_bookmarks"));
    IndexCardSettings& cards = index_cards;
    cards.show = GetXmlInt(node, wxS("index_cards_show"), cards.show);
    cards.text_size = GetXmlInt(node, wxS("index_cards_text_size"), cards.text_size);
    cards.use_folders = GetXmlTrue(node, wxS("index_cards_use_folders"), cards.use_folders);
    cards.use_colors = GetXmlTrue(node, wxS("index_cards_use_colors"), cards.use_colors);
    navigator_show = GetXmlInt(node, wxS("navigator_show"), navigator_show);
    navigator_pagecount = GetXmlInt(node, wxS("navigator_pagecount"), navigator_pagecount);
    ReadNarration(*this, node);
    return true;
}
