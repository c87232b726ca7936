#include "commands/layoutcommands.h"

#include "commands/scriptcommandprocessor.h"
#include "commands/scripteditor.h"
#include "model/collaborationservices.h"
#include "model/pageinfo.h"
#include "model/paginator.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/scriptchange.h"
#include "model/viewerservices.h"

#include <wx/intl.h>

void RelayoutCommand::RelayoutDocument()
{
    if (Paginator* paginator = m_screenplay->paginator.get()) {
        paginator->Reset();
        uint32_t n = 1;
        bool restart = true;
        // The command's place may have gone since (another writer of a
        // shared session removed its paragraph): it is looked for by address
        // along the chain, never followed.
        const Paragraph* reference = nullptr;
        for (const Paragraph* p = m_screenplay->root; p != nullptr && reference == nullptr; p = p->GetNext())
            if (p == m_position.paragraph)
                reference = p;
        while (reference != nullptr && reference->IsInDocument()) {
            const PageInfo* page = paginator->GetPage(n);
            ++n;
            if (page->pagenumber == 0)
                break;
            // The end of the script: nothing is left for the background.
            if (page->next.paragraph == nullptr || !page->next.paragraph->IsInDocument()) {
                restart = false;
                break;
            }
            const bool holds_reference = page->end.IsValid() && page->end >= m_position;
            if (holds_reference && (m_viewer == nullptr || !m_viewer->IsPageVisible(n)))
                break;
        }
        // With no reference to lay out to, the emptied table is refilled
        // from the first page in the background.
        if (restart)
            paginator->Start(n);
    }
    if (m_viewer != nullptr) {
        m_screenplay->changes.Publish(ScriptChange::TextOf(nullptr));
        m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::CaretRevealed));
        m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::CaretPlaced));
    }
}

PageLayoutCommand::PageLayoutCommand(Screenplay* screenplay, const PageLayoutSettings& settings)
    : RelayoutCommand(screenplay, _("Page Layout")), m_new(settings),
      m_old(screenplay->GetPageLayout())
{
}

bool PageLayoutCommand::DoChange()
{
    return Apply(m_new);
}

bool PageLayoutCommand::UndoChange()
{
    return Apply(m_old);
}

bool PageLayoutCommand::Apply(const PageLayoutSettings& settings)
{
    m_screenplay->SetPageLayout(settings);
    RelayoutDocument();
    Collaboration().SendSettings(GetName());
    return true;
}

HeaderFooterCommand::HeaderFooterCommand(Screenplay* screenplay, const HeaderFooterSettings& settings)
    : RelayoutCommand(screenplay, _("Header/Footer")), m_new(settings)
{
}

bool HeaderFooterCommand::DoChange()
{
    m_old = HeaderFooterSettings(m_screenplay->GetHeaderFooter());
    return Apply(m_new);
}

bool HeaderFooterCommand::UndoChange()
{
    return Apply(m_old);
}

bool HeaderFooterCommand::Apply(const HeaderFooterSettings& settings)
{
    m_screenplay->SetHeaderFooter(settings);
    RelayoutDocument();
    // The styles element carries the header and footer fonts.
    Collaboration().SendStyles();
    Collaboration().SendSettings(GetName());
    return true;
}

MoreContinuedCommand::MoreContinuedCommand(Screenplay* screenplay,
                                           const MoreContinuedSettings& settings)
    : RelayoutCommand(screenplay, _("More and Continued")), m_new(settings)
{
}

bool MoreContinuedCommand::DoChange()
{
    m_old = m_screenplay->GetMoreContinued();
    return Apply(m_new);
}

bool MoreContinuedCommand::UndoChange()
{
    return Apply(m_old);
}

bool MoreContinuedCommand::Apply(const MoreContinuedSettings& settings)
{
    m_screenplay->SetMoreContinued(settings);
    RelayoutDocument();
    Collaboration().SendSettings(GetName());
    return true;
}

bool ScriptEditor::DoPageLayout(const PageLayoutSettings& settings)
{
    return m_processor->Submit(new PageLayoutCommand(&m_script, settings));
}

bool ScriptEditor::DoHeaderFooter(const HeaderFooterSettings& settings)
{
    return m_processor->Submit(new HeaderFooterCommand(&m_script, settings));
}

bool ScriptEditor::DoMoreContinued(const MoreContinuedSettings& settings)
{
    return m_processor->Submit(new MoreContinuedCommand(&m_script, settings));
}
