// The body of "document.xml": the root's children in order, the "info"
// element, the styles container, the paragraph chains, the locked pages
// and the spelling data.

#include "foundation/xmltree.h"
#include "model/spelling.h"
#include "foundation/applog.h"
#include "foundation/textutil.h"
#include "model/markup.h"
#include "model/pageinfo.h"
#include "model/paginator.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/titlepage.h"
#include "model/xml_util.h"
#include "prefs/prefs.h"

#include <wx/log.h>
#include <wx/xml/xml.h>

namespace {

const wxString kViewSettings = wxS("orvane_settings");

struct OldTitleField {
    const char* attribute;
    const char* bookmark;
};

const OldTitleField kOldTitleFields[] = {
    {"title", "Title"},         {"subtitle", "Subtitle"}, {"written_by", "Author"},
    {"copyright", "Copyright"}, {"contact", "Contact"},   {"drafts", "Draft"},
};

// "written by" and "screenplay by" in front of an author's name in old
// documents, cut off case-blind.
wxString BareAuthor(wxString text)
{
    for (const wxString prefix : {wxS("written by"), wxS("screenplay by")}) {
        if (text.Left(prefix.length()).CmpNoCase(prefix) == 0)
            text = text.Mid(prefix.length());
    }
    return TrimText(text, true);
}

void LoadOldTitleFields(Screenplay& s, const XmlTreeNode* info)
{
    Paragraph* const title_root = s.title_page->GetRoot();
    for (const OldTitleField& field : kOldTitleFields) {
        wxString text = GetXmlText(info, wxString::FromAscii(field.attribute));
        const wxString bookmark = wxString::FromAscii(field.bookmark);
        if (bookmark == wxS("Author"))
            text = BareAuthor(text);
        SetBookmarkText(HtmlBreaksToNewlines(text), bookmark, title_root);
    }
    wxString format;
    if (!info->GetAttribute(wxS("title_format"), &format))
        return;
    format = format.BeforeFirst('*');
    ScriptStyle title_format(&s, 0);
    const ScriptStyle& normal = *s.styles[kNormalText];
    for (size_t at = 0; at < format.length();) {
        const size_t consumed = ApplyMarkupTag(format, at, title_format, normal);
        if (consumed == 0)
            break;
        at += consumed;
    }
    if (Paragraph* title = FindParagraphByBookmark(wxS("Title"), title_root))
        title->GetLeaf(0)->SetFormat(title_format);
}

void LoadInfo(Screenplay& s, const XmlTreeNode* info)
{
    if (s.GetFormatVersion() < 20)
        LoadOldTitleFields(s, info);
    wxString value;
    if (info->GetAttribute(wxS("uuid"), &value))
        s.uuid = value;
    if (info->GetAttribute(wxS("draft_uuid"), &value))
        s.draft_uuid = value;
}

// Before version 20 the element after Tab at a paragraph's end was implied.
void SetOldTabAfter(Screenplay& s)
{
    const struct {
        int32_t style;
        int32_t after;
    } implied[] = {
        {kSceneHeading, kAction}, {kCharacter, kParenthetical}, {kParenthetical, kDialogue},
        {kDialogue, kParenthetical}, {kTransition, kAction}, {kShot, kAction},
    };
    for (const auto& entry : implied)
        s.styles[static_cast<size_t>(entry.style)]->style_tab_after = ScriptStyle::GetBuiltinName(entry.after);
    for (size_t i = kBuiltinCount; i < s.styles.size(); ++i) {
        if (!s.styles[i]->style_enter.empty())
            s.styles[i]->style_tab_after = s.styles[i]->style_enter;
    }
}

void LoadStyleElement(Screenplay& s, const XmlTreeNode* node)
{
    ScriptStyle style(&s, 0);
    wxString value;
    if (node->GetAttribute(wxS("builtin"), &value) && value == wxS("1") &&
        node->GetAttribute(wxS("builtin_index"), &value)) {
        const int32_t index = ParseXmlInt(value);
        if (index >= 0 && static_cast<size_t>(index) < s.styles.size())
            style = *s.styles[static_cast<size_t>(index)];
    }
    style.Load(node);
    if (style.IsBuiltin() && style.builtin_index >= 0 && style.builtin_index < kBuiltinCount)
        *s.styles[static_cast<size_t>(style.builtin_index)] = style;
    else
        s.styles.push_back(CloneScriptStyle(style));
}

void LogParagraph(const Paragraph& p)
{
    if (AppLogWants(kLogModel))
        AppLog(wxString::Format(wxS("Paragraph of %zu runs, "), p.GetLeafCount()) + TextLengthForLog(p.GetText()));
}

// Whether a locked-page entry still names the page it was made for: a page
// of the page table with the entry's label that covers exactly the entry's
// range. An entry read from a file has no range until layout matches it;
// before pagination has gone through the whole script once such an entry is
// kept, or saving soon after opening would drop every locked page.
bool LockedPageStillStands(const Screenplay& s, const APage& entry)
{
    if (s.paginator == nullptr)
        return true;  // a model without a view has no page table to judge by
    const bool unmatched = entry.start.paragraph == nullptr && entry.end.paragraph == nullptr;
    if (unmatched && !s.paginator->IsNavigatorFilled())
        return true;
    const PageInfoArray& pages = s.paginator->GetPages();
    for (size_t i = 0; i < pages.GetCount(); ++i) {
        const PageInfo& page = pages.Item(i);
        if (page.label == entry.label && page.start == entry.start && page.end == entry.end)
            return true;
    }
    return false;
}

}  // namespace

