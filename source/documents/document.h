// Document: the file side of one open script. The document notebook creates
// one per tab and destroys it when the tab closes. The Document creates the
// editor view (through the registered DocumentViewFactory), which creates
// and owns the Screenplay; around that model the Document keeps what
// belongs to the file: names, path, password and hint, format versions, the
// file's time as last seen, the last autosave, and a private cache folder
// that holds the document's images while it is open.
//
// Invariants: the view and the screenplay exist for the whole life of the
// Document. Every save enciphers when the password is not empty. The cache
// folder is the document's own; the destructor deletes it, and only when
// the document made it.
#pragma once

#include "model/documentfacts.h"

#include <wx/string.h>

#include <cstdint>

class DocumentNotebook;
class DocumentView;
class DocumentHost;
class Screenplay;
class ScriptEditor;
class wxInputStream;
class wxOutputStream;
class wxWindow;
class XmlTree;
class XmlTreeNode;
class wxXmlNode;
class wxZipOutputStream;

class Document : public DocumentFacts {
public:
    Document(wxWindow* parent, const wxString& name);
    ~Document() override;
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    const wxString& GetFilePath() const { return m_file_path; }
    void SetFilePath(const wxString& path) { m_file_path = path; }
    const wxString& GetName() const { return m_name; }
    void SetName(const wxString& name);
    const wxString& GetDirectory() const { return m_directory; }
    // Also the start folder of the document file dialogs from now on.
    void SetDirectory(const wxString& folder);
    const wxString& GetPassword() const { return m_password; }
    const wxString& GetHint() const { return m_hint; }
    void SetPassword(const wxString& password, const wxString& hint);

    bool IsModified() const;
    void SetModified(bool modified);

    DocumentView* GetView() const { return m_view; }
    // The notebook whose tab shows the document and the main window it
    // sits in; null where the view is shown elsewhere (a test).
    DocumentNotebook* GetNotebook() const;
    DocumentHost* GetDocumentHost() const;
    Screenplay* GetScreenplay() const { return m_screenplay; }

    // ---- DocumentFacts: what the screenplay knows of the document.
    Document* GetDocument() override { return this; }
    wxString GetDisplayName() const override { return m_name; }
    int GetFormatVersion() const override { return m_format_version; }
    int GetFileFormatVersion() const { return m_file_format_version; }
    int64_t GetDiskTime() const { return m_disk_time; }
    void SetDiskTime(int64_t seconds) { m_disk_time = seconds; }

    // Makes a new private cache folder with a random name in the
    // application cache folder and records it. False (with a log line and a
    // message) when no folder could be made; the document then has no cache
    // folder and never uses a shared one.
    bool CreateCacheFolder();
    // The cache folder, recreated under a new name (and filled again from
    // the saved file) when it has vanished. Empty when none can be made.
    wxString GetCacheFolder() override;

    // True when closing may go on. A document in a shared session leaves it
    // first (asking whether to resync) and is not closed while the session
    // stays; a modified document asks to be saved.
    bool ConfirmClose(bool force);
    // Whether the document's shared session is connected.
    bool IsInSession() const;
    // A close that waits for the shared session to end: the writer asked
    // for a resync before leaving, which keeps the session until the
    // relay's copy is loaded. ConfirmClose sets Tab; the notebook makes it
    // Program when the close was part of the program's exit, and carries
    // the close out once the session has ended.
    enum class CloseAfterSession { None, Tab, Program };
    CloseAfterSession GetCloseAfterSession() const { return m_close_after_session; }
    void SetCloseAfterSession(CloseAfterSession close) { m_close_after_session = close; }
    // True once when the file changed on disk since it was last seen.
    bool ChangedOnDisk();

    // ---- The native format (document_format.cpp)
    // Writes "document.xml" (root, type, version and the body) to the
    // stream, after ending the typing run and finishing pagination.
    bool WriteXml(wxOutputStream& stream);
    // Checks the root, type and version of a parsed "document.xml";
    // accept_older takes versions below 40 without asking. May ask the
    // newer or older version question.
    bool ReadXml(const XmlTreeNode* root, bool accept_older);
    // Appends one stored entry per image the screenplay lists that lies in
    // the cache folder. False when an image cannot be read or written.
    bool WriteResources(wxZipOutputStream& zip);

    // ---- Loading and saving (document_load.cpp, document_save.cpp)
    // Opens a native document (asking for the password of a protected
    // one). With as_new the content is taken but the file does not become
    // the document's file.
    bool Load(const wxString& path, bool as_new = false);
    bool LoadAutosave(const wxString& path);
    // Reads an Open Screenplay Format XML file; the document stays untitled.
    bool LoadXML(const wxString& path);
    bool LoadFromXmlStream(wxInputStream& stream, bool accept_older);
    // Reads the file again into the open document.
    bool ReloadFromFile(const wxString& path);
    bool Revert();
    // Saves through a temporary file in the target's folder: writes and
    // checks it, flushes it to the disk, renames it over the old file (the
    // file a link names, keeping the old file's mode) and flushes the
    // folder. A file whose mode forbids writing is refused.
    // keep_modified: a copy that is not the document's file (autosave,
    // snapshot); without_images writes "document.xml" alone.
    bool Save(const wxString& path, bool keep_modified = false, bool without_images = false);
    bool SaveAsXML(const wxString& path);
    bool CheckFileIntegrity(const wxString& path);
    // Shows the user message, or "Unable to save document" with the
    // system's text for error_code (when not 0); logs; deletes the
    // temporary file.
    void ReportSaveError(const wxString& file_path, const wxString& temp_path,
                         const wxString& log_message, const wxString& user_message,
                         int error_code);

