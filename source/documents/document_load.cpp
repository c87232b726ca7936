// Opening native documents, autosave copies and plain XML files, and
// reading the file again into an open document.
#include "documents/document.h"

#include "foundation/xmltree.h"
#include "model/spellthread.h"
#include "model/spelling.h"
#include "commands/scriptcommandprocessor.h"
#include "commands/scripteditor.h"
#include "documents/documentstreams.h"
#include "documents/documentview.h"
#include "documents/filestream.h"
#include "documents/passworddialog.h"
#include "foundation/applog.h"
#include "foundation/folders.h"
#include "documents/documenthost.h"
#include "foundation/messagebox.h"
#include "foundation/version.h"
#include "model/paginator.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/scriptchange.h"
#include "model/scriptstyle.h"
#include "model/titlepage.h"
#include "model/viewerservices.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

const char kDocumentEntry[] = "document.xml";

// Copies the current entry into the folder under its name, within what
// the budget leaves. A name that is no plain file name is refused; a file
// that cannot be made is skipped. Failed only when the archive itself fails
// while the entry is read; TooLarge (the partial file deleted) when the
// entry expands beyond the budget.
BoundedCopy CopyEntryToFolder(wxZipInputStream& zip, const wxString& name,
                              const wxString& folder, ExpansionBudget& budget)
{
    if (!IsPlainFileName(name)) {
        AppLog("Document: zip entry name refused: '" + name + "'");
        return BoundedCopy::Whole;
    }
    if (folder.empty())
        return BoundedCopy::Whole;
    const BoundedCopy copy = ExtractEntryTo(zip, folder + wxFILE_SEP_PATH + name, budget);
    if (copy == BoundedCopy::TooLarge) {
        AppLog("Document: the entry '" + name + "' expands beyond the bound");
        return copy;
    }
    // A file that cannot be made is skipped; a failing archive is not.
    if (copy == BoundedCopy::Whole || zip.GetLastError() == wxSTREAM_EOF ||
        zip.GetLastError() == wxSTREAM_NO_ERROR)
        return BoundedCopy::Whole;
    return BoundedCopy::Failed;
}

// Whether the file begins with a zip archive's first local header.
bool StartsAsArchive(const wxString& path)
{
    wxFFile file(path, "rb");
    char magic[4] = {};
    return file.IsOpened() && file.Read(magic, sizeof magic) == sizeof magic && magic[0] == 'P' &&
           magic[1] == 'K' && magic[2] == 3 && magic[3] == 4;
}

void WarnAboutCourier(const Screenplay& screenplay)
{
    if (screenplay.styles.empty() || screenplay.styles[0]->font != "Courier")
        return;
    ShowMessageBox(_("This document uses the plain \"Courier\" font, which is not recommended on "
                     "Windows.\n\nThe font can be changed using Document > Change Document "
                     "Font.") +
                       "\n\n" +
                       _("The support pages of the Orvane web site list recommended alternatives "
                         "to Courier."),
                   _("Font Not Recommended"), wxOK | wxICON_WARNING);
}

}  // namespace

bool Document::Load(const wxString& path, bool as_new)
{
    AppLog(wxString::Format("Document::Load(%s)", path));
    LogTargetGuard log_guard;
    if (!wxFileName::FileExists(path) && !wxFileName::DirExists(path)) {
        AppLog("File does not exist");
        ShowMessageBox(_("The specified file does not exist."), "Orvane", wxOK | wxICON_WARNING);
        failure_reported = true;
        return false;
    }
    VLFileInputStream stream(path);
    if (!stream.IsOk())
        return false;
    const bool enciphered = stream.IsEnciphered();
    if (enciphered) {
        DocumentShell& shell = GetDocumentShell();
        if (shell.IsOpeningStartupDocuments()) {
            failure_reported = true;
            return false;
        }
        DocumentHost* main = GetDocumentHost();
        PasswordDialog dialog(main != nullptr ? main->GetWindow() : nullptr,
                              _("Password Protected"), wxString(), false, false,
                              stream.GetHint());
        if (dialog.ShowModal() != wxID_OK) {
            failure_reported = true;
            return false;
        }
        SetPassword(dialog.GetPassword(), stream.GetHint());
        stream.SetDecryptionKey(dialog.GetPassword());
    }
    // Another program's file (a plain-text script) is left to the readers
    // of other formats without the archive reader's complaints in the log.
    if (!enciphered && !StartsAsArchive(path)) {
        AppLog("Document::Load(): not a document archive");
        return false;
    }
    const bool reported_before = failure_reported;
    if (!ReadArchive(stream, as_new)) {
        // A question the user answered, or a version refusal, came from a
        // body that deciphered well: the password was right.
        if (enciphered && failure_reported == reported_before) {
            ShowMessageBox(_("The password is incorrect. Please check to make sure you have "
                             "entered it correctly."),
                           _("Incorrect Password"), wxOK | wxICON_WARNING);
            failure_reported = true;
        }
        return false;
    }
    if (as_new)
        return true;
    if (m_file_format_version < 40) {
        SetName(m_name + _("-updated"));
        m_screenplay->UpdateModified(true);
        m_screenplay->SetModified(true);
        return true;
    }
    m_screenplay->SetModified(false);
    m_file_path = path;
    m_disk_time = wxFileModificationTime(path);
    // A save of this document that was killed (at the last run too) left
    // its temporary file.
    RemoveOldTempFiles(path);
    GetDocumentShell().AddRecentDocument(path);
    GetDocumentShell().SetTabToolTip(m_view->GetWindow(), path);
    return true;
}

