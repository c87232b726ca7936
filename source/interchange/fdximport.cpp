#include "interchange/fdximport.h"

#include "foundation/applog.h"
#include "foundation/charclass.h"
#include "foundation/locale.h"
#include "foundation/textutil.h"
#include "foundation/units.h"
#include "interchange/fdxformat.h"
#include "interchange/titlepagefields.h"
#include "model/paragraph.h"
#include "model/position.h"
#include "model/screenplay.h"
#include "model/scriptchange.h"
#include "model/titlepage.h"
#include "model/xml_util.h"

#include <wx/intl.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace {

bool HasParagraphChild(const XmlTreeNode* element)
{
    for (const XmlTreeNode* child = element->GetChildren(); child != nullptr; child = child->GetNext()) {
        if (IsFDXElement(child, "Paragraph"))
            return true;
    }
    return false;
}

// The first paragraph of the chain that holds p.
Paragraph* FirstInChain(Paragraph* p)
{
    while (p != nullptr && p->GetPrevious() != nullptr)
        p = p->GetPrevious();
    return p;
}

// Adds a line to a note or synopsis being gathered; an empty line adds
// nothing. The text is built once and then given to the paragraph: joining
// onto the paragraph's own field would copy it whole for every line.
void GatherLine(wxString& gathered, const wxString& line)
{
    if (line.empty())
        return;
    if (!gathered.empty())
        gathered << '\n';
    gathered << line;
}

// An indent attribute in inches as tenths of a millimetre; 0 when absent,
// unreadable or too small to give a tenth.
int32_t ReadIndent(const XmlTreeNode* element, const char* name)
{
    const double inches = ParseEnglishNumber(FDXAttribute(element, name));
    return inches == 0.0 ? 0 : ToTenthsOfMillimetre(inches, kUnitInches);
}

}  // namespace

FDXImporter::FDXImporter(Screenplay& screenplay, const wxString& file_name)
    : Importer(screenplay, file_name)
{
}

bool FDXImporter::ReadFile(XmlTree& tree)
{
    wxString why;
    switch (LoadFDXFile(m_file_name, tree)) {
    case FDXLoad::kLoaded:
        if (CountFDXTextElements(tree.GetRoot(), kMaxFDXTextElements) <= kMaxFDXTextElements)
            return true;
        why = _("It holds more pieces of text than any script does.");
        break;
    case FDXLoad::kUnreadable:
    case FDXLoad::kNotXml:
        return false;
    case FDXLoad::kTooLarge:
        why = wxString::Format(_("The file is larger than %u MB, more than any script takes."),
                               static_cast<unsigned>(kMaxFDXFileBytes / (1024 * 1024)));
        break;
    case FDXLoad::kTooDeep:
        why = _("Its elements are nested more deeply than any script's.");
        break;
    }
    ReportRefusedFile(why);
    return false;
}

bool FDXImporter::Import()
{
    LogTargetGuard guard;
    XmlTree tree;
    if (!ReadFile(tree))
        return false;
    const XmlTreeNode* root = tree.GetRoot();
    if (!root->IsElementNamed(kFDXRoot))
        return false;
    // The last "Content" decides; without paragraphs there the import
    // fails before any section has changed the screenplay.
    const XmlTreeNode* last_content = nullptr;
    for (const XmlTreeNode* child = root->GetChildren(); child != nullptr; child = child->GetNext()) {
        if (IsFDXElement(child, "Content"))
            last_content = child;
    }
    if (last_content == nullptr || !HasParagraphChild(last_content))
        return false;

    // The chains are replaced: no command may keep a paragraph of them.
    m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::Reloading));
    m_reading_main_script = true;
    m_dual_dialogue = false;
    m_text_position = 0;
    m_file_cont_text.clear();
    m_style_names.clear();
    for (size_t i = 0; i < m_screenplay->styles.size(); ++i)
        m_style_names.emplace(m_screenplay->styles[i]->name, static_cast<int32_t>(i));
    ClearAnchoredLists();
    ReadSectionsOfPass(root, SectionPass::kAnchored);
    ReadSectionsOfPass(root, SectionPass::kSettings);
    bool result = false;
    for (const XmlTreeNode* child = root->GetChildren(); child != nullptr; child = child->GetNext()) {
        if (IsFDXElement(child, "Content"))
            result = ReadContent(child);
        else if (IsFDXElement(child, "TitlePage"))
            ReadTitlePage(child);
        else if (IsFDXElement(child, "HeaderAndFooter"))
            ReadHeaderAndFooter(child);
    }
    if (!m_file_cont_text.empty())
        m_screenplay->cont_text = m_file_cont_text;
    NormalizeIndents();
    return result;
}

