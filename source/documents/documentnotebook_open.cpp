// Opening documents into tabs: native files, templates and autosave copies,
// the readers of foreign files by extension, and new untitled documents.
#include "documents/autosave.h"
#include "documents/document.h"
#include "documents/documenthost.h"
#include "documents/documentnotebook.h"
#include "documents/documentview.h"
#include "documents/filestream.h"
#include "documents/scriptdocumentview.h"
#include "foundation/applog.h"
#include "foundation/folders.h"
#include "foundation/messagebox.h"
#include "foundation/modaldialog.h"
#include "foundation/version.h"
#include "foundation/windowplacement.h"
#include "interchange/importer.h"
#include "model/paginator.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/scriptchange.h"
#include "model/spellthread.h"
#include "prefs/prefs.h"
#include "view/scriptviewer.h"

#include <wx/choicdlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kUntitledNames = 16;

struct ReaderRow {
    const char* extensions;  // separated by blanks
    ImportFunction import;
};

// In the order they are tried; the first row that holds the extension wins.
const ReaderRow kReaders[] = {
    {"autosave", &Document::LoadAutosave},
    {"astx stdoc", &Document::ImportAdobeStory},
    {"celtx", &Document::ImportCeltx},
    {"cxscript html htm", &Document::ImportHTML},
    {"mmsw", &Document::ImportMMSW},
    {"fdr fdt", &Document::ImportFDR},
    {"fdx fdxt", &Document::ImportFDX},
    {"fountain md spmd", &Document::ImportFountain},
    {"highland", &Document::ImportHighland},
    {"rtf rtfd", &Document::ImportRTF},
    {"scriv scrivx", &Document::ImportScrivener},
    {"pdf", &Document::ImportPDF},
    {"xml", &Document::LoadXML},
};

bool ModalDialogShown(const DocumentHost* main)
{
    return main != nullptr && main->GetCurrentModalDialog() != nullptr;
}

void ReportAddFailure(const wxString& path)
{
    ShowMessageBox(wxString::Format(_("Unable to add document '%s' to document notebook."), path),
                   wxString::Format(_("%s - Error"), "Orvane"), wxOK | wxICON_WARNING);
}

// The display name of a file opened by OpenDocument; as_new is set for a
// template or an autosave copy.
wxString OpenedDocumentName(const wxString& path, bool& as_new)
{
    if (path.EndsWith(".template")) {
        as_new = true;
        return _("Untitled");
    }
    if (path.EndsWith(".orvane.autosave")) {
        as_new = true;
        return AutosaveCopyDocumentName(path);
    }
    return wxFileName(path).GetName();
}

// Says why the file cannot be read; false when it was unreadable.
bool CheckReadable(const wxString& path, const wxString& what)
{
    const wxString problem = FileReadProblem(path);
    if (problem.empty())
        return true;
    ShowMessageBox(wxString::Format(what, path) + "\n\n" +
                       wxString::Format(_("The file cannot be read: %s."), problem),
                   "Orvane", wxOK | wxICON_WARNING);
    return false;
}

// The answer to the text-kind question: 0 formatted, 1 unformatted, 2
// Fountain, -1 cancelled.
int AskTextKind(const wxString& path, DocumentHost* main)
{
    const wxString caption = _("Import Text Document");
    const wxString message = wxString::Format(_("Import '%s' as formatted or unformatted text?"),
                                              wxFileName(path).GetFullName());
    if (!GetPrefs().GetBool("Tools/Fountain enabled")) {
        wxMessageDialog dialog(MainWindowWindow(main), message, caption,
                               wxYES_NO | wxCANCEL | wxCANCEL_DEFAULT | wxICON_WARNING);
        dialog.SetYesNoCancelLabels(_("&Formatted"), _("&Unformatted"), _("Cancel"));
        const int answer = ShowModalDialog(main, &dialog);
        return answer == wxID_YES ? 0 : answer == wxID_NO ? 1 : -1;
    }
    wxArrayString kinds;
    kinds.Add(_("Formatted"));
    kinds.Add(_("Unformatted"));
    kinds.Add(_("Fountain"));
    wxSingleChoiceDialog dialog(MainWindowWindow(main), message, caption, kinds);
    PrepareChoiceDialog(dialog);
    if (ShowModalDialog(main, &dialog) != wxID_OK)
        return -1;
    return dialog.GetSelection();
}

}  // namespace