bool Document::ReadArchive(wxInputStream& stream, bool accept_older)
{
    wxZipInputStream zip(stream);
    ExpansionBudget budget;
    bool xml_read = false;
    std::unique_ptr<wxZipEntry> entry;
    while ((entry.reset(zip.GetNextEntry()), entry != nullptr)) {
        // The toolkit drops a folder entry's trailing "/": ask the entry.
        if (entry->IsDir())
            continue;
        const wxString name = entry->GetInternalName();
        if (name == kDocumentEntry) {
            std::string xml;
            if (ReadStreamWithin(zip, budget.EntryLimit(), xml) == BoundedCopy::TooLarge) {
                RefuseExpansion();
                return false;
            }
            budget.Spend(xml.size());
            std::unique_ptr<XmlTree> document = ParseDocumentXml(xml);
            // The tree holds all the model is read from: the text goes
            // before the model grows.
            std::string().swap(xml);
            if (!LoadXmlDocument(document.get(), accept_older))
                return false;
            xml_read = true;
        } else if (!xml_read) {
            AppLog("Document: an entry comes before document.xml: '" + name + "'");
            return false;
        } else {
            const BoundedCopy copy = CopyEntryToFolder(zip, name, GetCacheFolder(), budget);
            if (copy == BoundedCopy::TooLarge) {
                RefuseExpansion();
                return false;
            }
            if (copy == BoundedCopy::Failed) {
                AppLog("Document: the archive ends inside the entry '" + name + "'");
                return false;
            }
        }
    }
    return xml_read;
}

void Document::RefuseExpansion()
{
    AppLog("Document: the archive expands beyond its bounds");
    ShowMessageBox(ExpansionRefusedMessage(), "Orvane", wxOK | wxICON_WARNING);
    failure_reported = true;
}

bool Document::LoadAutosave(const wxString& path)
{
    AppLog(wxString::Format("Document::LoadAutosave(%s)", path));
    if (!Load(path, true))
        return false;
    m_file_path.clear();
    m_screenplay->SetModified(true);
    return true;
}

bool Document::LoadXML(const wxString& path)
{
    AppLog(wxString::Format("Document::LoadXML(%s)", path));
    LogTargetGuard log_guard;
    wxFileInputStream stream(path);
    if (!stream.IsOk())
        return false;
    if (!LoadFromXmlStream(stream, false))
        return false;
    m_screenplay->SetModified(true);
    return true;
}

bool Document::LoadFromXmlStream(wxInputStream& stream, bool accept_older)
{
    return LoadXmlDocument(ParseDocumentXml(stream).get(), accept_older);
}

bool Document::LoadXmlDocument(const XmlTree* document, bool accept_older)
{
    if (document == nullptr)
        return false;
    // The version the file carries decides how the body is read.
    if (!ReadXml(document->GetRoot(), accept_older))
        return false;
    const bool loaded = m_screenplay->Load(document->GetRoot());
    m_file_format_version = m_format_version;
    m_format_version = ::GetFileFormatVersion();
    if (loaded) {
        m_view->SetInitialPosition();
        m_view->StopTypingTimer();
    }
    WarnAboutCourier(*m_screenplay);
    return loaded;
}

bool Document::Revert()
{
    AppLog("Document::Revert()");
    if (!m_file_path.empty() && wxFileName::FileExists(m_file_path)) {
        m_view->HideFloatingFrames();
        return ReloadFromFile(m_file_path);
    }
    ShowMessageBox(wxString::Format(_("Unable to revert document '%s'.\n\nThe file may no longer "
                                      "exist on disk."),
                                    m_file_path),
                   _("Revert To Saved"), wxOK | wxICON_WARNING);
    return false;
}

