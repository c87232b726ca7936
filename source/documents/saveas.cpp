// Save, Save As and Save as Template of a Document: the file dialog, the
// native save under a new name, a template copy with its install offer, and
// the export that an extension typed into Save As asks for.
#include "documents/document.h"

#include "documents/documenthost.h"
#include "documents/documentnotebook.h"
#include "documents/documentview.h"
#include "foundation/folders.h"
#include "foundation/messagebox.h"
#include "foundation/modaldialog.h"
#include "foundation/vlwindows.h"
#include "model/screenplay.h"
#include "prefs/prefs.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/utils.h>

namespace {

struct SaveAsExport {
    const char* extension;
    const char* description;
    bool (Document::*run)(const wxString& path);
};

// The extensions that Save As turns into an export of a copy.
const SaveAsExport kSaveAsExports[] = {
    {"fdx", "Final Draft (.fdx)", &Document::ExportAsFDX},
    {"fountain", "Fountain", &Document::ExportAsFountain},
    {"rtf", "Rich Text Format (.rtf)", &Document::ExportAsRTF},
    {"txt", "formatted text", &Document::ExportAsFormattedText},
    {"xml", "Open Screenplay Format (XML)", &Document::SaveAsXML},
};

const SaveAsExport* FindSaveAsExport(const wxString& extension)
{
    const wxString lower = extension.Lower();
    for (const SaveAsExport& entry : kSaveAsExports) {
        if (lower == entry.extension)
            return &entry;
    }
    return nullptr;
}

wxWindow* MainWindowWindow(const Document& document)
{
    return MainWindowWindow(document.GetDocumentHost());
}

// The document of another notebook page saved under that path, if any.
bool OpenInAnotherTab(const Document& self, const wxString& path)
{
    const DocumentNotebook* notebook = self.GetNotebook();
    if (notebook == nullptr)
        return false;
    for (size_t n = 0; n < notebook->GetPageCount(); ++n) {
        const Document* other = notebook->GetDocument(n);
        if (other != nullptr && other != &self && other->GetFilePath() == path)
            return true;
    }
    return false;
}

// Offers to copy a template saved elsewhere into the user's templates
// folder. Failures are told; the save's own result stands.
void OfferTemplateInstall(const wxString& saved)
{
    const wxString folder = GetUserDataPath("templates");
    if (wxFileName(saved).GetPath() == folder)
        return;
    if (ShowMessageBox(_("Automatically install saved template?"), _("Install Template"),
                       wxYES_NO) != wxYES)
        return;
    MakePrivateFolder(folder);
    const wxString destination = folder + wxFILE_SEP_PATH + wxFileName(saved).GetFullName();
    if (wxFileName::FileExists(destination) &&
        ShowMessageBox(wxString::Format(_("Replace existing '%s'?"), destination),
                       _("Install Template"), wxOK | wxCANCEL | wxICON_EXCLAMATION) != wxOK)
        return;
    if (!wxCopyFile(saved, destination, true)) {
        ShowMessageBox(wxString::Format(_("Unable to copy file to '%s'."), destination),
                       _("Installation Failed"), wxOK | wxICON_EXCLAMATION);
    }
}

}  // namespace

bool Document::SaveOrSaveAs()
{
    if (m_file_path.empty())
        return SaveWithDialog(false, false);
    if (confirm_replace && wxFileName::FileExists(m_file_path)) {
        const int answer = ShowMessageBox(
            wxString::Format(_("This script was recovered after Orvane ended unexpectedly.\n\n"
                               "Replace '%s' with the recovered script? Choose No to save it "
                               "under another name."),
                             m_file_path),
            "Orvane", wxYES_NO | wxCANCEL | wxICON_QUESTION, nullptr, wxString(), wxString());
        if (answer == wxNO)
            return SaveWithDialog(false, false);
        if (answer != wxYES)
            return false;
    }
    if (!Save(m_file_path))
        return false;
    confirm_replace = false;
    return true;
}

