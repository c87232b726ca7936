#include "documents/userresources.h"

#include "model/spelling.h"
#include "documents/documenthost.h"
#include "foundation/displayscale.h"
#include "foundation/folders.h"
#include "foundation/messagebox.h"
#include "foundation/modaldialog.h"

#include <wx/button.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

namespace {

int CompareByCharacterCode(const wxString& a, const wxString& b)
{
    return a.compare(b);
}

// The text a row shows: in the dictionary folder a language code shows as
// the language's description.
wxString RowText(const wxString& folder, const wxString& name)
{
    return folder == "dict" ? DescribeDictionary(name) : name;
}

wxString SwapExtension(const wxString& path, const wxString& from, const wxString& to)
{
    return path.Left(path.length() - from.length()) + to;
}

int Warn(DocumentHost* main, const wxString& message, const wxString& caption,
         long style = wxOK)
{
    return ShowMessageBox(message, caption, style | wxICON_EXCLAMATION,
                          main != nullptr ? main->GetWindow() : nullptr);
}

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(UserResourceDialog, VLDialog)
    EVT_BUTTON(UserResourceDialog::kInstallId, UserResourceDialog::OnInstall)
    EVT_BUTTON(UserResourceDialog::kRemoveId, UserResourceDialog::OnRemove)
wxEND_EVENT_TABLE()
// clang-format on

UserResourceDialog::UserResourceDialog(wxWindow* parent, DocumentHost* main,
                                       const wxString& title, const wxString& folder,
                                       const wxString& filter, const wxString& extension,
                                       const wxString& companion)
    : m_main(main), m_folder(folder), m_filter(filter), m_extension(extension), m_companion(companion)
{
    Create(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
           title);
    const int scale = static_cast<int>(GetDisplayScaleFactor(this));
    m_list = new wxListBox(this, kListId, wxDefaultPosition, ConvertDialogToPixels(wxSize(120, 90)),
                           0, nullptr, wxLB_SINGLE, wxDefaultValidator, _("List"));
    m_install = new wxButton(this, kInstallId, _("&Install..."), wxDefaultPosition,
                             wxDefaultSize, 0, wxDefaultValidator, _("Install button"));
    m_remove = new wxButton(this, kRemoveId, _("&Remove"), wxDefaultPosition, wxDefaultSize, 0,
                            wxDefaultValidator, _("Remove button"));
    m_done = new wxButton(this, wxID_CANCEL, _("&Done"), wxDefaultPosition, wxDefaultSize, 0,
                          wxDefaultValidator, _("Done button"));
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    buttons->Add(m_install, 0, wxALIGN_CENTER | wxALL, 5 * scale);
    buttons->Add(m_remove, 0, wxALIGN_CENTER | wxALL, 5 * scale);
    buttons->AddStretchSpacer();
    buttons->Add(m_done, 0, wxALIGN_CENTER | wxALL, 5 * scale);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_list, 1, wxEXPAND | wxALL, 5 * scale);
    row->Add(buttons, 0, wxEXPAND);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(row, 1, wxEXPAND | wxALL, 10 * scale);
    SetSizerAndFit(outer);
    Centre(wxBOTH);
    for (wxWindow* button : {static_cast<wxWindow*>(m_install), static_cast<wxWindow*>(m_remove),
                             static_cast<wxWindow*>(m_done)})
        AddToTabOrder(button, &VLDialog::OnControlKeyDown);
    m_done->SetDefault();
    m_done->SetFocus();
    RefreshList();
}

UserResourceDialog::~UserResourceDialog() = default;

wxString UserResourceDialog::UserFolder() const
{
    return GetUserDataPath(m_folder);
}

void UserResourceDialog::RefreshList()
{
    m_names.clear();
    wxDir dir(UserFolder());
    wxString file;
    if (wxDir::Exists(UserFolder()) && dir.IsOpened()) {
        for (bool more = dir.GetFirst(&file, "*" + m_extension, wxDIR_FILES); more;
             more = dir.GetNext(&file)) {
            if (file.length() > m_extension.length() && file.EndsWith(m_extension))
                m_names.Add(file.Left(file.length() - m_extension.length()));
        }
    }
    m_names.Sort(CompareByCharacterCode);
    m_list->Clear();
    for (const wxString& name : m_names)
        m_list->Append(RowText(m_folder, name));
    m_remove->Enable(!m_names.empty());
}

void UserResourceDialog::OnInstall(wxCommandEvent& /*event*/)
{
    VLFileDialog dialog(this, _("Install"), wxString(), "*" + m_extension, m_filter,
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (ShowModalDialog(m_main, &dialog) == wxID_OK)
        InstallFile(dialog.GetPath());
}

bool UserResourceDialog::InstallFile(const wxString& chosen)
{
    const wxString companion_source =
        m_companion.empty() ? wxString() : SwapExtension(chosen, m_extension, m_companion);
    if (!m_companion.empty() && !wxFileName::FileExists(companion_source)) {
        Warn(m_main, wxString::Format(_("Both %s and %s files must be present to install."), m_extension,
                              m_companion),
             _("Install"));
        return false;
    }
    const wxString plain = wxFileName(chosen).GetName();
    wxString base = plain;
    if (base.EndsWith(kDocumentExtension))
        base.RemoveLast(wxStrlen(kDocumentExtension));
    const wxString destination = UserFolder() + wxFILE_SEP_PATH + base + m_extension;
    if (wxFileName::FileExists(destination) &&
        Warn(m_main, wxString::Format(_("Overwrite existing '%s'?"), base), _("Install"),
             wxOK | wxCANCEL) != wxOK)
        return false;
    if (wxFileName::FileExists(GetDataPath(m_folder) + wxFILE_SEP_PATH + base + m_extension)) {
        Warn(m_main, wxString::Format(
                 _("There is already a '%s' installed by the application. Please use a "
                   "different name."),
                 plain),
             _("Install"));
        return false;
    }
    MakePrivateFolder(UserFolder());
    bool copied = wxCopyFile(chosen, destination, true);
    if (copied && !m_companion.empty())
        copied = wxCopyFile(companion_source,
                            SwapExtension(destination, m_extension, m_companion), true);
    if (!copied) {
        Warn(m_main, _("Unable to install valid resource file(s)."), _("Install"));
        return false;
    }
    RefreshList();
    return true;
}

void UserResourceDialog::OnRemove(wxCommandEvent& /*event*/)
{
    RemoveRow(m_list->GetSelection());
}

bool UserResourceDialog::RemoveRow(int row)
{
    if (row < 0 || static_cast<size_t>(row) >= m_names.size())
        return false;
    if (Warn(m_main, wxString::Format(_("Delete installed '%s'?"), m_list->GetString(row)), _("Remove"),
             wxOK | wxCANCEL) != wxOK)
        return false;
    const wxString file = UserFolder() + wxFILE_SEP_PATH + m_names[row] + m_extension;
    bool removed = wxRemoveFile(file);
    if (removed && !m_companion.empty())
        removed = wxRemoveFile(SwapExtension(file, m_extension, m_companion));
    if (!removed) {
        Warn(m_main, _("Unable to delete resource file(s)."), _("Remove"));
        return false;
    }
    RefreshList();
    return true;
}
