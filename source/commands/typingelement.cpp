// Element changes while typing: Tab's element flow, the element menu and
// the element chooser.
#include "commands/scriptcommandprocessor.h"
#include "commands/scripteditor.h"
#include "commands/stylecommands.h"
#include "commands/typingcommands.h"
#include "commands/viewguards.h"
#include "foundation/applog.h"
#include "model/collaborationservices.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/viewerservices.h"

#include <wx/intl.h>

TypingElementByNameCommand::TypingElementByNameCommand(Screenplay* screenplay, const wxString& element,
                                                       const ScriptRange& range, int mode,
                                                       const Paragraph* outline_from)
    : ScriptCommand(screenplay, wxGetTranslation(element)), m_element(element), m_element_mode(mode)
{
    m_range = range;
    if (m_element_mode >= 1)
        m_paragraph_command = std::make_unique<TypingParagraphCommand>(screenplay, range, outline_from);
    if (m_element_mode == 2)
        m_emptypara = new Paragraph(screenplay);
}

TypingElementByNameCommand::~TypingElementByNameCommand()
{
    m_style_command.reset();
    m_paragraph_command.reset();
    if (!m_inserted && m_emptypara != nullptr) {
        if (AppLogWants(kLogModel))
            AppLog(wxString::Format("~TypingElementByNameCommand(): delete m_emptypara (%p)",
                                    static_cast<void*>(m_emptypara)));
        delete m_emptypara;
    }
}

const ParagraphList* TypingElementByNameCommand::MadeParagraphs() const
{
    return m_paragraph_command != nullptr ? &m_paragraph_command->GetNewParagraphs() : nullptr;
}

void TypingElementByNameCommand::MakeParagraph()
{
    Paragraph* r = m_range.start.paragraph;
    const uint32_t index = r->index;
    {
        PaintingOff quiet(*m_screenplay);
        if (m_element_mode == 1) {
            const bool empty = r->GetLength() == 0;
            if (empty)
                r->GetLeaf(0)->text = wxS(" ");
            m_paragraph_command->Do();
            if (empty)
                r->GetLeaf(0)->text.clear();
            m_screenplay->edit.SetCaret(ScriptPosition(r->GetPrevious(), 0));
        } else if (m_element_mode == 2) {
            m_paragraph_command->Do();
            r->InsertAfter(m_emptypara);
            m_screenplay->edit.SetCaret(ScriptPosition(m_emptypara, 0));
            m_emptypara->index = r->index + 1;
            const ScriptRange whole(ScriptPosition(m_emptypara, 0), ScriptPosition(m_emptypara, 0));
            Collaboration().SendInsert(whole, false);
            if (Collaboration().IsConnected())
                CollaborationServices::CollectParagraphs(whole, m_empty_paras);
        } else {
            m_paragraph_command->Do();
        }
    }
    if (!m_built && m_viewer != nullptr)
        m_style_command = std::make_unique<ScriptStyleByNameCommand>(
            m_screenplay, ScriptRange(m_screenplay->edit.caret), m_element);
    r->RenumberFrom(index, true);
}

bool TypingElementByNameCommand::DoChange()
{
    if (m_element_mode == 0) {
        if (!m_built)
            m_style_command = std::make_unique<ScriptStyleByNameCommand>(m_screenplay, m_range, m_element);
    } else {
        MakeParagraph();
    }
    if (m_style_command == nullptr)
        return false;
    m_style_command->Do();
    m_built = true;
    m_inserted = true;
    return true;
}

bool TypingElementByNameCommand::UndoChange()
{
    if (m_element_mode == 0) {
        m_style_command->Undo();
    } else {
        {
            PaintingOff quiet(*m_screenplay);
            m_style_command->Undo();
        }
        if (m_element_mode == 2)
            m_emptypara->Unlink();
        m_paragraph_command->Undo();
    }
    m_screenplay->edit.SetCaret(m_position);
    m_inserted = false;
    return true;
}

void ScriptEditor::DoTypingElementByName(const wxString& name, bool before, const Paragraph* outline_from)
{
    if (m_script.viewer == nullptr)
        return;
    m_script.edit.ClearSelection();
    const ScriptPosition caret = m_script.edit.caret;
    if (!caret.IsValid())
        return;
    const int32_t n = caret.paragraph->GetLength();
    int mode = n == 0 ? 0 : caret.offset >= n ? 3 : caret.offset > 0 ? 2 : 1;
    // The new paragraph goes before the current one wherever the caret
    // stands in it: Enter at the paragraph's start makes it there.
    ScriptRange range(caret);
    if (before) {
        mode = 1;
        range = ScriptRange(ScriptPosition(caret.paragraph, 0));
    }
    LearnNameOf(caret.paragraph);
    m_processor->Submit(new TypingElementByNameCommand(&m_script, name, range, mode, outline_from));
    if (!m_script.edit.cards.shown)
        m_script.changes.Publish(ScriptChange::AutoCompleteAt(m_script.edit.caret));
    m_script.edit.capitalize_next = true;
}

void ScriptEditor::DoTypingElement(int32_t index, bool before, const Paragraph* outline_from)
{
    if (index >= 0 && static_cast<size_t>(index) < m_script.styles.size())
        DoTypingElementByName(m_script.styles[static_cast<size_t>(index)]->name, before, outline_from);
}