void FDXImporter::ReadSectionsOfPass(const XmlTreeNode* root, SectionPass pass)
{
    struct SectionReader {
        const char* name;
        SectionPass pass;
        void (FDXImporter::*read)(const XmlTreeNode*);
    };
    // "Cast" is derived from the script's characters: nothing is read.
    static const SectionReader kReaders[] = {
        {"LockedPages", SectionPass::kAnchored, &FDXImporter::ReadLockedPages},
        {"DeletedText", SectionPass::kAnchored, &FDXImporter::ReadDeletedText},
        {"ScriptNotes", SectionPass::kAnchored, &FDXImporter::ReadScriptNotes},
        {"TagData", SectionPass::kAnchored, &FDXImporter::ReadTagData},
        {"PageLayout", SectionPass::kSettings, &FDXImporter::ReadPageLayout},
        {"ElementSettings", SectionPass::kSettings, &FDXImporter::ReadElementSettings},
        {"Revisions", SectionPass::kSettings, &FDXImporter::ReadRevisions},
        {"SpellCheckIgnoreLists", SectionPass::kSettings, &FDXImporter::ReadSpellCheckIgnoreLists},
        {"SmartType", SectionPass::kSettings, &FDXImporter::ReadSmartType},
        {"MoresAndContinueds", SectionPass::kSettings, &FDXImporter::ReadMoresAndContinueds},
    };
    for (const XmlTreeNode* child = root->GetChildren(); child != nullptr; child = child->GetNext()) {
        for (const SectionReader& reader : kReaders) {
            if (reader.pass == pass && IsFDXElement(child, reader.name)) {
                (this->*reader.read)(child);
                break;
            }
        }
    }
}

bool FDXImporter::ReadContent(const XmlTreeNode* content)
{
    Paragraph* last = nullptr;
    m_screenplay->bulk_loading = true;
    const bool read = ReadParagraphs(content, nullptr, &last);
    m_screenplay->bulk_loading = false;
    if (!read)
        return false;
    // A script whose only paragraphs were empty dual-dialogue wrappers is
    // one empty paragraph: a chain is never empty.
    Paragraph* first = last != nullptr ? FirstInChain(last) : new Paragraph(m_screenplay);
    // A note anchored past the script's text (or nowhere the script reaches)
    // goes with the last paragraph rather than being lost.
    Paragraph* tail = last != nullptr ? last : first;
    TakeScriptNotes(*tail, INT32_MAX);
    m_screenplay->DeleteAllParagraphs(nullptr);
    m_screenplay->SetRoot(first);
    first->RenumberFrom(0, true);
    const ScriptPosition start(first, 0);
    m_screenplay->edit.SetCaret(start);
    m_screenplay->edit.SetSelection(ScriptRange(start));
    return true;
}

void FDXImporter::ReadTitlePage(const XmlTreeNode* title_page)
{
    TitlePage* page = m_screenplay->title_page.get();
    if (page == nullptr)
        return;
    for (const XmlTreeNode* child = title_page->GetChildren(); child != nullptr; child = child->GetNext()) {
        if (!IsFDXElement(child, "Content"))
            continue;
        Paragraph* last = nullptr;
        m_reading_main_script = false;
        m_reading_title_page = true;
        m_screenplay->bulk_loading = true;
        ReadParagraphs(child, nullptr, &last);
        m_screenplay->bulk_loading = false;
        m_reading_title_page = false;
        m_tab_stops.clear();
        m_reading_main_script = true;
        Paragraph* first = last != nullptr ? FirstInChain(last) : new Paragraph(m_screenplay);
        m_screenplay->DeleteTitlePageParagraphs();
        // The file does not say which paragraph holds which field; the
        // fields other formats and the script's header read are found by
        // their place and wording.
        NameTitlePageParagraphs(*m_screenplay, first);
        page->SetRoot(first);
        page->Reset();
        first->RenumberFrom(0, true);
    }
}

