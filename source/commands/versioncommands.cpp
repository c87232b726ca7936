#include "commands/versioncommands.h"

#include "commands/paragraphranges.h"
#include "commands/scriptcommandprocessor.h"
#include "commands/scripteditor.h"
#include "model/collaborationservices.h"
#include "model/paginator.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/scriptchange.h"
#include "model/viewerservices.h"
#include "prefs/prefs.h"

#include <wx/intl.h>

namespace {

// A detached deep copy of the paragraphs from first to last (to the chain's
// end when last is not reached); with drop_versions the copies hold no
// scene versions, so that a version never holds versions.
Paragraph* CopyParagraphs(Screenplay* owner, const Paragraph* first, const Paragraph* last,
                          bool drop_versions)
{
    Paragraph* head = nullptr;
    Paragraph* tail = nullptr;
    for (const Paragraph* p = first; p != nullptr; p = p->GetNext()) {
        auto* copy = new Paragraph(owner, tail);
        *copy = *p;
        copy->CopyNestedChains(*p);
        if (drop_versions) {
            for (Paragraph* version : copy->Nested().scene_versions)
                Paragraph::DeleteAllParagraphs(&version);
            copy->EditNested().scene_versions.clear();
            copy->EditNested().scene_version_labels.clear();
        }
        if (head == nullptr)
            head = copy;
        tail = copy;
        if (p == last)
            break;
    }
    return head;
}

void DeleteChain(Paragraph* first)
{
    Paragraph::DeleteAllParagraphs(&first);
}

}  // namespace

// ---- ParagraphReplacerCommand

ParagraphReplacerCommand::ParagraphReplacerCommand(Screenplay* screenplay, const wxString& name,
                                                   Paragraph* first, Paragraph* last)
    : ScriptCommand(screenplay, name), m_para_before(first->GetPrevious()), m_para_after(last->GetNext())
{
    m_range = WholeParagraphs(first, last);
    // The writer's name is not stamped on the replaced chain: it leaves the
    // document, and an undo that brings it back must bring it unchanged.
    m_keep_editors = true;
}

void ParagraphReplacerCommand::LinkChain(Paragraph* old_first, Paragraph* old_last, Paragraph* first, Paragraph* last)
{
    Paragraph::ReplaceChainPart(old_first, old_last, first, last);
    if (m_para_before == nullptr)
        m_screenplay->SetRoot(first);
}

void ParagraphReplacerCommand::ReplaceParagraphs(Paragraph* new_first)
{
    if (ScriptEditor* editor = ScriptEditor::Of(*m_screenplay))
        editor->EndTyping(false, false);
    const auto replace = [this, new_first] {
        Collaboration().SendDelete(m_range);
        Paragraph* new_last = GetLastInChain(new_first);
        m_new_range = WholeParagraphs(new_first, new_last);
        LinkChain(m_range.start.paragraph, m_range.end.paragraph, new_first, new_last);
        m_screenplay->MarkRangeRevised(m_new_range, m_screenplay->revision, false);
        RefreshAfterReplace(new_first);
        // The old chain has left the document: the change is reported at
        // the start of the chain that took its place.
        m_position = m_new_range.start;
        return true;
    };
    const auto announce = [this, new_first] {
        Collaboration().SendInsert(m_new_range, false);
        Collaboration().SendPara(new_first);
        m_in_place = true;
    };
    RunStep({kRefresh, kNoCheck}, replace, announce);
}

void ParagraphReplacerCommand::RestoreParagraphs()
{
    Collaboration().SendDelete(m_new_range);
    LinkChain(m_new_range.start.paragraph, m_new_range.end.paragraph, m_range.start.paragraph,
              m_range.end.paragraph);
    RefreshAfterReplace(m_range.start.paragraph);
    m_in_place = false;
    Collaboration().SendInsert(m_range, false);
    Collaboration().SendPara(m_range.start.paragraph);
}

