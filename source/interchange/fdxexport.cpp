#include "interchange/fdxexport.h"

#include "foundation/applog.h"
#include "foundation/locale.h"
#include "foundation/numberlabel.h"
#include "foundation/units.h"
#include "foundation/xmlwriter.h"
#include "interchange/fdxformat.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/titlepage.h"
#include "model/xml_util.h"

#include <wx/buffer.h>
#include <wx/stream.h>
#include <wx/wfstream.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <memory>

namespace {

// More omitted scenes than this between two numbered ones get no
// placeholders, as the page layout draws none for such a gap.
constexpr int64_t kMaxOmittedPlaceholders = 1000;

// Removes and deletes the element's children that the test picks.
template <typename Test>
void RemoveChildrenIf(wxXmlNode* element, Test test)
{
    wxXmlNode* child = element->GetChildren();
    while (child != nullptr) {
        wxXmlNode* next = child->GetNext();
        if (test(*child)) {
            element->RemoveChild(child);
            delete child;
        }
        child = next;
    }
}

// What the writer keeps at text positions: the running position itself,
// the revision marks and the locked pages (the exporter's own lists).
struct TextPositionTrack {
    int32_t& position;
    ParagraphMarkArray& deleted_text;
    FDXLockedPageArray& locked_pages;
};

// The parentheses that a parenthetical's written text gained.
struct AddedParentheses {
    int32_t leading = 0;
    int32_t trailing = 0;
};

// The tab stops of one title-page paragraph, found while its runs are
// written.
struct TitlePageTabs {
    int32_t column = 0;
    bool after_text = false;
    std::vector<int32_t> stops;

    wxString Convert(const wxString& run)
    {
        const wxString converted = FDXTabsForGaps(run, column, after_text, stops);
        column += static_cast<int32_t>(run.length());
        if (!run.empty())
            after_text = run.Last() != ' ';
        return converted;
    }

    // The "Tabstops" element, with the stops' positions measured from the
    // page's edge as the paragraph's written left indent is.
    wxXmlNode* Element(const wxXmlNode* paragraph, double characters_per_inch) const
    {
        const double left = ParseEnglishNumber(FDXAttribute(paragraph, wxS("LeftIndent")));
        wxXmlNode* list = NewXmlElement(wxS("Tabstops"));
        ChildAppender appender(list);
        for (const int32_t stop : stops) {
            wxXmlNode* tab = NewXmlElement(wxS("Tabstop"));
            SetFDXAttribute(tab, wxS("Position"), FormatEnglishNumber("%.2f", left + stop / characters_per_inch));
            SetFDXAttribute(tab, wxS("Type"), wxS("Left"));
            appender.Append(tab);
        }
        return list;
    }
};

// Which chain a ContentWriter writes: the main script, the title page, or
// the hidden paragraphs of an omitted scene (which count no text position
// and carry no placeholders, marks or locked pages).
enum class ContentKind { kMainScript, kTitlePage, kOmittedScene };

// The state of one WriteParagraphs call: the running scene number, the
// open dual-dialogue group, where paragraphs go and the last locked page.
class ContentWriter {
public:
    ContentWriter(FDXExporter& exporter, Screenplay& screenplay, wxXmlNode* content, ContentKind kind,
                  const TextPositionTrack& track)
        : m_exporter(exporter), m_script(screenplay), m_content(content),
          m_main_script(kind == ContentKind::kMainScript), m_title_page(kind == ContentKind::kTitlePage),
          m_track(track)
    {
        const ScriptStyle& scene = *m_script.styles[kSceneHeading];
        m_scene_number = ParseXmlInt(scene.number_start);
        if (m_scene_number > 0)
            --m_scene_number;
    }