    // ---- Import and export entry points (document_import.cpp)
    // Each reads the file into this document's screenplay, or writes the
    // screenplay to the file, through its format's reader or writer; true on
    // success. An export adds the format's extension to a target without
    // one and leaves the document's path, name and modified state alone.
    bool ImportAdobeStory(const wxString& path);
    bool ImportCeltx(const wxString& path);
    bool ImportFDR(const wxString& path);
    bool ImportFDX(const wxString& path);
    bool ImportFountain(const wxString& path);
    bool ImportHighland(const wxString& path);
    bool ImportHTML(const wxString& path);
    bool ImportMMSW(const wxString& path);
    bool ImportPDF(const wxString& path);
    bool ImportFormattedText(const wxString& path);
    bool ImportUnformattedText(const wxString& path);
    bool ImportRTF(const wxString& path);
    // The project folder or its project file; a cancelled choice of items
    // counts as reported (failure_reported).
    bool ImportScrivener(const wxString& path);
    bool ExportAsAvidText(const wxString& path);
    bool ExportAsEPUB(const wxString& path);
    bool ExportAsFDX(const wxString& path);
    bool ExportAsFormattedText(const wxString& path);
    bool ExportAsFountain(const wxString& path);
    bool ExportAsHTML(const wxString& path);
    bool ExportAsUnformattedText(const wxString& path);
    bool ExportAsRTF(const wxString& path);
    // RTF with a "#" paragraph before every scene, for Scrivener's import
    // and split.
    bool ExportAsScrivenerRTF(const wxString& path);

    // ---- Save As and templates (saveas.cpp, templates.cpp)
    // Saves to the document's file, or through Save As when it has none.
    bool SaveOrSaveAs();
    // Save As (both flags false) or Save as Template (both true): the file
    // dialog, then SaveToChosenPath. False when cancelled or not written.
    bool SaveWithDialog(bool save_directly, bool as_template);
    // What follows the file dialog's OK: the native save, the template
    // save with its install offer, or the export the extension asks for.
    bool SaveToChosenPath(const wxString& chosen, bool save_directly, bool as_template);
    // Takes the formatting of the named template (no folder, no
    // extension; empty: the built-in formatting) from the user's templates
    // folder or the program's. Says so and returns false when it cannot.
    bool ApplyTemplate(const wxString& name, bool user_template);

    // ---- Autosave (autosave.cpp)
    // Writes an autosave copy (unless forced, only when the script changed
    // since the last one), prunes old copies, rewrites the recovery index.
    // Untitled and imported documents get copies too; nothing is asked.
    bool Autosave(bool force);

    // Set when a load has already told the user why it failed, or the user
    // cancelled it; the caller then shows nothing more.
    bool failure_reported = false;
    // Set by the notebook before an import; an importer may clear it.
    bool finish_import = false;
    // The file an untitled document was imported from; it tells the tab
    // apart from a namesake's.
    wxString imported_from;
    int64_t last_autosave_time = 0;
    wxString last_autosave_path;
    // The tag that tells this untitled document's autosave copies from
    // those of its namesakes; empty until its first copy.
    wxString untitled_autosave_tag;
    // Set on a script recovered after a crash under its own file's path:
    // the first save asks before that file is replaced.
    bool confirm_replace = false;

private:
    bool CheckVersion(int version, bool accept_older);
    // Copies the zip entries after "document.xml" into the cache folder.
    bool ReadArchive(wxInputStream& stream, bool accept_older);
    // The body parsed; false for none.
    bool LoadXmlDocument(const XmlTree* document, bool accept_older);
    // Says that an archive expands beyond its bounds; the failure is then
    // reported.
    void RefuseExpansion();
    bool FillCacheFromFile(const wxString& folder);
    // The reload's parse, checks and model load; then its bookkeeping.
    bool ReloadXml(wxInputStream& stream);
    void AfterReload(const wxString& path);
    // The file a save replaces: links followed, and the mode the new file
    // takes (the old file's, or a new file's under the file mode mask).
    struct SaveTarget {
        wxString path;
        unsigned mode = 0;
    };
    // Resolves the target and refuses a read-only file, with its message.
    bool ExamineSaveTarget(const wxString& path, SaveTarget& target);
    // Writes the archive into the open temporary file, flushes it to the
    // disk and closes it; reports a failure.
    bool WriteTempFile(int fd, const wxString& path, const wxString& temp_path,
                       bool without_images);
    bool WriteArchive(wxOutputStream& stream, bool without_images);
    // Renames the temporary file over the target and flushes the folder.
    bool MoveIntoPlace(const wxString& path, const wxString& target, const wxString& temp_path);

    int m_format_version;
    int m_file_format_version = 0;
    int64_t m_disk_time;
    wxString m_name;
    wxString m_file_path;
    wxString m_directory;
    wxString m_password;
    wxString m_hint;
    DocumentView* m_view = nullptr;      // destroyed through DestroyView
    Screenplay* m_screenplay = nullptr;  // owned by the view
    ScriptEditor* m_editor = nullptr;    // m_screenplay's, owned by the view
    wxString m_cache_folder;
    CloseAfterSession m_close_after_session = CloseAfterSession::None;
    // While an autosave writes, a failed save is not shown but kept here
    // (the system's reason), so that the autosave says it once in words
    // about the document.
    bool m_quiet_save_errors = false;
    wxString m_quiet_save_reason;
    // The failed autosave has been told of; cleared when a save succeeds.
    bool m_autosave_failure_shown = false;
};

// The file of a template: the user's or the program's templates folder, the
// name and ".orvane.template".
wxString TemplateFilePath(const wxString& name, bool user_template);