bool FDXImporter::ReadParagraphs(const XmlTreeNode* element, Paragraph* previous, Paragraph** last)
{
    bool any = false;
    Paragraph* tail = previous;
    for (const XmlTreeNode* child = element->GetChildren(); child != nullptr; child = child->GetNext()) {
        if (!IsFDXElement(child, "Paragraph"))
            continue;
        any = true;
        tail = ReadParagraph(child, tail);
    }
    if (last != nullptr)
        *last = tail;
    return any;
}

int32_t FDXImporter::FindStyle(const wxString& name) const
{
    const auto found = m_style_names.find(name);
    return found == m_style_names.end() ? -1 : found->second;
}

double FDXImporter::LeftEdgeInches(const XmlTreeNode* element, const ScriptStyle& element_style) const
{
    const double given = ParseEnglishNumber(FDXAttribute(element, "LeftIndent"));
    if (given != 0.0)
        return given;
    // The element's settings measure from the page's edge until the
    // indents are re-based at the end of the import.
    int64_t tenths = element_style.leftindent;
    if (m_page_edge_left.count(&element_style) == 0)
        tenths += m_screenplay->margin_left;
    return FromTenthsOfMillimetre(static_cast<int>(std::clamp<int64_t>(tenths, INT_MIN, INT_MAX)), kUnitInches);
}

int32_t FDXImporter::StyleIndexOfType(const wxString& type) const
{
    const int32_t builtin = FDXBuiltinOfType(type);
    if (builtin >= 0)
        return builtin;
    const int32_t index = FindStyle(type);
    return index >= kBuiltinCount ? index : kNormalText;
}

// Reads one "Paragraph" element after `previous`; returns the last
// paragraph of the chain afterwards (a dual-dialogue exchange adds several,
// and its empty wrapper none).
Paragraph* FDXImporter::ReadParagraph(const XmlTreeNode* element, Paragraph* previous)
{
    const int32_t start = m_text_position;
    auto* p = new Paragraph(m_screenplay, previous);
    const int32_t index = StyleIndexOfType(FDXAttribute(element, "Type"));
    ScriptStyle& element_style = *m_screenplay->styles[static_cast<size_t>(index)];
    ScriptStyle own = p->style;
    wxString value;
    if (element->GetAttribute("Number", &value)) {
        p->SetNumber(value);
        element_style.numbering = true;
        element_style.number_locked = true;
        element_style.set_mask |= kStyleNumbering;
    }
    if (index == kCharacter && m_dual_dialogue) {
        own.dualdialogue = true;
        own.set_mask |= kStyleDualDialogue;
    }
    value = FDXAttribute(element, "Alignment");
    if (value == wxS("Center") || value == wxS("Right")) {
        own.align = value == wxS("Center") ? kAlignCentre : kAlignRight;
        own.set_mask |= kStyleAlign;
    }
    if (const int32_t right = ReadIndent(element, "RightIndent"); right != 0) {
        own.rightindent = right;
        own.set_mask |= kStyleRightIndent;
    }
    if (const int32_t left = ReadIndent(element, "LeftIndent"); left != 0) {
        own.leftindent = left;
        own.set_mask |= kStyleLeftIndent;
    }
    if (FDXAttribute(element, "StartsNewPage") == wxS("Yes")) {
        own.pagebreakbefore = true;
        own.set_mask |= kStylePageBreakBefore;
    }
    // The title page's paragraphs carry their whole specification, of
    // which only the alignment and the indents are read.
    if (!m_reading_title_page)
        ReadParagraphSpacing(element, own, element_style);
    own.SetBaseStyle(element_style);
    p->style = own;
    if (m_reading_title_page)
        m_tab_stops = ReadFDXTabStops(element, LeftEdgeInches(element, element_style),
                                      m_screenplay->characters_per_inch);
    bool first_run = true;
    wxString note;
    for (const XmlTreeNode* child = element->GetChildren(); child != nullptr; child = child->GetNext()) {
        if (IsFDXElement(child, "Text")) {
            ReadRun(*p, child, first_run);
            first_run = false;
        } else if (IsFDXElement(child, "DualDialogue")) {
            return ReadDualDialogue(p, child);
        } else if (IsFDXElement(child, "OmittedScene")) {
            ReadOmittedScene(*p, child);
        } else if (IsFDXElement(child, "SceneProperties")) {
            ReadSceneProperties(*p, child);
        } else if (IsFDXElement(child, "ScriptNote")) {
            GatherLine(note, CollectFDXParagraphText(child));
        }
    }
    if (!note.empty()) {
        p->SetNote(note);
        p->has_note = true;
    }
    const int32_t removed = FinishParagraph(*p, index);
    if (m_reading_main_script) {
        const int32_t end = m_text_position;
        if (!m_dual_dialogue)
            ++m_text_position;
        PlaceAnchored(*p, start, end, removed);
    }
    return p;
}

