#include "commands/foldercommands.h"

#include "commands/paragraphranges.h"
#include "commands/scriptcommandprocessor.h"
#include "commands/scripteditor.h"
#include "model/collaborationservices.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/scriptchange.h"
#include "model/viewerservices.h"

#include <wx/intl.h>

// ---- EditParagraphCommand

EditParagraphCommand::EditParagraphCommand(Screenplay* screenplay, Paragraph* paragraph, const wxString& text)
    : ScriptCommand(screenplay, _("Edit Text")), ParagraphRevisionMarker(this), m_paragraph(paragraph),
      m_new_text(text)
{
}

ScriptCommand::Bracket EditParagraphCommand::DoBracket()
{
    m_range = WholeParagraph(m_paragraph);
    return {kRelayout};
}

bool EditParagraphCommand::DoChange()
{
    Paragraph* p = m_paragraph;
    m_saved_runs = p->GetLeaves();
    p->ClearText();
    p->GetLeaf(0)->text = m_new_text;
    m_range = WholeParagraph(p);
    if (!m_new_text.empty())
        m_screenplay->MarkRangeRevised(m_range, m_screenplay->revision, false);
    else
        RecordAndMark(p);
    return true;
}

void EditParagraphCommand::AfterDo()
{
    Collaboration().SendPara(m_paragraph);
    UpdateTouched(ParagraphStart(m_paragraph));
}

bool EditParagraphCommand::UndoChange()
{
    Paragraph* p = m_paragraph;
    Restore();
    p->ClearText();
    p->SetLeaves(m_saved_runs);
    m_range = WholeParagraph(p);
    return true;
}

// ---- FlattenFolderCommand

FlattenFolderCommand::FlattenFolderCommand(Screenplay* screenplay, const ScriptRange& range)
    : ScriptCommand(screenplay, _("Flatten This Folder"))
{
    m_range = range;
}

bool FlattenFolderCommand::DoChange()
{
    m_changed.clear();
    m_old_levels.clear();
    Paragraph* folder = m_range.start.paragraph;
    m_folder_level = folder->outline_level;
    if (folder != m_range.end.paragraph) {
        for (Paragraph* p = folder->GetNext(); p != nullptr; p = p->GetNext()) {
            if (m_screenplay->StartsScene(p)) {
                if (p->outline_level <= m_folder_level)
                    break;
                m_changed.push_back(p);
                m_old_levels.push_back(p->outline_level);
                --p->outline_level;
            } else if (p->outline_level != 0) {
                m_changed.push_back(p);
                m_old_levels.push_back(p->outline_level);
                p->outline_level = 0;
            }
            if (p == m_range.end.paragraph)
                break;
        }
    }
    AfterLevelsChanged();
    return true;
}

bool FlattenFolderCommand::UndoChange()
{
    for (size_t i = 0; i < m_changed.size(); ++i)
        m_changed[i]->outline_level = m_old_levels[i];
    AfterLevelsChanged();
    return true;
}

void FlattenFolderCommand::AfterLevelsChanged()
{
    UpdateTouched(m_range);
    m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::Structure));
}

// ---- Builders

bool ScriptEditor::DoEditParagraph(Paragraph* paragraph, const wxString& text)
{
    if (paragraph == nullptr)
        return false;
    return m_processor->Submit(new EditParagraphCommand(&m_script, paragraph, text));
}

bool ScriptEditor::DoFlattenFolder(const ScriptRange& range)
{
    if (!range.IsValid() || range.IsEmpty())
        return false;
    return m_processor->Submit(new FlattenFolderCommand(&m_script, range));
}
