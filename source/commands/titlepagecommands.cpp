#include "commands/titlepagecommands.h"

#include "commands/scriptcommandprocessor.h"
#include "commands/scripteditor.h"
#include "model/collaborationservices.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/scriptchange.h"
#include "model/titlepage.h"

#include <wx/intl.h>

#include <algorithm>

// ---- TitlePageCommand

TitlePageCommand::TitlePageCommand(Screenplay* screenplay, bool open)
    : ScriptCommand(screenplay, open ? _("Open Title Page") : _("Close Title Page")), m_open(open)
{
    m_view_only = !Collaboration().IsConnected();
}

bool TitlePageCommand::Show(bool open)
{
    if (m_screenplay->edit.cards.shown)
        m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::CardsHidden));
    if (m_screenplay->title_page != nullptr)
        m_screenplay->title_page->SetOpen(open);
    return true;
}

// ---- TitlePageBookmarkCommand

TitlePageBookmarkCommand::TitlePageBookmarkCommand(Screenplay* screenplay, Paragraph* paragraph,
                                                   const wxString& name)
    : ScriptCommand(screenplay, _("Title Page Bookmark")), m_new_name(name), m_paragraph(paragraph)
{
}

bool TitlePageBookmarkCommand::IsTitlePageOpen() const
{
    return m_screenplay->title_page != nullptr && m_screenplay->title_page->IsOpen();
}

bool TitlePageBookmarkCommand::DoChange()
{
    if (!IsTitlePageOpen())
        return true;
    m_old_name = m_paragraph->Extras().bookmark;
    m_previous_holder = FindParagraphByBookmark(m_new_name, m_screenplay->root);
    const bool connected = Collaboration().IsConnected();
    if (connected) {
        const ScriptPosition start(m_paragraph, 0);
        CollaborationServices::CollectParagraphs(ScriptRange(start, start), m_touched);
    }
    if (m_previous_holder != nullptr) {
        m_previous_holder->SetBookmark(wxString());
        Collaboration().SendPara(m_previous_holder);
        if (connected && std::find(m_touched.begin(), m_touched.end(), m_previous_holder) == m_touched.end())
            m_touched.push_back(m_previous_holder);
    }
    m_paragraph->SetBookmark(m_new_name);
    Collaboration().SendPara(m_paragraph);
    m_screenplay->changes.Publish(ScriptChange::TextOf(m_paragraph));
    m_applied = true;
    return true;
}

bool TitlePageBookmarkCommand::UndoChange()
{
    // A Do that found the title page closed recorded no old name to put
    // back.
    if (!IsTitlePageOpen() || !m_applied)
        return true;
    m_applied = false;
    m_paragraph->SetBookmark(m_old_name);
    Collaboration().SendPara(m_paragraph);
    if (m_previous_holder != nullptr) {
        m_previous_holder->SetBookmark(m_new_name);
        Collaboration().SendPara(m_previous_holder);
    }
    m_screenplay->changes.Publish(ScriptChange::TextOf(m_paragraph));
    return true;
}

// ---- Builders

void ScriptEditor::DoTitlePage(bool open)
{
    // Closing right after an unedited open takes the open back rather than
    // adding a second step.
    const auto* current = dynamic_cast<const TitlePageCommand*>(m_processor->GetCurrentCommand());
    if (current != nullptr && current->GetName() == _("Open Title Page")) {
        Undo();
        return;
    }
    m_processor->Submit(new TitlePageCommand(&m_script, open));
}

bool ScriptEditor::DoTitlePageBookmark(Paragraph* paragraph, const wxString& name)
{
    if (paragraph == nullptr)
        return false;
    return m_processor->Submit(new TitlePageBookmarkCommand(&m_script, paragraph, name));
}