bool Screenplay::Load(const XmlTreeNode* root)
{
    changes.Publish(ScriptChange::Of(ScriptChange::Kind::Reloading));
    used_images.clear();
    for (const XmlTreeNode* child = root->GetChildren(); child != nullptr; child = child->GetNext()) {
        if (!child->IsElement())
            continue;
        const wxString name = child->GetName();
        if (name == wxS("info")) {
            LoadInfo(*this, child);
        } else if (name == wxS("styles")) {
            LoadStyles(child);
        } else if (name == wxS("paragraphs")) {
            LoadParagraphs(child, nullptr);
        } else if (name == wxS("titlepage")) {
            if (AppLogWants(kLogModel))
                AppLog(wxS("Screenplay::LoadTitlePage()"));
            LoadParagraphs(child, title_page->GetRootRef());
            title_page->Reset();
        } else if (name == wxS("a_pages")) {
            LoadAPages(child, wxS("a_page"));
        } else if (name == wxS("ab_pages")) {
            LoadAPages(child, wxS("ab_page"));
        } else if (name == wxS("spelling")) {
            LoadSpelling(child);
        } else if (name == wxS("lists")) {
            LoadLists(child);
        }
    }
    // Settings of old documents write into the built-in styles, so they
    // are read once the styles and paragraphs exist.
    for (const XmlTreeNode* child = root->GetChildren(); child != nullptr; child = child->GetNext()) {
        if (!child->IsElement())
            continue;
        if (child->GetName() == wxS("settings"))
            LoadSettings(child);
        else if (child->GetName() == kViewSettings)
            LoadViewSettings(child);
    }
    const wxString language_preference = GetPrefs().GetString("Default language");
    if (from_template && !language_preference.empty()) {
        language = language_preference;
        if (spelling_interface != nullptr)
            spelling_interface->ChangeDictionary(language);
    }
    return true;
}

bool Screenplay::Save(wxXmlNode* root)
{
    RootSwapper* const shown = active_swapper;
    SuspendTitlePage();
    wxXmlNode* info = AddXmlChild(root, wxS("info"));
    AddXmlAttr(info, wxS("uuid"), uuid);
    AddXmlAttr(info, wxS("draft_uuid"), draft_uuid);
    AddXmlInt(info, wxS("pagecount"), pagecount);
    SaveSettings(AddXmlChild(root, wxS("settings")));
    SaveViewSettings(AddXmlChild(root, kViewSettings));
    SaveStyles(AddXmlChild(root, wxS("styles")));
    SaveParagraphs(AddXmlChild(root, wxS("paragraphs")), nullptr);
    wxXmlNode* title = AddXmlChild(root, wxS("titlepage"));
    if (AppLogWants(kLogModel))
        AppLog(wxS("Screenplay::SaveTitlePage()"));
    const wxArrayString script_images = used_images;
    SaveParagraphs(title, title_page->GetRootRef());
    wxArrayString all_images = script_images;
    for (const wxString& name : used_images)
        all_images.Add(name);
    used_images = all_images;
    SaveAPages(AddXmlChild(root, wxS("a_pages")), wxS("a_page"));
    SaveAPages(AddXmlChild(root, wxS("ab_pages")), wxS("ab_page"));
    SaveSpelling(AddXmlChild(root, wxS("spelling")));
    SaveLists(AddXmlChild(root, wxS("lists")));
    if (shown != nullptr)
        shown->SwapIn();
    return true;
}

bool Screenplay::LoadStyles(const XmlTreeNode* element)
{
    while (styles.size() > kBuiltinCount) {
        DeleteScriptStyle(styles.back());
        styles.pop_back();
    }
    CreateDefaultStyles();
    for (const XmlTreeNode* child = element->GetChildren(); child != nullptr; child = child->GetNext()) {
        if (!child->IsElement())
            continue;
        if (child->GetName() == wxS("style"))
            LoadStyleElement(*this, child);
        else if (child->GetName() == wxS("header_style"))
            header_style.Load(child);
        else if (child->GetName() == wxS("footer_style"))
            footer_style.Load(child);
    }
    if (GetFormatVersion() < 20)
        SetOldTabAfter(*this);
    changes.Publish(ScriptChange::StylesChanged());
    return true;
}