Paragraph* FDXImporter::ReadDualDialogue(Paragraph* wrapper, const XmlTreeNode* group)
{
    Paragraph* tail = nullptr;
    m_dual_dialogue = true;
    ReadParagraphs(group, wrapper, &tail);
    m_dual_dialogue = false;
    if (m_reading_main_script)
        m_text_position += kFDXDualDialogueLength;
    if (wrapper->GetLength() == 0) {
        if (tail == wrapper)
            tail = wrapper->GetPrevious();
        wrapper->Unlink();
        delete wrapper;
    }
    return tail;
}

// The paragraphs of an omitted scene become the paragraph's omitted chain.
void FDXImporter::ReadOmittedScene(Paragraph& p, const XmlTreeNode* scene)
{
    // The scene's own text is counted apart; in the script it takes 2.
    // Its paragraphs are hidden: what is anchored in the script goes to
    // the paragraphs that show.
    const int32_t position = m_text_position;
    const bool main_script = m_reading_main_script;
    m_text_position = 0;
    m_reading_main_script = false;
    ReadParagraphs(scene, &p);
    m_reading_main_script = main_script;
    m_text_position = position + kFDXOmittedSceneLength;
    std::vector<Paragraph*> omitted;
    for (Paragraph* q = p.GetNext(); q != nullptr; q = q->GetNext())
        omitted.push_back(q);
    if (omitted.empty())
        return;
    for (Paragraph* q : omitted)
        q->Unlink();
    Paragraph::LinkDetached(omitted);
    Paragraph::DeleteAllParagraphs(&p.EditNested().omitted);
    p.EditNested().omitted = omitted.front();
}

void FDXImporter::ReadParagraphSpacing(const XmlTreeNode* element, ScriptStyle& own,
                                       const ScriptStyle& element_style)
{
    const FDXSpacing base = EffectiveFDXSpacing(element_style);
    wxString value;
    if (element->GetAttribute("Spacing", &value)) {
        const double spacing = ParseEnglishNumber(value);
        if (std::isfinite(spacing) && spacing > 0.0 && spacing != base.linespacing) {
            own.linespacing = spacing;
            own.set_mask |= kStyleLineSpacing;
        }
    }
    if (element->GetAttribute("SpaceBefore", &value)) {
        const double points = ParseEnglishNumber(value);
        const double linespacing = own.IsSet(kStyleLineSpacing) ? own.linespacing : base.linespacing;
        const double lines = FDXSpaceBeforeLines(points, base.size, linespacing);
        if (std::isfinite(points) && points >= 0.0 && lines != base.spacebefore) {
            own.spacebefore = lines;
            own.set_mask |= kStyleSpaceBefore;
        }
    }
}

void FDXImporter::ReadSceneProperties(Paragraph& p, const XmlTreeNode* properties)
{
    const wxString colour = FDXAttribute(properties, "Color");
    if (colour.length() == 13 && colour[0] == '#')
        p.SetSynopsisColour(ParseFDXColor(colour));
    wxString synopsis = p.has_synopsis ? wxString(p.Extras().synopsis) : wxString();
    for (const XmlTreeNode* child = properties->GetChildren(); child != nullptr; child = child->GetNext()) {
        if (IsFDXElement(child, "Summary"))
            GatherLine(synopsis, CollectFDXParagraphText(child));
    }
    if (!synopsis.empty()) {
        p.SetSynopsis(synopsis);
        p.has_synopsis = true;
    }
}