void ParagraphReplacerCommand::RefreshAfterReplace(Paragraph* p)
{
    Paragraph* anchor = p->GetPrevious() != nullptr ? p->GetPrevious() : m_screenplay->root;
    // The chain is numbered before pages are looked up: positions are
    // ordered by the paragraphs' numbers.
    anchor->RenumberFrom(anchor->index, true);
    const ScriptPosition start(anchor, 0);
    if (Paginator* paginator = m_screenplay->paginator.get()) {
        const uint32_t page = paginator->GetPageOfPosition(start, 1);
        if (page > 0)
            paginator->RedoPage(page, false);
        m_screenplay->ReorderAfterCut(anchor, static_cast<int32_t>(page), static_cast<int32_t>(page));
    }
    if (m_viewer != nullptr) {
        m_screenplay->edit.ClearSelection();
        m_screenplay->edit.SetCaret(start);
        m_screenplay->changes.Publish(ScriptChange::TextOf(nullptr));
    }
    m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::Structure));
}

// ---- OmitSceneCommand

OmitSceneCommand::OmitSceneCommand(Screenplay* screenplay, Paragraph* first, Paragraph* last)
    : ParagraphReplacerCommand(screenplay, _("Omit Scene"), first, last),
      m_placeholder(new Paragraph(screenplay))
{
}

OmitSceneCommand::~OmitSceneCommand()
{
    if (!IsInPlace())
        DeleteChain(m_placeholder);
}

bool OmitSceneCommand::DoChange()
{
    const ScriptStyle& heading_style = *m_screenplay->styles[kSceneHeading];
    m_placeholder->GetLeaf(0)->text = heading_style.omitted_text;
    m_placeholder->style.Change([&](ScriptStyle& changed) { changed.SetBaseStyle(heading_style); });
    Paragraph* first = OldRange().start.paragraph;
    m_placeholder->EditNested().omitted = first;
    m_placeholder->SetPageNumber(first->Extras().page_number);
    m_placeholder->SetNumber(first->Extras().number);
    m_placeholder->SetMarkForUser(0, m_screenplay->revision);
    m_placeholder->SetEditedBy(GetPrefs().GetString("Name"));
    ReplaceParagraphs(m_placeholder);
    UpdateTouched(NewRange());
    return true;
}

bool OmitSceneCommand::UndoChange()
{
    m_placeholder->EditNested().omitted = nullptr;
    RestoreParagraphs();
    UpdateTouched(OldRange());
    return true;
}

// ---- UnomitSceneCommand

UnomitSceneCommand::UnomitSceneCommand(Screenplay* screenplay, Paragraph* placeholder)
    : ParagraphReplacerCommand(screenplay, _("Unomit Scene"), placeholder, placeholder),
      m_placeholder(placeholder)
{
}

UnomitSceneCommand::~UnomitSceneCommand()
{
    if (IsInPlace())
        DeleteChain(m_placeholder);
}

bool UnomitSceneCommand::DoChange()
{
    ReplaceParagraphs(m_placeholder->Nested().omitted);
    m_placeholder->EditNested().omitted = nullptr;
    UpdateTouched(NewRange());
    return true;
}

bool UnomitSceneCommand::UndoChange()
{
    m_placeholder->EditNested().omitted = NewRange().start.paragraph;
    RestoreParagraphs();
    UpdateTouched(OldRange());
    return true;
}

// ---- RevertSceneVersionCommand

RevertSceneVersionCommand::RevertSceneVersionCommand(Screenplay* screenplay, Paragraph* heading,
                                                     size_t index)
    : ParagraphReplacerCommand(screenplay, _("Revert Scene Version"), heading,
                               screenplay->GetSceneEnd(heading)),
      m_heading(heading), m_index(index)
{
    if (index < heading->Nested().scene_versions.size())
        m_copy = CopyParagraphs(screenplay, heading->Nested().scene_versions[index], nullptr, false);
}