bool IsPasswordProtectedFile(const wxString& path)
{
    if (!FileReadProblem(path).empty())
        return false;
    VLFileInputStream stream(path);
    return stream.IsOk() && stream.IsEnciphered();
}

wxString FileReadProblem(const wxString& path)
{
    const int file = open(path.fn_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return wxSysErrorMsgStr(errno);
    struct stat info = {};
    int error = 0;
    if (fstat(file, &info) != 0)
        error = errno;
    else if (S_ISDIR(info.st_mode))
        error = EISDIR;
    close(file);
    return error != 0 ? wxSysErrorMsgStr(error) : wxString();
}

ImportFunction FindImportFunction(const wxString& extension)
{
    for (const ReaderRow& row : kReaders) {
        for (const wxString& name : wxSplit(row.extensions, ' ')) {
            if (name.CmpNoCase(extension) == 0)
                return row.import;
        }
    }
    return nullptr;
}

namespace {

// A Scrivener project given as its folder, which its reader takes whole.
bool IsProjectFolder(const wxString& path)
{
    return FindImportFunction(wxFileName(path).GetExt()) == &Document::ImportScrivener &&
           wxDirExists(path);
}

}  // namespace

ImportFunction TextImportFunction(int kind)
{
    switch (kind) {
    case 0:
        return &Document::ImportFormattedText;
    case 1:
        return &Document::ImportUnformattedText;
    case 2:
        return &Document::ImportFountain;
    default:
        return nullptr;
    }
}

wxString FindUntitledName(const wxArrayString& titles)
{
    const wxString base = _("Untitled");
    wxString candidate = base;
    for (int counter = 1;;) {
        bool taken = false;
        for (wxString title : titles) {
            // A modified document's title starts with the bullet mark.
            if (title.StartsWith(wxString::FromUTF8("\xE2\x80\xA2")))
                title.erase(0, 1);
            if (title.Left(candidate.length()) == candidate) {
                taken = true;
                break;
            }
        }
        if (!taken)
            return candidate;
        if (++counter > kUntitledNames)
            return wxString();
        candidate = wxString::Format("%s %d", base, counter);
    }
}

// ---- Adding and removing tabs

bool DocumentNotebook::AddDocumentTab(Document* document, const wxString& title,
                                      bool with_message, const wxString& path)
{
    wxWindow* page = document->GetView()->GetWindow();
    if (AddPage(page, title, true)) {
        RefreshTabTitles();
        return true;
    }
    SetFrameFrozen(false);
    if (with_message)
        ReportAddFailure(path);
    delete document;
    return false;
}

void DocumentNotebook::RemoveFailedTab(Document* document)
{
    // By the document's own page: a title may belong to another document.
    const int index = FindDocumentPage(document);
    if (index >= 0)
        RemovePage(static_cast<size_t>(index));
    delete document;
    RefreshTabTitles();
}

void DocumentNotebook::ShowAddedDocument(Document& document, bool paginate)
{
    ScriptViewer* view = ScriptViewerOfPage(document.GetView()->GetWindow());
    Screenplay& screenplay = *document.GetScreenplay();
    if (paginate) {
        screenplay.paginator->Start(1);
        if (screenplay.spelling_thread != nullptr)
            screenplay.spelling_thread->MarkDirty(screenplay.root, false);
    }
    m_added_document = true;
    m_list_stored = false;
    UpdateForActiveView(true);
    EnableTabButtons(true);
    SetFrameFrozen(false);
    if (view != nullptr) {
        view->SetReady(true);
        view->SetCaretPosition(view->GetCaretPosition());
        // The writer goes on typing where the document was left, without
        // a click first.
        view->ScrollToCaret(0);
        view->Repaint();
        view->SetFocus();
    }
    RepopulateNavigator();
}

// ---- Opening

bool DocumentNotebook::OpenDocument(const wxString& path, bool as_new)
{
    if (!IsProjectFolder(path) && !CheckReadable(path, _("Unable to open document '%s'.")))
        return false;
    Document* to_revert = nullptr;
    if (!as_new && m_empty_page == nullptr) {
        for (size_t n = 0; n < GetPageCount(); ++n) {
            Document* open = GetDocument(n);
            if (open == nullptr || open->GetFilePath() != path)
                continue;
            if (open->IsModified() &&
                ShowMessageBox(wxString::Format(_("The document '%s' is already open.\n\n"), path) +
                                   _("Revert to the saved version and lose any changes?"),
                               "Orvane", wxOK | wxCANCEL | wxICON_WARNING) == wxOK) {
                to_revert = open;
                break;
            }
            SetSelection(n);
            return false;
        }
    }
    const wxString name = OpenedDocumentName(path, as_new);
    auto* document = new Document(this, name);
    m_loading = true;
    if (ScriptViewer* view = ScriptViewerOfPage(document->GetView()->GetWindow()))
        view->Repaint();
    YieldIfNeeded();
    SetFrameFrozen(true);
    if (to_revert != nullptr && FindDocumentPage(to_revert) >= 0)
        ClosePage(static_cast<size_t>(FindDocumentPage(to_revert)), true);

    Document* to_replace = nullptr;
    if (!as_new && !m_closing && m_empty_page == nullptr && GetPageCount() == 1 &&
        !ModalDialogShown(GetDocumentHost())) {
        Document* current = GetCurrentDocument();
        if (current != nullptr && current->GetFilePath().empty() && !current->IsModified())
            to_replace = current;
    }
    if (!AddDocumentTab(document, name, true, path)) {
        m_loading = false;
        return false;
    }
    SetSelection(GetPageCount() - 1);
    // An autosave copy opens untitled and modified: closing it asks to save.
    const bool loaded = path.EndsWith(".orvane.autosave") ? document->LoadAutosave(path)
                                                          : document->Load(path, as_new);
    if (loaded) {
        if (ScriptViewer* view = ScriptViewerOfPage(document->GetView()->GetWindow())) {
            view->SetupMetrics();
            view->SetInitialPosition();
        }
        if (to_replace != nullptr && FindDocumentPage(to_replace) >= 0)
            ClosePage(static_cast<size_t>(FindDocumentPage(to_replace)), false);
        RemoveEmptyPage();
        ShowAddedDocument(*document, true);
        m_loading = false;
        return true;
    }

    return OpenAfterFailedLoad(document, path);
}

// The native reader refused the file: it is tried as a foreign file, unless
// the load already told the writer why it failed or the writer cancelled it.
bool DocumentNotebook::OpenAfterFailedLoad(Document* document, const wxString& path)
{
    const bool reported = document->failure_reported;
    RemoveFailedTab(document);
    SetFrameFrozen(false);
    if (!reported) {
        switch (ChooseImporter(path)) {
        case ImportChoice::Imported:
            return true;
        case ImportChoice::Failed:
        case ImportChoice::Cancelled:
            return false;
        case ImportChoice::NoReader:
            break;
        }
        // A file of the program's own kind that does not read is damaged
        // (cut short or changed), not of an unknown kind.
        const bool own_kind = path.Lower().EndsWith(kDocumentExtension);
        ShowMessageBox(wxString::Format(own_kind ? _("Unable to open document '%s'.\n\nThe file is damaged: "
                                                     "it was cut short or changed since it was saved.")
                                                 : _("Unable to open document '%s'.\n\nThe file may be of an "
                                                     "incorrect or unknown type."),
                                        path),
                       "Orvane", wxOK | wxICON_WARNING);
    }
    m_loading = false;
    return false;
}

bool DocumentNotebook::OpenRecoveryCopy(const wxString& copy_path, const wxString& original_path)
{
    if (!OpenDocument(copy_path))
        return false;
    Document* document = GetCurrentDocument();
    if (document == nullptr || original_path.empty())
        return true;
    const wxFileName original(original_path);
    document->SetFilePath(original_path);
    document->SetName(original.GetName());
    document->SetDirectory(original.GetPath());
    document->confirm_replace = true;
    // The file as it is now is no change on disk to tell about.
    if (original.FileExists())
        document->SetDiskTime(wxFileModificationTime(original_path));
    document->GetScreenplay()->UpdateModified(true);
    SetTabToolTip(static_cast<size_t>(FindDocumentPage(document)), original_path);
    return true;
}

ImportChoice DocumentNotebook::ChooseImporter(const wxString& path)
{
    const wxString extension = wxFileName(path).GetExt();
    ImportFunction import = FindImportFunction(extension);
    if (import == nullptr && extension.CmpNoCase("txt") == 0) {
        // Cancelling the question is the user's choice, not a failure.
        import = TextImportFunction(AskTextKind(path, GetDocumentHost()));
        if (import == nullptr) {
            m_loading = false;
            return ImportChoice::Cancelled;
        }
    }
    if (import == nullptr)
        return ImportChoice::NoReader;
    return ImportDocument(path, import) ? ImportChoice::Imported : ImportChoice::Failed;
}

bool DocumentNotebook::ImportDocument(const wxString& path, ImportFunction import)
{
    if (!IsProjectFolder(path) && !CheckReadable(path, _("Unable to import document '%s'.")))
        return false;
    wxString name = wxFileName(path).GetName();
    if (name.EndsWith(kDocumentExtension))
        name.RemoveLast(wxStrlen(kDocumentExtension));
    auto* document = new Document(this, name);
    document->imported_from = path;
    m_loading = true;
    SetFrameFrozen(true);
    if (!AddDocumentTab(document, name, true, path)) {
        m_loading = false;
        return false;
    }
    document->finish_import = true;
    const bool imported = (document->*import)(path);
    if (imported) {
        Screenplay& screenplay = *document->GetScreenplay();
        ScriptViewer* view = ScriptViewerOfPage(document->GetView()->GetWindow());
        if (view != nullptr) {
            view->SetupMetrics();
            view->SetCaretPosition(ScriptPosition(screenplay.root, 0));
        }
        document->SetModified(true);
        RemoveEmptyPage();
        if (screenplay.root != nullptr)
            screenplay.root->RenumberFrom(0, true);
        ShowAddedDocument(*document, true);
        screenplay.SetModified(true);
        if (view != nullptr)
            view->SetCaretPosition(ScriptPosition(screenplay.root, 0));
        if (document->finish_import)
            FinishImport(screenplay);
    } else {
        const bool reported = document->failure_reported;
        RemoveFailedTab(document);
        SetFrameFrozen(false);
        if (!reported) {
            ShowMessageBox(wxString::Format(_("Unable to import document '%s'.\n\nThe file may be "
                                              "of an incorrect or unknown type."),
                                            path),
                           "Orvane", wxOK | wxICON_WARNING);
        }
    }
    m_loading = false;
    return imported;
}

// ---- New documents

bool DocumentNotebook::NewUntitled(const wxString& template_name, bool user_template)
{
    const wxString name = FindUntitledName(PageTitles());
    if (name.empty()) {
        ShowMessageBox(_("No more untitled documents can be opened. Save or close one first."),
                       "Orvane", wxOK | wxICON_WARNING);
        return false;
    }
    auto* document = new Document(this, name);
    Screenplay& screenplay = *document->GetScreenplay();
    if (NewFromTemplate(*document, template_name, user_template)) {
        document->SetName(name);
        document->SetFilePath(wxString());
        screenplay.last_position.paragraph = -1;
        screenplay.last_position.offset = 0;
    }
    SetFrameFrozen(true);
    if (!AddDocumentTab(document, name, false, wxString()))
        return false;
    document->SetModified(false);
    RemoveEmptyPage();
    ShowAddedDocument(*document, false);
    if (!template_name.empty()) {
        screenplay.changes.Publish(ScriptChange::StylesChanged());
    }
    return true;
}

bool DocumentNotebook::NewFromTemplate(Document& document, const wxString& name,
                                       bool user_template)
{
    if (name == _("Screenplay"))
        return true;
    wxString chosen = name;
    if (chosen.empty())
        chosen = GetPrefs().GetString("Create new template");
    if (chosen.empty())
        return false;
    // A template name is a plain file name inside a templates folder.
    const wxString file = chosen + kDocumentExtension + ".template";
    const wxString user_path = GetUserDataPath("templates") + wxFILE_SEP_PATH + file;
    const wxString program_path = GetDataPath("templates") + wxFILE_SEP_PATH + file;
    const wxString path = user_template || wxFileName::FileExists(user_path) ? user_path
                                                                             : program_path;
    if (IsPlainFileName(file) && document.Load(path, true))
        return true;
    ShowMessageBox(wxString::Format(_("Unable to load template: %s"), chosen), _("Template Error"),
                   wxOK | wxICON_WARNING, MainWindowWindow(GetDocumentHost()));
    if (GetPrefs().GetString("Create new template") == chosen)
        GetPrefs().SetString("Create new template", wxString());
    GetPrefs().Save();
    return false;
}
