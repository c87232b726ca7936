#include "app/processprobe.h"

#include "app/mainframe.h"
#include "documents/document.h"
#include "documents/documentnotebook.h"
#include "foundation/testhook.h"

void ReportOpenDocuments(MainFrame& frame)
{
    DocumentNotebook* notebook = frame.Panes().GetNotebook();
    for (size_t n = 0; notebook != nullptr && n < notebook->GetPageCount(); ++n) {
        if (const Document* document = notebook->GetDocument(n)) {
            AppendProcessTestReport(wxString::Format("tab\t%s\t%s\t%d", document->GetName(),
                                                     document->GetFilePath(),
                                                     document->IsModified() ? 1 : 0));
        }
    }
}

void RunStartedProcessProbe(MainFrame& frame)
{
    AppendProcessTestReport("started");
    ReportOpenDocuments(frame);
    if (!IsProcessTestActionWanted("AUTOSAVE"))
        return;
    Document* document = frame.Panes().GetNotebook()->GetCurrentDocument();
    if (document == nullptr)
        return;
    document->SetModified(true);
    if (document->Autosave(true))
        AppendProcessTestReport("autosaved\t" + document->last_autosave_path);
}