RevertSceneVersionCommand::~RevertSceneVersionCommand()
{
    if (IsInPlace())
        DeleteChain(OldRange().start.paragraph);
    else
        DeleteChain(m_copy);
}

bool RevertSceneVersionCommand::DoChange()
{
    if (m_copy == nullptr || m_index >= m_heading->Nested().scene_versions.size())
        return false;
    m_copy->EditNested().scene_versions.swap(m_heading->EditNested().scene_versions);
    m_copy->EditNested().scene_version_labels.swap(m_heading->EditNested().scene_version_labels);
    ReplaceParagraphs(m_copy);
    UpdateTouched(NewRange());
    return true;
}

bool RevertSceneVersionCommand::UndoChange()
{
    m_heading->EditNested().scene_versions.swap(m_copy->EditNested().scene_versions);
    m_heading->EditNested().scene_version_labels.swap(m_copy->EditNested().scene_version_labels);
    RestoreParagraphs();
    UpdateTouched(OldRange());
    return true;
}

// ---- AddSceneVersionCommand

AddSceneVersionCommand::AddSceneVersionCommand(Screenplay* screenplay, Paragraph* heading,
                                               const wxString& label)
    : ScriptCommand(screenplay, _("Add Scene Version")), m_label(label)
{
    Paragraph* last = screenplay->GetSceneEnd(heading);
    m_range = WholeParagraphs(heading, last);
    m_copy = CopyParagraphs(screenplay, heading, last, true);
}

AddSceneVersionCommand::~AddSceneVersionCommand()
{
    if (!m_added)
        m_screenplay->DeleteAllParagraphs(&m_copy);
}

bool AddSceneVersionCommand::DoChange()
{
    Paragraph* heading = m_range.start.paragraph;
    heading->EditNested().scene_versions.push_back(m_copy);
    heading->EditNested().scene_version_labels.Add(m_label);
    m_screenplay->changes.Publish(ScriptChange::TextOf(heading));
    m_added = true;
    Collaboration().SendPara(heading);
    UpdateTouched(ParagraphStart(heading));
    return true;
}

bool AddSceneVersionCommand::UndoChange()
{
    Paragraph* heading = m_range.start.paragraph;
    if (heading->Nested().scene_versions.empty()) {
        Collaboration().SendPara(heading);
        return false;
    }
    m_copy = heading->Nested().scene_versions.back();
    heading->EditNested().scene_versions.pop_back();
    if (!heading->Nested().scene_version_labels.empty())
        heading->EditNested().scene_version_labels.RemoveAt(heading->Nested().scene_version_labels.size() - 1);
    m_screenplay->changes.Publish(ScriptChange::TextOf(heading));
    m_added = false;
    // The peers drop the version too.
    Collaboration().SendPara(heading);
    return true;
}

// ---- EditSceneVersionLabelCommand

EditSceneVersionLabelCommand::EditSceneVersionLabelCommand(Screenplay* screenplay, Paragraph* heading,
                                                           size_t index, const wxString& label)
    : ScriptCommand(screenplay, _("Scene Version Label")), m_heading(heading), m_index(index),
      m_new_label(label)
{
}

ScriptCommand::Bracket EditSceneVersionLabelCommand::DoBracket()
{
    if (m_index >= m_heading->Nested().scene_version_labels.size())
        return {kCheckOnly, kNoCheck};
    return {kCheckOnly};
}

bool EditSceneVersionLabelCommand::DoChange()
{
    if (m_index >= m_heading->Nested().scene_version_labels.size())
        return false;
    m_old_label = m_heading->Nested().scene_version_labels[m_index];
    m_heading->EditNested().scene_version_labels[m_index] = m_new_label;
    Collaboration().SendPara(m_heading);
    UpdateTouched(ParagraphStart(m_heading));
    return true;
}

bool EditSceneVersionLabelCommand::UndoChange()
{
    if (m_index >= m_heading->Nested().scene_version_labels.size())
        return false;
    m_heading->EditNested().scene_version_labels[m_index] = m_old_label;
    Collaboration().SendPara(m_heading);
    return true;
}

