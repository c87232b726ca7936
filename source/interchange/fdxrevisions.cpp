// The Final Draft XML sections that carry a script's revision state and
// what is anchored at text positions: "Revisions" (the levels and how they
// are shown), "DeletedText" (revision marks), "LockedPages" and, read only,
// "ScriptNotes". The script's paragraphs are written and read in
// fdxexport.cpp and fdximport.cpp, which collect and place the anchored
// entries while they count text positions.
#include "interchange/fdxexport.h"
#include "interchange/fdximport.h"

#include "foundation/colours.h"
#include "interchange/fdxformat.h"
#include "model/screenplay.h"
#include "model/xml_util.h"
#include "prefs/prefs.h"

#include <wx/xml/xml.h>

#include <algorithm>

namespace {

wxString DecimalText(int64_t value)
{
    return wxString::Format("%lld", static_cast<long long>(value));
}

// The colour index of a level whose name says its colour: the first of the
// words, in this order, that the lower-cased name holds ("Tangerine" holds
// "tan"); 0 when it holds none.
int32_t ColourIndexOfName(const wxString& name)
{
    static const wxChar* const kWords[] = {wxS("blue"),      wxS("pink"), wxS("yellow"), wxS("green"), wxS("goldenrod"),
                                           wxS("buff"),      wxS("salmon"), wxS("cherry"), wxS("tan")};
    const wxString lower = name.Lower();
    for (size_t i = 0; i < std::size(kWords); ++i) {
        if (lower.Contains(kWords[i]))
            return static_cast<int32_t>(i) + 1;
    }
    return 0;
}

// Lock level 1 for a lettered page ("12A"), else 0.
int LockLevelOf(const wxString& page_number)
{
    return !page_number.empty() && wxIsalpha(page_number.Last()) ? 1 : 0;
}

}  // namespace

// ---- Writing

void FDXExporter::WriteRevisions(wxXmlNode* element)
{
    const Screenplay& s = *m_screenplay;
    const bool all = s.show_revisions == kShowRevisionsAll;
    SetFDXAttribute(element, wxS("ActiveSet"), DecimalText(s.revision));
    SetFDXAttribute(element, wxS("RevisionMode"), FDXFlag(s.revision > 0));
    SetFDXAttribute(element, wxS("RevisionsShown"), all ? wxS("All") : wxS("Active"));
    SetFDXAttribute(element, wxS("ShowAllMarks"), FDXFlag(all));
    SetFDXAttribute(element, wxS("ShowAllSets"), FDXFlag(all));
    // The setting's first bit tints revised pages.
    SetFDXAttribute(element, wxS("ShowPageColor"), FDXFlag((GetPrefs().GetInt(wxS("Revision colors")) & 1) != 0));
    while (wxXmlNode* child = element->GetChildren()) {
        element->RemoveChild(child);
        delete child;
    }
    ChildAppender levels(element);
    for (size_t level = 1; level < s.revision_names.size(); ++level) {
        const int32_t colour = level < s.revision_color_indices.size() ? s.revision_color_indices[level] : 0;
        auto* revision = new wxXmlNode(wxXML_ELEMENT_NODE, wxS("Revision"));
        SetFDXAttribute(revision, wxS("Color"), FormatFDXColor(GetRevisionTextColourByIndex(colour)));
        SetFDXAttribute(revision, wxS("ID"), DecimalText(static_cast<int64_t>(level)));
        SetFDXAttribute(revision, wxS("Mark"), level < s.revision_marks.size() ? s.revision_marks[level] : wxString());
        SetFDXAttribute(revision, wxS("Name"), s.revision_names[level]);
        SetFDXAttribute(revision, wxS("PageColor"), FormatFDXColor(GetRevisionColour(colour)));
        SetFDXAttribute(revision, wxS("Style"), wxString());
        levels.Append(revision);
    }
}

void FDXExporter::WriteDeletedText(wxXmlNode* element)
{
    ChildAppender locations(element);
    for (const ParagraphMark& mark : m_deleted_text) {
        auto* location = new wxXmlNode(wxXML_ELEMENT_NODE, wxS("DeletedTextLocation"));
        SetFDXAttribute(location, wxS("Offset"), DecimalText(mark.at));
        SetFDXAttribute(location, wxS("RevisionID"), DecimalText(mark.revision));
        locations.Append(location);
    }
}

void FDXExporter::WriteLockedPages(wxXmlNode* element)
{
    int32_t counters[2] = {0, 0};
    ChildAppender pages(element);
    for (const FDXLockedPage& page : m_locked_pages) {
        const int level = LockLevelOf(page.page_number);
        auto* locked = new wxXmlNode(wxXML_ELEMENT_NODE, wxS("LockedPage"));
        SetFDXAttribute(locked, wxS("LevelIndex"), DecimalText(counters[level]++));
        SetFDXAttribute(locked, wxS("LockLevel"), DecimalText(level));
        SetFDXAttribute(locked, wxS("PageNumber"), page.page_number);
        SetFDXAttribute(locked, wxS("Position"), DecimalText(page.position));
        pages.Append(locked);
    }
}

// ---- Reading

bool FDXImporter::IsRevisionLevel(int64_t level) const
{
    return level > 0 && level < static_cast<int64_t>(m_screenplay->revision_names.size());
}

void FDXImporter::ClearAnchoredLists()
{
    m_revision_marks.clear();
    m_locked_pages.clear();
    m_script_notes.clear();
    m_next_mark = m_next_locked_page = m_next_note = 0;
}