    // Builds and places the element of one paragraph; the exporter fills
    // the title page's paragraph specification through `spec`.
    template <typename WriteSpec>
    void Write(Paragraph& p, WriteSpec&& spec);

private:
    wxString TypeOf(const Paragraph& p, bool& force_alignment) const;
    wxXmlNode* SceneProperties(Paragraph& p);
    void AddOmittedPlaceholders(const Paragraph& p);
    void WriteLayoutAttributes(wxXmlNode* element, const Paragraph& p, bool force_alignment);
    void CountSpeaker(const Paragraph& p, const wxString& type);
    void Place(wxXmlNode* element, const wxString& type);
    void OpenGroup();
    void CloseGroup();
    AddedParentheses WriteRuns(wxXmlNode* element, const Paragraph& p, bool parenthetical);
    template <typename WriteSpec>
    void WriteOmittedScene(wxXmlNode* element, const Paragraph& p, WriteSpec&& spec);
    // Text positions advance only in the main script.
    void Advance(int32_t length);
    void CollectLockedPage(const wxString& label, int32_t position);
    void CollectPositions(const Paragraph& p, const AddedParentheses& added);

    FDXExporter& m_exporter;  // collects the runs' tags
    Screenplay& m_script;
    ChildAppender m_content;
    bool m_main_script;
    bool m_title_page;
    TextPositionTrack m_track;
    wxString m_last_locked_page;
    int64_t m_scene_number = 0;
    std::unique_ptr<ChildAppender> m_group;  // the open wxS("DualDialogue")
    int m_speakers = 0;
};

wxString ContentWriter::TypeOf(const Paragraph& p, bool& force_alignment) const
{
    force_alignment = false;
    const ScriptStyle* base = p.style->GetBaseStyle();
    for (int32_t i = kSceneHeading; i < kBuiltinCount; ++i) {
        if (base == m_script.styles[static_cast<size_t>(i)])
            return FDXTypeOfBuiltin(i);
    }
    const auto& styles = m_script.styles;
    const auto found = std::find(styles.begin(), styles.end(), base);
    if (found != styles.end() && found - styles.begin() >= kBuiltinCount)
        return (*found)->name;
    force_alignment = m_main_script;
    return FDXTypeOfBuiltin(kNormalText);
}

wxXmlNode* ContentWriter::SceneProperties(Paragraph& p)
{
    wxXmlNode* properties = NewXmlElement(wxS("SceneProperties"));
    SetFDXAttribute(properties, wxS("Length"), FormatPageEighths(m_script.GetSceneEighths(&p), false));
    SetFDXAttribute(properties, wxS("Page"), p.page_label);
    SetFDXAttribute(properties, wxS("Title"), wxString());
    // The scene's colour label; a scene that has none chosen carries none.
    if (p.Extras().synopsis_color.IsOk() && p.Extras().synopsis_color != DefaultSynopsisColour())
        SetFDXAttribute(properties, wxS("Color"), FormatFDXColor(p.Extras().synopsis_color));
    if (m_script.styles[kSceneHeading]->number_locked && (m_main_script || m_title_page)) {
        CloseGroup();
        AddOmittedPlaceholders(p);
    }
    return properties;
}

// Scenes left out between locked numbers keep their numbers as "OMITTED"
// headings, so that the other program numbers the rest the same way.
void ContentWriter::AddOmittedPlaceholders(const Paragraph& p)
{
    const ScriptStyle& scene = *m_script.styles[kSceneHeading];
    if (!scene.autoomit || ParseXmlInt(p.Extras().number) - m_scene_number - 1 > kMaxOmittedPlaceholders)
        return;
    const wxString number = p.Extras().number;
    for (int64_t k = 0; k < kMaxOmittedPlaceholders; ++k) {
        const wxString next = wxString::Format("%lld", static_cast<long long>(m_scene_number + 1));
        if (CompareNumberLabels(number, next, 0) <= 0)
            break;
        ++m_scene_number;
        wxXmlNode* placeholder = NewXmlElement(wxS("Paragraph"));
        SetFDXAttribute(placeholder, wxS("Type"), FDXTypeOfBuiltin(kSceneHeading));
        SetFDXAttribute(placeholder, wxS("Number"), next);
        AddFDXTextNode(placeholder, wxS("OMITTED"));
        m_content.Append(placeholder);
        Advance(kFDXOmittedPlaceholderLength);
    }
}

void ContentWriter::WriteLayoutAttributes(wxXmlNode* element, const Paragraph& p, bool force_alignment)
{
    const ScriptStyle& own = p.style;
    const ScriptStyle* base = own.GetBaseStyle();
    if ((own.IsSet(kStyleAlign) && own.align != base->align) || force_alignment)
        SetFDXAttribute(element, wxS("Alignment"), FDXAlignmentWord(own.align));
    if (own.IsSet(kStyleRightIndent) && own.rightindent != 0) {
        const int tenths = m_script.page_width - m_script.margin_right - own.rightindent;
        SetFDXAttribute(element, wxS("RightIndent"),
                        FormatEnglishNumber("%.2f", FromTenthsOfMillimetre(tenths, kUnitInches)));
    }
    if (own.IsSet(kStyleLeftIndent) && own.leftindent != 0) {
        const int tenths = m_script.margin_left + own.leftindent;
        SetFDXAttribute(element, wxS("LeftIndent"),
                        FormatEnglishNumber("%.2f", FromTenthsOfMillimetre(tenths, kUnitInches)));
    }
    if (own.IsSet(kStylePageBreakBefore) && own.pagebreakbefore)
        SetFDXAttribute(element, wxS("StartsNewPage"), wxS("Yes"));
    // The title page writes its paragraphs' whole specification instead.
    if (m_title_page)
        return;
    const FDXSpacing spacing = EffectiveFDXSpacing(*base);
    const double linespacing = own.IsSet(kStyleLineSpacing) ? own.linespacing : spacing.linespacing;
    if (own.IsSet(kStyleSpaceBefore) && own.spacebefore != spacing.spacebefore) {
        const int64_t points = FDXSpaceBeforePoints(own.spacebefore, spacing.size, linespacing);
        SetFDXAttribute(element, wxS("SpaceBefore"), wxString::Format("%lld", static_cast<long long>(points)));
    }
    if (own.IsSet(kStyleLineSpacing) && own.linespacing != spacing.linespacing)
        SetFDXAttribute(element, wxS("Spacing"), FormatEnglishNumber("%.1f", own.linespacing));
}

void ContentWriter::OpenGroup()
{
    // Final Draft's own files give the wrapper the general type.
    wxXmlNode* wrapper = NewXmlElement(wxS("Paragraph"));
    SetFDXAttribute(wrapper, wxS("Type"), FDXTypeOfBuiltin(kNormalText));
    wxXmlNode* group = NewXmlElement(wxS("DualDialogue"));
    wrapper->AddChild(group);
    m_content.Append(wrapper);
    m_group = std::make_unique<ChildAppender>(group);
    m_speakers = 1;
}

void ContentWriter::CloseGroup()
{
    if (m_group != nullptr)
        Advance(kFDXDualDialogueLength);
    m_group.reset();
    m_speakers = 0;
}

void ContentWriter::Advance(int32_t length)
{
    if (m_main_script)
        m_track.position += length;
}

void ContentWriter::CollectLockedPage(const wxString& label, int32_t position)
{
    if (label.empty() || label == m_last_locked_page)
        return;
    m_last_locked_page = label;
    m_track.locked_pages.push_back(FDXLockedPage{label, position});
}

// After the paragraph's runs: a locked page that begins inside its text,
// its revision marks, and its length. Inside a dual-dialogue exchange the
// position stands still, so neither can be placed there.
void ContentWriter::CollectPositions(const Paragraph& p, const AddedParentheses& added)
{
    if (m_group != nullptr || !m_main_script)
        return;
    const wxString text = p.GetText();
    const int32_t start = m_track.position + added.leading;
    if (m_script.pages_locked && p.page_break && p.break_at > 0 && p.break_at < p.GetLength())
        CollectLockedPage(p.Extras().break_onto, start + ToUtf16Offset(text, p.break_at));
    for (const ParagraphMark& mark : p.Extras().marks) {
        ParagraphMark copy = mark;
        copy.at = start + ToUtf16Offset(text, std::clamp(mark.at, 0, p.GetLength()));
        m_track.deleted_text.push_back(copy);
    }
    const int32_t omitted = p.Nested().omitted != nullptr ? kFDXOmittedSceneLength : 0;
    Advance(ToUtf16Offset(text, p.GetLength()) + added.leading + added.trailing + 1 + omitted);
}

void ContentWriter::CountSpeaker(const Paragraph& p, const wxString& type)
{
    if (type != FDXTypeOfBuiltin(kCharacter))
        return;
    if (p.style->IsSet(kStyleDualDialogue) && p.style->dualdialogue) {
        if (m_group != nullptr && m_speakers >= 2) {
            CloseGroup();
            OpenGroup();
        } else if (m_group != nullptr) {
            ++m_speakers;
        } else {
            OpenGroup();
        }
    } else if (m_group != nullptr && m_speakers > 0) {
        ++m_speakers;
    }
}

void ContentWriter::Place(wxXmlNode* element, const wxString& type)
{
    if (m_group != nullptr &&
        (m_speakers > 2 || (type != FDXTypeOfBuiltin(kCharacter) && type != FDXTypeOfBuiltin(kParenthetical) &&
                            type != FDXTypeOfBuiltin(kDialogue))))
        CloseGroup();
    if (m_group != nullptr)
        m_group->Append(element);
    else
        m_content.Append(element);
}

AddedParentheses ContentWriter::WriteRuns(wxXmlNode* element, const Paragraph& p, bool parenthetical)
{
    AddedParentheses added;
    const size_t count = p.GetLeafCount();
    // On the title page blanks that set text off to a column go out as tabs
    // with their tab stops.
    TitlePageTabs tabs;
    wxXmlNode* first_text = nullptr;
    for (size_t i = 0; i < count; ++i) {
        const TextLeaf& run = *p.GetLeaf(i);
        if (run.text.empty())
            continue;
        const ScriptStyle& format = run.format;
        wxXmlNode* text = NewXmlElement(wxS("Text"));
        if (format.revision != 0)
            SetFDXAttribute(text, wxS("RevisionID"), wxString::Format("%u", format.revision));
        if (!format.tag_label.empty() && !format.tag_category.empty())
            SetFDXAttribute(text, wxS("TagNumber"),
                            wxString::Format("%d", m_exporter.AddTag(format.tag_label, format.tag_category)));
        const wxColour colour = format.color;
        if (format.IsSet(kStyleColour) && colour.IsOk() && colour != *wxBLACK)
            SetFDXAttribute(text, wxS("Color"), FormatFDXColor(colour));
        const wxColour background = format.bgcolor;
        if (format.IsSet(kStyleBackground) && background.IsOk() && background != *wxWHITE)
            SetFDXAttribute(text, wxS("Background"), FormatFDXColor(background));
        if (format.IsSet(kStyleFace))
            SetFDXAttribute(text, wxS("Font"), format.font);
        if (format.IsSet(kStyleSize))
            SetFDXAttribute(text, wxS("Size"), wxString::Format("%u", static_cast<unsigned>(format.size)));
        wxString words = FDXStyleWords(format, kEffectStrikethrough, wxS("Strikeout"));
        if (((format.effects | format.effects_set) & kEffectAllCaps) != 0)
            words << (words.empty() ? wxS("") : wxS("+")) << wxS("AllCaps");
        if (!words.empty())
            SetFDXAttribute(text, wxS("Style"), words);
        // Capitals of an all-caps element are its style's, which the file
        // keeps: the text goes out as it was typed.
        wxString content = run.text.ToString();
        if (parenthetical && i == 0 && !content.StartsWith("(")) {
            content.Prepend("(");
            added.leading = 1;
        }
        if (parenthetical && i + 1 == count && !content.EndsWith(")")) {
            content.Append(")");
            added.trailing = 1;
        }
        if (m_title_page && m_script.characters_per_inch > 0)
            content = tabs.Convert(content);
        text->AddChild(new wxXmlNode(wxXML_TEXT_NODE, wxString(), content));
        element->AddChild(text);
        if (first_text == nullptr)
            first_text = text;
    }
    if (!tabs.stops.empty())
        element->InsertChild(tabs.Element(element, m_script.characters_per_inch), first_text);
    // An empty paragraph still holds its one empty text, as Final Draft
    // writes it.
    if (p.GetLength() == 0)
        element->AddChild(NewXmlElement(wxS("Text")));
    return added;
}

// The paragraphs of an omitted scene go into "OmittedScene", so that the
// scene comes back when it is put back in.
template <typename WriteSpec>
void ContentWriter::WriteOmittedScene(wxXmlNode* element, const Paragraph& p, WriteSpec&& spec)
{
    if (p.Nested().omitted == nullptr)
        return;
    wxXmlNode* scene = NewXmlElement(wxS("OmittedScene"));
    int32_t position = 0;
    ParagraphMarkArray marks;
    FDXLockedPageArray pages;
    ContentWriter writer(m_exporter, m_script, scene, ContentKind::kOmittedScene,
                         TextPositionTrack{position, marks, pages});
    for (Paragraph* q = p.Nested().omitted; q != nullptr; q = q->GetNext())
        writer.Write(*q, spec);
    writer.CloseGroup();
    element->AddChild(scene);
}

template <typename WriteSpec>
void ContentWriter::Write(Paragraph& p, WriteSpec&& spec)
{
    bool force_alignment = false;
    const wxString type = TypeOf(p, force_alignment);
    const bool scene_heading = type == FDXTypeOfBuiltin(kSceneHeading);
    wxXmlNode* properties = scene_heading ? SceneProperties(p) : nullptr;
    wxXmlNode* element = NewXmlElement(wxS("Paragraph"));
    SetFDXAttribute(element, wxS("Type"), type);
    if (properties != nullptr)
        element->AddChild(properties);
    if (m_title_page)
        spec(element, p.style);
    const wxString number = p.Extras().number.empty() ? wxString(p.Extras().number_label) : wxString(p.Extras().number);
    if (!number.empty()) {
        SetFDXAttribute(element, wxS("Number"), number);
        if (scene_heading && m_script.styles[kSceneHeading]->numbering)
            m_scene_number = ParseXmlInt(number);
    }
    WriteLayoutAttributes(element, p, force_alignment);
    CountSpeaker(p, type);
    if (p.has_note && !m_script.hide_notes) {
        wxXmlNode* note = NewXmlElement(wxS("ScriptNote"));
        AddFDXParagraphLines(note, p.Extras().note);
        element->AddChild(note);
    }
    if (p.has_synopsis && !m_script.hide_synopsis && properties != nullptr) {
        wxXmlNode* summary = NewXmlElement(wxS("Summary"));
        AddFDXParagraphLines(summary, p.Extras().synopsis);
        properties->AddChild(summary);
    }
    WriteOmittedScene(element, p, spec);
    Place(element, type);
    // Once placed, a dual-dialogue exchange before it has been counted:
    // the position is where the paragraph begins.
    if (m_script.pages_locked)
        CollectLockedPage(p.Extras().page_number, m_track.position);
    CollectPositions(p, WriteRuns(element, p, type == FDXTypeOfBuiltin(kParenthetical)));
}

}  // namespace