// ---- DeleteSceneVersionCommand

DeleteSceneVersionCommand::DeleteSceneVersionCommand(Screenplay* screenplay, Paragraph* heading,
                                                     size_t index)
    : ScriptCommand(screenplay, _("Delete Scene Version")), m_heading(heading), m_index(index)
{
}

DeleteSceneVersionCommand::~DeleteSceneVersionCommand()
{
    if (m_removed_flag)
        DeleteChain(m_removed);
}

bool DeleteSceneVersionCommand::DoChange()
{
    // An index past the list would remove nothing that Undo could restore.
    if (m_index >= m_heading->Nested().scene_versions.size())
        return false;
    ParagraphNesting& nested = m_heading->EditNested();
    m_removed = nested.scene_versions[m_index];
    nested.scene_versions.erase(nested.scene_versions.begin() + static_cast<ptrdiff_t>(m_index));
    m_removed_label.clear();
    if (m_index < nested.scene_version_labels.size()) {
        m_removed_label = nested.scene_version_labels[m_index];
        nested.scene_version_labels.RemoveAt(m_index);
    }
    m_screenplay->changes.Publish(ScriptChange::TextOf(m_heading));
    m_removed_flag = true;
    Collaboration().SendPara(m_heading);
    UpdateTouched(ParagraphStart(m_heading));
    return true;
}

bool DeleteSceneVersionCommand::UndoChange()
{
    ParagraphNesting& nested = m_heading->EditNested();
    nested.scene_versions.insert(nested.scene_versions.begin() + static_cast<ptrdiff_t>(m_index), m_removed);
    nested.scene_version_labels.Insert(m_removed_label, m_index);
    m_removed = nullptr;
    m_removed_label.clear();
    m_screenplay->changes.Publish(ScriptChange::TextOf(m_heading));
    m_removed_flag = false;
    Collaboration().SendPara(m_heading);
    UpdateTouched(ParagraphStart(m_heading));
    return true;
}

// ---- Builders

bool ScriptEditor::DoOmitScene(const ScriptRange& range)
{
    // Only a run of paragraphs from the start along the chain to the end can
    // be taken out and put back whole.
    bool reaches = false;
    for (const Paragraph* p = range.start.paragraph; p != nullptr && !reaches; p = p->GetNext())
        reaches = p == range.end.paragraph;
    if (!reaches)
        return false;
    return m_processor->Submit(new OmitSceneCommand(&m_script, range.start.paragraph, range.end.paragraph));
}

bool ScriptEditor::DoUnomitScene(Paragraph* placeholder)
{
    if (placeholder == nullptr || !placeholder->style->IsBuiltinType(kSceneHeading) ||
        placeholder->Nested().omitted == nullptr)
        return false;
    return m_processor->Submit(new UnomitSceneCommand(&m_script, placeholder));
}

bool ScriptEditor::DoAddSceneVersion(Paragraph* heading, const wxString& label)
{
    if (heading == nullptr || !heading->style->IsBuiltinType(kSceneHeading))
        return false;
    return m_processor->Submit(new AddSceneVersionCommand(&m_script, heading, label));
}

bool ScriptEditor::DoRevertSceneVersion(Paragraph* heading, size_t index)
{
    if (heading == nullptr)
        return false;
    return m_processor->Submit(new RevertSceneVersionCommand(&m_script, heading, index));
}

bool ScriptEditor::DoEditSceneVersionLabel(Paragraph* heading, size_t index, const wxString& label)
{
    if (heading == nullptr)
        return false;
    return m_processor->Submit(new EditSceneVersionLabelCommand(&m_script, heading, index, label));
}

bool ScriptEditor::DoDeleteSceneVersion(Paragraph* heading, size_t index)
{
    if (heading == nullptr)
        return false;
    return m_processor->Submit(new DeleteSceneVersionCommand(&m_script, heading, index));
}