void FDXImporter::ReadRevisions(const XmlTreeNode* element)
{
    Screenplay& s = *m_screenplay;
    // Level 0, the unrevised text, keeps what the script had.
    const wxString name0 = s.revision_names.empty() ? GetRevisionColourName(0) : s.revision_names[0];
    const int32_t colour0 = s.revision_color_indices.empty() ? 0 : s.revision_color_indices[0];
    const wxString mark0 = s.revision_marks.empty() ? wxString() : s.revision_marks[0];
    s.revision_names.assign(1, name0);
    s.revision_color_indices.assign(1, colour0);
    s.revision_marks.assign(1, mark0);
    for (const XmlTreeNode* child = element->GetChildren(); child != nullptr; child = child->GetNext()) {
        if (!IsFDXElement(child, "Revision"))
            continue;
        const wxString name = FDXAttribute(child, "Name");
        wxString mark;
        if (!child->GetAttribute("Mark", &mark))
            mark = wxS("*");
        s.revision_names.Add(name);
        s.revision_color_indices.push_back(ColourIndexOfName(name));
        s.revision_marks.Add(mark);
    }
    // An active level that the file does not define is not taken, and the
    // levels kept from before must name levels that still exist.
    if (FDXAttribute(element, "RevisionMode") == wxS("Yes")) {
        const int32_t active = FDXIntAttribute(element, "ActiveSet", 0);
        if (active == 0 || IsRevisionLevel(active))
            s.revision = static_cast<uint32_t>(active);
    }
    if (FDXAttribute(element, "ShowAllSets") == wxS("Yes"))
        s.show_revisions = kShowRevisionsAll;
    if (!IsRevisionLevel(s.revision))
        s.revision = 0;
    std::erase_if(s.selected_revisions, [&](int32_t level) { return level != 0 && !IsRevisionLevel(level); });
}

void FDXImporter::ReadDeletedText(const XmlTreeNode* element)
{
    for (const XmlTreeNode* child = element->GetChildren(); child != nullptr; child = child->GetNext()) {
        if (!IsFDXElement(child, "DeletedTextLocation"))
            continue;
        const int32_t offset = FDXIntAttribute(child, "Offset", -1);
        const int32_t revision = FDXIntAttribute(child, "RevisionID", 0);
        // Negative levels are no levels; whether a level exists is known
        // only once the "Revisions" section has been read.
        if (offset >= 0 && revision > 0)
            m_revision_marks.push_back(ParagraphMark{offset, static_cast<uint32_t>(revision), wxString()});
    }
}

void FDXImporter::ReadLockedPages(const XmlTreeNode* element)
{
    for (const XmlTreeNode* child = element->GetChildren(); child != nullptr; child = child->GetNext()) {
        if (!IsFDXElement(child, "LockedPage"))
            continue;
        FDXLockedPage page{FDXAttribute(child, "PageNumber"), FDXIntAttribute(child, "Position", -1)};
        if (!page.page_number.empty() && page.position >= 0)
            m_locked_pages.push_back(page);
    }
}

void FDXImporter::ReadScriptNotes(const XmlTreeNode* element)
{
    for (const XmlTreeNode* child = element->GetChildren(); child != nullptr; child = child->GetNext()) {
        if (!IsFDXElement(child, "ScriptNote"))
            continue;
        FDXScriptNote note{CollectFDXParagraphText(child),
                           ParseXmlInt(FDXAttribute(child, "Range").BeforeFirst(','))};
        if (!note.text.empty())
            m_script_notes.push_back(note);
    }
    // The paragraphs take the notes in the order of the text: a note listed
    // after one further on still lands on its own paragraph.
    std::stable_sort(m_script_notes.begin(), m_script_notes.end(),
                     [](const FDXScriptNote& a, const FDXScriptNote& b) { return a.position < b.position; });
}

void FDXImporter::PlaceAnchored(Paragraph& p, int32_t start, int32_t end, int32_t removed)
{
    Screenplay& s = *m_screenplay;
    const wxString text = p.GetText();
    const int32_t length = p.GetLength();
    // A file position as an offset into the paragraph's text.
    const auto offset_of = [&](int32_t position) {
        return std::clamp(FromUtf16Offset(text, position - start - removed), 0, length);
    };
    // A page begins at a position before the end of the text, or at the
    // start of a paragraph without text (end is start then, as it is for
    // every paragraph of a dual-dialogue exchange).
    while (m_next_locked_page < m_locked_pages.size() &&
           m_locked_pages[m_next_locked_page].position < std::max(end, start + 1)) {
        const FDXLockedPage& page = m_locked_pages[m_next_locked_page++];
        const int32_t at = offset_of(page.position);
        if (p.GetPrevious() != nullptr && page.position > start && at > 0) {
            p.page_break = true;
            p.break_at = at;
            p.SetBreakOnto(page.page_number);
        } else {
            p.SetPageNumber(page.page_number);
        }
        s.pages_locked = true;
    }
    while (m_next_mark < m_revision_marks.size() && m_revision_marks[m_next_mark].at <= end) {
        const ParagraphMark& mark = m_revision_marks[m_next_mark++];
        if (IsRevisionLevel(mark.revision))
            p.SetMarkBy(offset_of(mark.at), mark.revision, wxString());
    }
    TakeScriptNotes(p, end);
}

void FDXImporter::TakeScriptNotes(Paragraph& p, int32_t end)
{
    // Gathered first: joining onto the paragraph's note would copy it whole
    // for every note.
    wxString note = p.has_note ? wxString(p.Extras().note) : wxString();
    bool taken = false;
    while (m_next_note < m_script_notes.size() && m_script_notes[m_next_note].position <= end) {
        const FDXScriptNote& next = m_script_notes[m_next_note++];
        if (!note.empty())
            note << '\n';
        note << next.text;
        taken = true;
    }
    if (taken) {
        p.SetNote(note);
        p.has_note = true;
    }
}