FDXExporter::FDXExporter(Screenplay& screenplay, const wxString& file_name)
    : Exporter(screenplay, file_name)
{
}

bool FDXExporter::WriteParagraphs(wxXmlNode* content)
{
    RemoveChildrenIf(content, [](const wxXmlNode& child) {
        return child.GetType() == wxXML_ELEMENT_NODE && child.GetName() == wxS("Paragraph");
    });
    if (m_screenplay->root == nullptr)
        return false;
    ContentWriter writer(*this, *m_screenplay, content,
                         m_writing_main_script ? ContentKind::kMainScript : ContentKind::kTitlePage,
                         TextPositionTrack{m_text_position, m_deleted_text, m_locked_pages});
    const auto spec = [this](wxXmlNode* element, const ScriptStyle& style) {
        WriteParagraphSpec(element, style);
    };
    for (Paragraph* p = m_screenplay->root; p != nullptr; p = p->GetNext())
        writer.Write(*p, spec);
    return true;
}

void FDXExporter::WriteSection(const wxString& name, wxXmlNode* section)
{
    struct SectionWriter {
        const wxChar* name;
        void (FDXExporter::*write)(wxXmlNode*);
    };
    static const SectionWriter kWriters[] = {
        {wxS("TitlePage"), &FDXExporter::WriteTitlePage},
        {wxS("PageLayout"), &FDXExporter::WritePageLayout},
        {wxS("Revisions"), &FDXExporter::WriteRevisions},
        {wxS("DeletedText"), &FDXExporter::WriteDeletedText},
        {wxS("LockedPages"), &FDXExporter::WriteLockedPages},
        {wxS("HeaderAndFooter"), &FDXExporter::WriteHeaderAndFooter},
        {wxS("MoresAndContinueds"), &FDXExporter::WriteMoresAndContinueds},
        {wxS("TagData"), &FDXExporter::WriteTagData},
        {wxS("SmartType"), &FDXExporter::WriteSmartType},
        {wxS("SpellCheckIgnoreLists"), &FDXExporter::WriteSpellCheckIgnoreLists},
        {wxS("Cast"), &FDXExporter::WriteCast},
    };
    for (const SectionWriter& writer : kWriters) {
        if (name == writer.name) {
            (this->*writer.write)(section);
            return;
        }
    }
}

