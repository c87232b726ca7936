#include "commands/styledefcommands.h"

#include "model/spellthread.h"
#include "commands/scriptcommandprocessor.h"
#include "commands/scripteditor.h"
#include "foundation/applog.h"
#include "model/collaborationservices.h"
#include "model/paginator.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/scriptchange.h"
#include "model/viewerservices.h"

#include <wx/intl.h>

namespace {

const wxString kNormalTextName = wxS("Normal Text");

// Puts a style record into a slot of the style array. The slot's object
// stays, so that nothing that refers to it is left pointing at freed
// memory, and it stays the screenplay's.
void PutStyle(Screenplay& screenplay, int32_t index, const ScriptStyle& style)
{
    ScriptStyle& slot = *screenplay.styles[static_cast<size_t>(index)];
    slot = style;
    slot.owner = &screenplay;
    slot.UpdateFixedPitch();
}

void PutHeaderFooter(ScriptStyle& target, const ScriptStyle& style, Screenplay& screenplay)
{
    target = style;
    target.owner = &screenplay;
}

void RespellWholeScript(Screenplay& screenplay)
{
    if (screenplay.spelling_thread != nullptr && screenplay.root != nullptr)
        screenplay.spelling_thread->MarkDirty(screenplay.root, false);
}

bool IsStyleIndex(const Screenplay& screenplay, int32_t index)
{
    return index >= 0 && static_cast<size_t>(index) < screenplay.styles.size();
}

}  // namespace

// ---- ModifyStyleCommand

ModifyStyleCommand::ModifyStyleCommand(Screenplay* screenplay, int32_t style_index,
                                       const ScriptStyle& style, const wxString& name)
    : ScriptCommand(screenplay, name), m_style_index(style_index), m_new_style(style)
{
}

void ModifyStyleCommand::Save(int32_t index)
{
    m_saved_styles.push_back(*m_screenplay->styles[static_cast<size_t>(index)]);
    m_saved_indices.push_back(index);
}

bool ModifyStyleCommand::DoChange()
{
    Screenplay& screenplay = *m_screenplay;
    const wxString old_name = screenplay.styles[static_cast<size_t>(m_style_index)]->name;
    m_saved_styles.clear();
    m_saved_indices.clear();
    Save(m_style_index);
    m_saved_header = screenplay.header_style;
    m_saved_footer = screenplay.footer_style;
    const ScriptStyle old_style = m_saved_styles.front();
    if (m_style_index == kNormalText) {
        if (screenplay.header_style.HasSameFont(old_style))
            PutHeaderFooter(screenplay.header_style, m_new_style, screenplay);
        if (screenplay.footer_style.HasSameFont(old_style))
            PutHeaderFooter(screenplay.footer_style, m_new_style, screenplay);
    }
    PutStyle(screenplay, m_style_index, m_new_style);
    const ScriptStyle& changed = *screenplay.styles[static_cast<size_t>(m_style_index)];
    for (size_t k = kBuiltinCount; k < screenplay.styles.size(); ++k) {
        ScriptStyle& style = *screenplay.styles[k];
        if (&style != &changed && style.basestyle == old_name) {
            Save(static_cast<int32_t>(k));
            style.SetBaseStyle(changed);
        }
    }
    if (m_style_index == kNormalText)
        ChangeDocumentFont(changed);
    m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::Remeasure));
    m_name_changed = changed.name != old_name;
    if (m_name_changed) {
        m_screenplay->changes.Publish(ScriptChange::StylesChanged(m_style_index));
        ChangeBaseName(old_name);
    }
    RespellWholeScript(screenplay);
    AfterChange();
    return true;
}

bool ModifyStyleCommand::UndoChange()
{
    Screenplay& screenplay = *m_screenplay;
    const wxString new_name = screenplay.styles[static_cast<size_t>(m_style_index)]->name;
    for (size_t k = 0; k < m_saved_styles.size(); ++k)
        PutStyle(screenplay, m_saved_indices[k], m_saved_styles[k]);
    PutHeaderFooter(screenplay.header_style, m_saved_header, screenplay);
    PutHeaderFooter(screenplay.footer_style, m_saved_footer, screenplay);
    m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::Remeasure));
    if (m_name_changed)
        ChangeBaseName(new_name);
    RespellWholeScript(screenplay);
    if (m_name_changed) {
        m_screenplay->changes.Publish(ScriptChange::StylesChanged(m_style_index));
    }
    AfterChange();
    return true;
}

// The paragraphs of the renamed element follow it to its current name.
void ModifyStyleCommand::ChangeBaseName(const wxString& from)
{
    const ScriptStyle& element = *m_screenplay->styles[static_cast<size_t>(m_style_index)];
    for (Paragraph* p = m_screenplay->root; p != nullptr; p = p->GetNext()) {
        if (p->style->basestyle == from)
            p->style.Change([&](ScriptStyle& changed) { changed.SetBaseStyle(element); });
    }
}

// The built-in elements, and the user elements based on "Normal Text",
// take the new document face and size.
void ModifyStyleCommand::ChangeDocumentFont(const ScriptStyle& normal)
{
    for (size_t k = 1; k < m_screenplay->styles.size(); ++k) {
        ScriptStyle& style = *m_screenplay->styles[k];
        if (k >= kBuiltinCount && style.basestyle != kNormalTextName)
            continue;
        Save(static_cast<int32_t>(k));
        style.SetFaceName(normal.font);
        style.size = normal.size;
        style.set_mask |= kStyleSize;
        style.UpdateFixedPitch();
    }
}

