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

namespace {

void RunDocumentActions(Document& document)
{
    if (IsProcessTestActionWanted("SAVE")) {
        document.SetModified(true);
        AppendProcessTestReport(wxString::Format("saved\t%d", document.Save(document.GetFilePath()) ? 1 : 0));
    }
    if (!IsProcessTestActionWanted("AUTOSAVE"))
        return;
    document.SetModified(true);
    if (document.Autosave(true))
        AppendProcessTestReport("autosaved\t" + document.last_autosave_path);
}

}  // namespace

void RunStartedProcessProbe(MainFrame& frame)
{
    AppendProcessTestReport("started");
    ReportOpenDocuments(frame);
    if (Document* document = frame.Panes().GetNotebook()->GetCurrentDocument())
        RunDocumentActions(*document);
    // Quits as the writer does, through the window's close.
    if (IsProcessTestActionWanted("QUIT"))
        frame.CallAfter([&frame] { frame.Close(); });
}