void FDXExporter::WriteTitlePage(wxXmlNode* title_page)
{
    TitlePage* page = m_screenplay->title_page.get();
    if (page == nullptr)
        return;
    for (wxXmlNode* child = title_page->GetChildren(); child != nullptr; child = child->GetNext()) {
        if (child->GetType() != wxXML_ELEMENT_NODE || child->GetName() != wxS("Content"))
            continue;
        page->SwapIn();
        m_writing_title_page = true;
        m_writing_main_script = false;
        WriteParagraphs(child);
        m_writing_main_script = true;
        m_writing_title_page = false;
        page->SwapOut();
    }
}

bool FDXExporter::SaveDocument(wxXmlDocument& doc)
{
    wxTempFileOutputStream file(m_file_name);
    if (!file.IsOk())
        return false;
    // The document is written in many small pieces: one system call each
    // would cost more than the whole export.
    bool saved = false;
    {
        wxBufferedOutputStream buffered(file, 1 << 16);
        saved = WriteXmlDocument(doc, buffered, 2) && buffered.Close();
    }
    if (!saved || !file.IsOk()) {
        file.Discard();
        return false;
    }
    return file.Commit();
}

bool FDXExporter::Export()
{
    LogTargetGuard guard;
    wxXmlDocument doc;
    if (LoadFDXFile(FDXTemplatePath(), doc, false) != FDXLoad::kLoaded)
        return false;
    wxXmlNode* root = doc.GetRoot();
    if (root->GetName() != kFDXRoot)
        return false;
    // The template's own comments describe the template, not the script.
    RemoveChildrenIf(doc.GetDocumentNode(),
                     [](const wxXmlNode& child) { return child.GetType() == wxXML_COMMENT_NODE; });
    m_writing_title_page = false;
    m_writing_main_script = true;
    m_general_settings = nullptr;
    m_text_position = 0;
    m_deleted_text.clear();
    m_locked_pages.clear();
    bool user_styles_placed = false;
    bool settings_seen = false;
    bool result = false;
    for (wxXmlNode* child = root->GetChildren(); child != nullptr; child = child->GetNext()) {
        if (child->GetType() != wxXML_ELEMENT_NODE)
            continue;
        const wxString name = child->GetName();
        if (settings_seen && !user_styles_placed && name != wxS("ElementSettings")) {
            AddUserStyleElementSettings(child);
            user_styles_placed = true;
        }
        if (name == wxS("Content")) {
            result = WriteParagraphs(child);
        } else if (name == wxS("ElementSettings")) {
            settings_seen = true;
            WriteElementSettings(child);
        } else {
            WriteSection(name, child);
        }
    }
    if (!result)
        return false;
    return SaveDocument(doc);
}