bool Screenplay::SaveStyles(wxXmlNode* element) const
{
    for (const ScriptStyle* style : styles)
        style->Save(AddXmlChild(element, wxS("style")), template_without_fonts);
    header_style.Save(AddXmlChild(element, wxS("header_style")), false);
    footer_style.Save(AddXmlChild(element, wxS("footer_style")), false);
    return true;
}

bool Screenplay::LoadParagraphs(const XmlTreeNode* element, Paragraph** slot)
{
    Paragraph** const head = slot != nullptr ? slot : &root;
    DeleteAllParagraphs(head);
    if (AppLogWants(kLogModel))
        AppLog(wxString::Format(wxS("Screenplay::LoadParagraphs() at %p"), static_cast<void*>(slot)));
    bulk_loading = true;
    Paragraph* last = nullptr;
    for (const XmlTreeNode* child = element->GetChildren(); child != nullptr; child = child->GetNext()) {
        if (!child->IsElement() || child->GetName() != wxS("para"))
            continue;
        auto* p = new Paragraph(this, last);
        if (last == nullptr)
            *head = p;
        p->ReadXml(child, this);
        LogParagraph(*p);
        last = p;
    }
    if (last == nullptr) {
        AppLog(wxS("Screenplay::Load(): No paragraphs at all!"));
        *head = new Paragraph(this);
    }
    bulk_loading = false;
    (*head)->RenumberFrom(0, true);
    return true;
}

bool Screenplay::SaveParagraphs(wxXmlNode* element, Paragraph** slot)
{
    used_images.clear();
    Paragraph* const first = slot != nullptr ? *slot : root;
    Paragraph::WriteChain(first, element);
    return true;
}

bool Screenplay::LoadAPages(const XmlTreeNode* element, const wxString& child_name)
{
    if (active_swapper != nullptr)
        return false;
    a_pages.clear();
    for (const XmlTreeNode* child = element->GetChildren(); child != nullptr; child = child->GetNext()) {
        if (!child->IsElement() || child->GetName() != child_name)
            continue;
        APage entry;
        entry.label = GetXmlText(child, wxS("page_number"));
        entry.revision = static_cast<uint32_t>(GetXmlInt(child, wxS("revision")));
        if (entry.label.empty())
            continue;
        if (child_name == wxS("a_page"))
            wxLogDebug(wxS("Loaded revision %d page: %s"), static_cast<int>(entry.revision), entry.label);
        a_pages.push_back(entry);
    }
    return true;
}

bool Screenplay::SaveAPages(wxXmlNode* element, const wxString& child_name) const
{
    if (active_swapper != nullptr)
        return false;
    if (!pages_locked)
        return true;
    wxArrayString written;
    const int counter = change_count;
    for (auto entry = a_pages.rbegin(); entry != a_pages.rend(); ++entry) {
        if (entry->removed || written.Index(entry->label) != wxNOT_FOUND)
            continue;
        if (!LockedPageStillStands(*this, *entry) || counter < entry->counter)
            continue;
        wxXmlNode* node = AddXmlChild(element, child_name);
        AddXmlAttr(node, wxS("page_number"), entry->label);
        AddXmlInt(node, wxS("revision"), entry->revision);
        written.Add(entry->label);
    }
    return true;
}

bool Screenplay::LoadSpelling(const XmlTreeNode* element)
{
    user_dictionary.clear();
    ignored.clear();
    wxString value;
    const bool template_language = from_template && !GetPrefs().GetString("Default language").empty();
    if (element->GetAttribute(wxS("language"), &value) && value != language && !template_language) {
        language = value;
        if (spelling_interface != nullptr)
            spelling_interface->ChangeDictionary(language);
    }
    for (const XmlTreeNode* list = element->GetChildren(); list != nullptr; list = list->GetNext()) {
        const bool is_dictionary = list->GetName() == wxS("user_dictionary");
        if (!list->IsElement() || (!is_dictionary && list->GetName() != wxS("ignored")))
            continue;
        for (const XmlTreeNode* entry = list->GetChildren(); entry != nullptr; entry = entry->GetNext()) {
            wxString word;
            if (!entry->IsElement() || entry->GetName() != wxS("entry") ||
                !entry->GetAttribute(wxS("word"), &word))
                continue;
            if (!is_dictionary)
                ignored.Add(word);
            else if (user_dictionary.Index(word) == wxNOT_FOUND)
                user_dictionary.Add(word);
        }
    }
    return true;
}

bool Screenplay::SaveSpelling(wxXmlNode* element) const
{
    AddXmlAttr(element, wxS("language"), language);
    wxXmlNode* dictionary = AddXmlChild(element, wxS("user_dictionary"));
    for (const wxString& word : user_dictionary)
        AddXmlAttr(AddXmlChild(dictionary, wxS("entry")), wxS("word"), word);
    wxXmlNode* ignored_list = AddXmlChild(element, wxS("ignored"));
    for (const wxString& word : ignored)
        AddXmlAttr(AddXmlChild(ignored_list, wxS("entry")), wxS("word"), word);
    return true;
}