bool Document::ReloadFromFile(const wxString& path)
{
    if (path.empty())
        return false;
    AppLog(wxString::Format("Document::ReloadFromFile(%s)", path));
    LogTargetGuard log_guard;
    VLFileInputStream stream(path);
    if (stream.IsOk() && stream.IsEnciphered()) {
        ShowMessageBox(wxString::Format(_("Unable to reload document '%s'.\n\nA password-protected "
                                          "document cannot be reloaded from disk."),
                                        path),
                       "Orvane", wxOK | wxICON_WARNING);
        return false;
    }
    bool result = false;
    const bool reported_before = failure_reported;
    if (stream.IsOk()) {
        wxZipInputStream zip(stream);
        ExpansionBudget budget;
        std::unique_ptr<wxZipEntry> entry;
        while ((entry.reset(zip.GetNextEntry()), entry != nullptr)) {
            if (entry->IsDir())
                continue;
            const wxString name = entry->GetInternalName();
            if (name == kDocumentEntry) {
                result = ReloadXml(zip);
                break;
            }
            if (CopyEntryToFolder(zip, name, GetCacheFolder(), budget) == BoundedCopy::TooLarge) {
                RefuseExpansion();
                break;
            }
        }
    }
    if (!result && failure_reported == reported_before) {
        ShowMessageBox(wxString::Format(_("Unable to reload document '%s'.\n\nThe file cannot be "
                                          "read as a document."),
                                        path),
                       "Orvane", wxOK | wxICON_WARNING);
    }
    if (result)
        AfterReload(path);
    return result;
}

bool Document::ReloadXml(wxInputStream& stream)
{
    m_editor->EndTyping(true, false);
    std::unique_ptr<XmlTree> document = ParseDocumentXml(stream);
    if (document == nullptr)
        return false;
    const int kept_version = m_format_version;
    if (!ReadXml(document->GetRoot(), false))
        return false;
    ViewerServices* viewer = m_screenplay->viewer;
    // The reload frees the chain that every remembered place points into,
    // the spelling checker's range of paragraphs being typed in among them.
    m_screenplay->edit.ForgetPlaces();
    if (m_screenplay->spelling_thread != nullptr)
        m_screenplay->spelling_thread->ClearTypingRange();
    if (m_screenplay->title_page != nullptr)
        m_screenplay->title_page->SwapOut();
    if (viewer != nullptr) {
        if (m_screenplay->edit.cards.shown)
            m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::CardsHidden));
        m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::PaintingHeld));
    }
    const wxString kept_language = m_screenplay->language;
    m_screenplay->language.clear();
    const bool loaded = m_screenplay->Load(document->GetRoot());
    m_file_format_version = m_format_version;
    m_format_version = kept_version;
    if (m_screenplay->language.empty()) {
        m_screenplay->language = kept_language;
        if (m_screenplay->spelling_interface != nullptr && !kept_language.empty())
            m_screenplay->spelling_interface->ChangeDictionary(kept_language);
    }
    if (!loaded && viewer != nullptr)
        m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::PaintingResumed));
    return loaded;
}

void Document::AfterReload(const wxString& path)
{
    // The pages still point into the chain the reload has freed: they go
    // before the caret is placed, which looks its page up.
    if (m_screenplay->paginator != nullptr)
        m_screenplay->paginator->Reset();
    m_view->SetInitialPosition();
    m_view->StopTypingTimer();
    if (DocumentHost* main = GetDocumentHost())
        main->UpdateForActiveView(true);
    if (m_editor != nullptr)
        m_editor->Processor().ClearCommands();
    if (m_screenplay->paginator != nullptr)
        m_screenplay->paginator->Start(1);
    if (m_screenplay->spelling_thread != nullptr)
        m_screenplay->spelling_thread->MarkDirty(m_screenplay->root, false);
    for (Paragraph* p = m_screenplay->root; p != nullptr; p = p->GetNext())
        ClearMisspellings(p, 0);
    if (m_screenplay->viewer != nullptr) {
        m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::PaintingResumed));
        m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::CaretRevealed));
        m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::Drawing));
    }
    m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::Structure));
    // Only the document's own file says when it was last seen on disk: a
    // copy rebuilt from a session's snapshot leaves that time alone, else
    // the file would look changed by someone else.
    if (path == m_file_path)
        m_disk_time = wxFileModificationTime(path);
    m_screenplay->SetModified(false);
}
