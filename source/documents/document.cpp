#include "documents/document.h"

#include "documents/documentnotebook.h"
#include "documents/documentstreams.h"
#include "model/sessionstats.h"
#include "documents/documentview.h"
#include "documents/filestream.h"
#include "foundation/applog.h"
#include "foundation/folders.h"
#include "foundation/globalhook.h"
#include "foundation/messagebox.h"
#include "foundation/version.h"
#include "model/collaborationservices.h"
#include "model/screenplay.h"
#include "model/titlepage.h"
#include "model/viewerservices.h"
#include "prefs/prefs.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <ctime>
#include <memory>
#include <random>

namespace {

DocumentViewFactory& ViewFactory()
{
    static DocumentViewFactory factory;
    return factory;
}

constexpr int kCacheNameLength = 15;
constexpr int kCacheNameAttempts = 50;

wxString RandomCacheName()
{
    std::random_device source;
    std::uniform_int_distribution<int> letter(0, 25);
    wxString name;
    for (int k = 0; k < kCacheNameLength; ++k)
        name += wxUniChar('A' + letter(source));
    return name;
}

}  // namespace

DocumentViewFactory SetDocumentViewFactory(DocumentViewFactory factory)
{
    DocumentViewFactory previous = std::move(ViewFactory());
    ViewFactory() = std::move(factory);
    return previous;
}

const DocumentViewFactory& GetDocumentViewFactory()
{
    return ViewFactory();
}

namespace {

class NullDocumentShell : public DocumentShell {
public:
    bool IsOpeningStartupDocuments() const override
    {
        Note();
        return false;
    }
    void AddRecentDocument(const wxString& /*path*/) override { Note(); }
    void SetTabToolTip(wxWindow* /*view*/, const wxString& /*text*/) override { Note(); }
    void SetQuestionShown(bool /*shown*/) override { Note(); }
    void FocusMainWindow() override { Note(); }
    bool SaveWithDialog(Document& /*document*/) override
    {
        Note();
        return false;
    }

private:
    void Note() const
    {
        if (m_noted)
            return;
        m_noted = true;
        AppLog("Document: no main window around the documents; its requests are ignored");
    }
    mutable bool m_noted = false;
};

}  // namespace

DocumentShell& GetDocumentShell()
{
    static NullDocumentShell null_shell;
    DocumentShell* registered = GlobalHook<DocumentShell>::Get();
    return registered != nullptr ? *registered : null_shell;
}

DocumentNotebook* Document::GetNotebook() const
{
    wxWindow* view = m_view != nullptr ? m_view->GetWindow() : nullptr;
    return view != nullptr ? dynamic_cast<DocumentNotebook*>(view->GetParent()) : nullptr;
}

DocumentHost* Document::GetDocumentHost() const
{
    const DocumentNotebook* notebook = GetNotebook();
    return notebook != nullptr ? notebook->GetDocumentHost() : nullptr;
}

Document::Document(wxWindow* parent, const wxString& name)
    : m_format_version(::GetFileFormatVersion()), m_disk_time(std::time(nullptr)), m_name(name)
{
    AppLog(wxString::Format("Creating document '%s' (%p)", name, static_cast<void*>(this)));
    wxASSERT_MSG(GetDocumentViewFactory(), "Document: no view factory registered");
    m_view = GetDocumentViewFactory()(parent, *this);
    m_screenplay = m_view->GetScreenplay();
    m_editor = m_view->GetEditor();
    if (m_screenplay != nullptr)
        m_screenplay->document_facts = this;
    m_view->UpdateRulerVisibility();
    last_autosave_time = std::time(nullptr);
    if (m_cache_folder.empty())
        CreateCacheFolder();
}

Document::~Document()
{
    if (m_screenplay != nullptr)
        AddClosedPages(*m_screenplay);
    if (m_view != nullptr) {
        if (m_screenplay != nullptr && m_screenplay->title_page != nullptr)
            m_screenplay->title_page->SwapOut();
        if (m_screenplay != nullptr)
            m_screenplay->document_facts = nullptr;
        m_view->DestroyView();
        m_view = nullptr;
        m_screenplay = nullptr;
        m_editor = nullptr;
    }
    if (!m_cache_folder.empty() && wxFileName::DirExists(m_cache_folder))
        ForceRmDir(m_cache_folder, true);
    AppLog(wxString::Format("Destroying document (%p)", static_cast<void*>(this)));
}

void Document::SetName(const wxString& name)
{
    m_name = name;
    m_view->UpdateChatTitle();
}