void FDXImporter::ReadRun(Paragraph& p, const XmlTreeNode* text, bool first)
{
    // The script's text holds no tab character. On the title page, set in
    // the fixed-pitch grid, a tab becomes the blanks that reach its tab
    // stop; in the script a tab between words ("NAME<tab>ROLE") stands as a
    // blank rather than gluing the words together.
    wxString content = FDXElementText(text);
    if (m_reading_title_page)
        content = ExpandFDXTabs(content, p.GetLength(), m_tab_stops);
    else
        content.Replace(wxS("\t"), wxS(" "));
    content = SanitizeText(content);
    if (m_reading_main_script && !m_dual_dialogue)
        m_text_position += ToUtf16Offset(content, static_cast<int32_t>(content.length()));
    ScriptStyle format;
    const wxString style = FDXAttribute(text, "Style");
    // Capitals are a style of the run: its text stays as written, so that
    // it goes back out as it came in.
    if (style.Contains(wxS("AllCaps")))
        format.AddEffects(kEffectAllCaps);
    if (style.Contains(wxS("AllLower")))
        MakeLowerCase(content);
    if (style.Contains(wxS("Bold"))) {
        format.weight = kWeightBold;
        format.set_mask |= kStyleWeight;
    }
    if (style.Contains(wxS("Italic"))) {
        format.slant = kSlantItalic;
        format.set_mask |= kStyleSlant;
    }
    if (style.Contains(wxS("Underline"))) {
        format.underline = 1;
        format.set_mask |= kStyleUnderline;
    }
    if (style.Contains(wxS("Strikeout")))
        format.AddEffects(kEffectStrikethrough);
    const wxString face = FDXAttribute(text, "Font");
    if (!face.empty() && face != kFDXDefaultFace)
        format.SetFaceName(face);
    // A size of 0 or below is no size: the run keeps its element's.
    if (const int32_t size = ParseXmlInt(FDXAttribute(text, "Size")); size > 0) {
        format.size = size;
        format.set_mask |= kStyleSize;
    }
    const wxString colour = FDXAttribute(text, "Color");
    if (!colour.empty() && colour != wxS("#000000000000"))
        format.SetTextColour(ParseFDXColor(colour));
    const wxString background = FDXAttribute(text, "Background");
    if (!background.empty() && background != wxS("#FFFFFFFFFFFF"))
        format.SetBackgroundColour(ParseFDXColor(background));
    // A level the file does not define leaves the run unrevised.
    const wxString revision = FDXAttribute(text, "RevisionID");
    if (const int32_t level = ParseXmlInt(revision);
        !revision.empty() && revision != wxS("0") && IsRevisionLevel(level))
        format.SetRevision(static_cast<uint32_t>(level));
    ApplyTagNumber(format, FDXAttribute(text, "TagNumber"));
    TextLeaf* run = first ? p.GetLeaf(0) : p.AppendLeaf(TextLeaf());
    run->SetFormat(format);
    run->text = content;
}

int32_t FDXImporter::FinishParagraph(Paragraph& p, int32_t style_index)
{
    int32_t removed = 0;
    if (style_index == kCharacter) {
        const wxString text = p.GetText();
        const int32_t length = p.GetLength();
        if (EndsWithNoCase(text, " (CONT'D)") || EndsWithNoCase(text, wxString::FromUTF8(" (CONT\xE2\x80\x99" "D)"))) {
            // The file's own spelling of the continued cue becomes the
            // document's, which the program adds and the export writes back.
            if (!m_continued_spelling_taken) {
                m_screenplay->cont_text = text.Right(8);
                m_continued_spelling_taken = true;
            }
            p.CutLeaves(length - 9, length);
        } else if (EndsWithNoCase(text, m_screenplay->cont_text)) {
            p.CutLeaves(length - static_cast<int32_t>(m_screenplay->cont_text.length()), length);
            p.MergeLeaves();
            TextLeaf* last = p.GetLastLeaf();
            last->text = TrimText(last->text.ToString(), false);
        }
    } else if (style_index == kParenthetical) {
        // A single run loses one pair, as two runs lose one end each.
        TextLeaf* first = p.GetLeaf(0);
        if (first->text.StartsWith("("))
            removed = 1;
        first->text = RemoveParentheses(first->text.ToString());
        if (p.GetLeafCount() > 1) {
            TextLeaf* last = p.GetLastLeaf();
            last->text = RemoveParentheses(last->text.ToString());
        }
    }
    p.MergeLeaves();
    return removed;
}
