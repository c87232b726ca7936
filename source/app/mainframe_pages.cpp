// The main window's handlers of document comparison, the page operations
// and the about box.
#include "app/aboutbox.h"
#include "app/commandids.h"
#include "app/mainframe.h"
#include "documents/comparison.h"
#include "documents/documentnotebook.h"
#include "documents/pageoperations.h"
#include "foundation/modaldialog.h"

void MainFrame::OnCompareDocuments(wxCommandEvent& /*event*/)
{
    if (m_notebook != nullptr)
        CompareDocuments(*m_notebook);
}

void MainFrame::OnPageOperation(wxCommandEvent& event)
{
    if (m_notebook == nullptr)
        return;
    switch (event.GetId()) {
    case ID_EXTRACT_PAGES:
        ExtractPages(*m_notebook);
        break;
    case ID_APPEND_PAGES:
        AppendPages(*m_notebook);
        break;
    case ID_JOIN_FILES:
        JoinFiles(*m_notebook);
        break;
    default:
        break;
    }
}

void MainFrame::ShowAboutBox(wxWindow* parent)
{
    AboutBox box(parent != nullptr ? parent : this);
    ShowModalDialog(this, &box);
}