void Document::SetDirectory(const wxString& folder)
{
    m_directory = folder;
    GetPrefs().SetString("Document directory", folder);
}

void Document::SetPassword(const wxString& password, const wxString& hint)
{
    m_password = password;
    m_hint = hint;
}

bool Document::IsModified() const
{
    return m_screenplay->IsModified();
}

void Document::SetModified(bool modified)
{
    m_screenplay->SetModified(modified);
}

bool Document::CreateCacheFolder()
{
    const wxString parent = GetApplicationCacheFolder();
    for (int attempt = 0; attempt < kCacheNameAttempts; ++attempt) {
        const wxString path = parent + wxFILE_SEP_PATH + RandomCacheName();
        if (wxFileName::Exists(path))
            continue;
        // Made only by us: mkdir fails when another process took the name
        // in between, and then the next name is tried.
        if (!wxFileName::Mkdir(path, wxS_DIR_DEFAULT & 0700)) {
            if (wxFileName::Exists(path))
                continue;
            break;
        }
        m_cache_folder = path;
        wxLogDebug("Document::CreateCacheFolder(): %s", path);
        return true;
    }
    m_cache_folder.clear();
    AppLog("Document::CreateCacheFolder(): no private cache folder could be made in " + parent);
    ShowMessageBox(wxString::Format(_("Unable to create a cache folder for the document '%s' in "
                                      "'%s'.\n\nImages cannot be kept with the document."),
                                    m_name, parent),
                   "Orvane", wxOK | wxICON_WARNING);
    return false;
}

wxString Document::GetCacheFolder()
{
    if (!m_cache_folder.empty() && wxFileName::DirExists(m_cache_folder))
        return m_cache_folder;
    wxLogDebug("GetCacheFolder(): Recreating cache folder");
    if (!CreateCacheFolder())
        return wxString();
    if (!m_file_path.empty())
        FillCacheFromFile(m_cache_folder);
    return m_cache_folder;
}

bool Document::FillCacheFromFile(const wxString& folder)
{
    wxFileInputStream file(m_file_path);
    if (!file.IsOk())
        return false;
    wxZipInputStream zip(file);
    ExpansionBudget budget;
    std::unique_ptr<wxZipEntry> entry;
    while ((entry.reset(zip.GetNextEntry()), entry != nullptr)) {
        const wxString name = entry->GetName(wxPATH_UNIX);
        if (name == "document.xml" || entry->IsDir())
            continue;
        if (!IsPlainFileName(name)) {
            AppLog("Document::GetCacheFolder(): entry name refused: " + name);
            continue;
        }
        const BoundedCopy copy = ExtractEntryTo(zip, folder + wxFILE_SEP_PATH + name, budget);
        if (copy == BoundedCopy::TooLarge)
            AppLog("Document::GetCacheFolder(): the entry expands beyond the bound: " + name);
        if (copy != BoundedCopy::Whole)
            return false;
    }
    return true;
}

bool Document::ConfirmClose(bool force)
{
    m_close_after_session = CloseAfterSession::None;
    if (force)
        return true;
    if (IsInSession()) {
        m_view->LeaveCollaboration();
        if (IsInSession()) {
            // Leaving after a resync: the close waits for the session to
            // end; a cancelled leave keeps the document and its session.
            if (m_screenplay->session->IsLeavingAfterResync())
                m_close_after_session = CloseAfterSession::Tab;
            return false;
        }
    }
    if (!IsModified())
        return true;
    DocumentShell& shell = GetDocumentShell();
    shell.SetQuestionShown(true);
    const int answer = ShowMessageBox(_("The document '") + m_name +
                                          _("' has been modified. Do you wish to save it before "
                                            "closing?"),
                                      _("Document Modified"), wxYES_NO | wxCANCEL);
    shell.SetQuestionShown(false);
    if (answer == wxYES) {
        if (!m_file_path.empty())
            return Save(m_file_path, false, false);
        return shell.SaveWithDialog(*this);
    }
    shell.FocusMainWindow();
    return answer == wxNO;
}

bool Document::IsInSession() const
{
    const CollaborationServices* session = m_screenplay->session;
    return session != nullptr && session->IsConnected();
}

bool Document::ChangedOnDisk()
{
    if (m_file_path.empty() || !wxFileName::FileExists(m_file_path))
        return false;
    const time_t t = wxFileModificationTime(m_file_path);
    if (t <= 0)
        return false;
    const bool changed = m_disk_time > 0 && t > m_disk_time + 1;
    m_disk_time = t;
    return changed;
}
