// The main window's handlers of document comparison, the page operations,
// the about box and the reminder to back up.
#include "app/aboutbox.h"
#include "app/commandids.h"
#include "app/mainframe.h"
#include "documents/comparison.h"
#include "documents/documentnotebook.h"
#include "documents/pageoperations.h"
#include "foundation/modaldialog.h"
#include "prefs/prefs.h"

#include <wx/intl.h>
#include <wx/richmsgdlg.h>

void MainFrame::OnCompareDocuments(wxCommandEvent& /*event*/)
{
    DocumentNotebook* notebook = m_panes.GetNotebook();
    if (notebook != nullptr)
        CompareDocuments(*notebook);
}

void MainFrame::OnPageOperation(wxCommandEvent& event)
{
    DocumentNotebook* notebook = m_panes.GetNotebook();
    if (notebook == nullptr)
        return;
    switch (event.GetId()) {
    case ID_EXTRACT_PAGES:
        ExtractPages(*notebook);
        break;
    case ID_APPEND_PAGES:
        AppendPages(*notebook);
        break;
    case ID_JOIN_FILES:
        JoinFiles(*notebook);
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

void MainFrame::ShowBackupReminder()
{
    wxRichMessageDialog dialog(
        this,
        _("Be sure to back up your work regularly.\n\nOrvane takes steps to secure your documents "
          "in multiple ways. However, \nit is always recommended that you keep regular backups of "
          "your work on an \nexternal hard drive, trusted cloud service, etc.\n"),
        _("Back Up Your Work"), wxOK | wxCENTRE);
    dialog.ShowCheckBox(_("Do not show this message again"));
    ShowModalDialog(this, &dialog);
    if (dialog.IsCheckBoxChecked()) {
        GetPrefs().SetBool("Warnings/Backup", false);
        GetPrefs().Save();
    }
}