void ModifyStyleCommand::RepaginateToCaret()
{
    Paginator* paginator = m_screenplay->paginator.get();
    if (paginator == nullptr)
        return;
    if (m_position.paragraph != nullptr && m_position.paragraph->IsInDocument()) {
        paginator->RestartThroughCaret(m_position);
    } else {
        paginator->Reset();
        paginator->Start(1);
    }
}

void ModifyStyleCommand::AfterChange()
{
    RepaginateToCaret();
    if (m_viewer != nullptr) {
        m_screenplay->changes.Publish(ScriptChange::TextOf(nullptr));
        m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::CaretPlaced));
        m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::CaretRevealed));
        m_screenplay->changes.Publish(ScriptChange::IndentsChanged(true));
    }
    m_screenplay->changes.Publish(ScriptChange::StylesChanged());
    m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::Structure));
    Collaboration().SendStyles();
}

// ---- DeleteStyleCommand

DeleteStyleCommand::DeleteStyleCommand(Screenplay* screenplay, int32_t style_index)
    : ScriptCommand(screenplay, _("Delete Element")), m_style_index(style_index)
{
}

bool DeleteStyleCommand::DoChange()
{
    auto slot = m_screenplay->styles.begin() + m_style_index;
    m_saved_style = **slot;
    ScriptStyle* removed = *slot;
    m_screenplay->styles.erase(slot);
    DeleteScriptStyle(removed);
    ResetParagraphStyles();
    Collaboration().SendStyles();
    return true;
}

bool DeleteStyleCommand::UndoChange()
{
    ScriptStyle* restored = CloneScriptStyle(m_saved_style);
    restored->owner = m_screenplay;
    m_screenplay->styles.insert(m_screenplay->styles.begin() + m_style_index, restored);
    ResetParagraphStyles();
    Collaboration().SendStyles();
    return true;
}

namespace {

void DropCacheIfBasedOn(const ScriptStyle& style, const wxString& name)
{
    if (style.basestyle == name)
        style.DropBaseStyleCache();
}

void DropChainCaches(Paragraph* first, const wxString& name)
{
    for (Paragraph* p = first; p != nullptr; p = p->GetNext())
        DropCacheIfBasedOn(p->style, name);
}

}  // namespace

// A record whose base name was looked up while its element was gone keeps
// "Normal Text" as its cached base. Every such record forgets it, so that
// the next lookup goes by name: the paragraphs (with the omitted scenes,
// versions and alternates they keep), the other element styles, header
// and footer, and the pending typing format.
void DeleteStyleCommand::ResetParagraphStyles()
{
    const wxString& name = m_saved_style.name;
    for (Paragraph* p = m_screenplay->root; p != nullptr; p = p->GetNext()) {
        DropCacheIfBasedOn(p->style, name);
        DropChainCaches(p->Nested().omitted, name);
        for (Paragraph* version : p->Nested().scene_versions)
            DropChainCaches(version, name);
        for (Paragraph* alt : p->Nested().alts)
            DropChainCaches(alt, name);
    }
    for (ScriptStyle* style : m_screenplay->styles)
        DropCacheIfBasedOn(*style, name);
    DropCacheIfBasedOn(m_screenplay->header_style, name);
    DropCacheIfBasedOn(m_screenplay->footer_style, name);
    if (m_screenplay->typing_format != nullptr)
        DropCacheIfBasedOn(*m_screenplay->typing_format, name);
    if (Paginator* paginator = m_screenplay->paginator.get()) {
        paginator->Reset();
        paginator->Start(1);
    }
    if (m_viewer != nullptr) {
        m_screenplay->changes.Publish(ScriptChange::TextOf(nullptr));
        m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::CaretPlaced));
        m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::CaretRevealed));
    }
    m_screenplay->changes.Publish(ScriptChange::StylesChanged());
}

// ---- ConfigureHighlightingCommand

ConfigureHighlightingCommand::ConfigureHighlightingCommand(Screenplay* screenplay,
                                                           const std::vector<HighlightRule>& rules)
    : ScriptCommand(screenplay, _("Configure Highlighting")), m_new_rules(rules)
{
}

bool ConfigureHighlightingCommand::DoChange()
{
    m_old_rules = m_screenplay->highlight_rules;
    m_screenplay->highlight_rules = m_new_rules;
    Collaboration().SendLists(false);
    return true;
}

bool ConfigureHighlightingCommand::UndoChange()
{
    m_screenplay->highlight_rules = m_old_rules;
    Collaboration().SendLists(false);
    return true;
}

// ---- Builders

bool ScriptEditor::DoModifyStyle(int32_t style_index, const ScriptStyle& style, const wxString& name)
{
    if (!IsStyleIndex(m_script, style_index)) {
        AppLog(wxString::Format("DoModifyStyle(): no style at index %d", style_index));
        return false;
    }
    const wxString menu_name = name.empty() ? _("Modify Element Style") : name;
    return m_processor->Submit(new ModifyStyleCommand(&m_script, style_index, style, menu_name));
}

bool ScriptEditor::DoDeleteStyle(int32_t style_index)
{
    // The eight built-in elements are the fixed start of the style array
    // that the whole program indexes by element: they are never removed.
    if (style_index < kBuiltinCount || !IsStyleIndex(m_script, style_index)) {
        AppLog(wxString::Format("DoDeleteStyle(): style %d cannot be deleted", style_index));
        return false;
    }
    return m_processor->Submit(new DeleteStyleCommand(&m_script, style_index));
}

bool ScriptEditor::DoConfigureHighlighting(const std::vector<HighlightRule>& rules)
{
    return m_processor->Submit(new ConfigureHighlightingCommand(&m_script, rules));
}