bool Document::SaveWithDialog(bool save_directly, bool as_template)
{
    wxFileName suggested(m_file_path);
    if (m_file_path.empty())
        suggested = wxFileName(GetPrefs().GetString("Document directory"),
                               m_name + kDocumentExtension);
    wxString wildcard = wxString::Format(_("%s documents (*%s)|*%s|All files (*.*)|*.*"),
                                         "Orvane", kDocumentExtension, kDocumentExtension);
    if (as_template) {
        if (wxGetKeyState(WXK_SHIFT)) {
            m_screenplay->template_without_fonts = true;
            if (ShowMessageBox(_("Save as a template without saving element style fonts?"),
                               _("Save as Template"), wxOK | wxCANCEL) != wxOK) {
                m_screenplay->template_without_fonts = false;
                return false;
            }
        }
        wildcard = wxString::Format(_("%s templates (*%s)|*%s|All files (*.*)|*.*"), "Orvane",
                                    kTemplateExtension, kTemplateExtension);
        suggested.ClearExt();
    }
    VLFileDialog dialog(MainWindowWindow(*this), _("Save document"), suggested.GetPath(),
                        suggested.GetFullName(), wildcard, wxFD_SAVE | wxFD_OVERWRITE_PROMPT,
                        wxDefaultPosition, wxDefaultSize, "filedlg");
    if (ShowModalDialog(GetDocumentHost(), &dialog) != wxID_OK) {
        m_screenplay->template_without_fonts = false;
        return false;
    }
    return SaveToChosenPath(dialog.GetPath(), save_directly, as_template);
}

bool Document::SaveToChosenPath(const wxString& chosen, bool save_directly, bool as_template)
{
    SetDirectory(wxFileName(chosen).GetPath());
    wxString path = chosen;
    const wxString twice = wxString(kTemplateExtension) + kTemplateExtension;
    if (path.EndsWith(twice))
        path.RemoveLast(wxStrlen(kTemplateExtension));
    if (OpenInAnotherTab(*this, path)) {
        m_screenplay->template_without_fonts = false;
        ShowMessageBox(
            wxString::Format(_("The document '%s' is currently open in this application."), path),
            _("Unable to Save"), wxOK | wxICON_EXCLAMATION);
        return false;
    }
    if (save_directly) {
        const bool was_modified = m_screenplay->IsModified();
        // A copy: the document keeps its own file, name and modified state.
        m_screenplay->saving_as_template = as_template;
        const bool saved = Save(path, true);
        m_screenplay->saving_as_template = false;
        m_screenplay->template_without_fonts = false;
        m_screenplay->SetModified(was_modified);
        if (as_template && saved)
            OfferTemplateInstall(path);
        return saved;
    }
    m_screenplay->template_without_fonts = false;
    const wxString extension = wxFileName(path).GetExt();
    if (!extension.empty() && extension != "orvane") {
        if (const SaveAsExport* format = FindSaveAsExport(extension)) {
            if (ShowMessageBox(wxString::Format(_("Export a copy to %s instead of saving as '%s'?"),
                                                wxGetTranslation(format->description),
                                                kDocumentExtension),
                               _("Save As"), wxOK | wxCANCEL) != wxOK)
                return false;
            return (this->*format->run)(path);
        }
        if (ShowMessageBox(wxString::Format(_("Save with an extension other than '%s'?"),
                                            kDocumentExtension),
                           _("Unknown File Extension"), wxOK | wxCANCEL) != wxOK)
            return false;
    }
    if (extension.empty())
        path += kDocumentExtension;
    // The document takes the new path only once the file holds it: a failed
    // save leaves it pointing at the file it came from.
    const bool saved = Save(path);
    if (saved) {
        SetName(wxFileName(path).GetName());
        m_file_path = path;
        confirm_replace = false;
        GetDocumentShell().AddRecentDocument(path);
    }
    m_screenplay->UpdateModified(true);
    GetDocumentShell().SetTabToolTip(m_view->GetWindow(), m_file_path);
    return saved;
}
