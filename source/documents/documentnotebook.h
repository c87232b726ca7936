// The tab controls of the main window. NotebookBase is the common base: the
// program's tab art, Enter on the tab bar moves the focus into the page,
// and a change of page tells the main window. DocumentNotebook shows one
// tab per open Document (the tab's page is the document's script view) and
// owns those Documents; with no document open it shows one "(No document)"
// page. It answers which document is current, closes tabs one by one or
// all together, remembers the open documents for the next start, and opens
// documents into new tabs (documentnotebook_open.cpp).
//
// Invariant between operations: either one or more document pages and no
// empty page, or the empty page alone (no page at all only after closing
// every document).
#pragma once

#include <wx/arrstr.h>
#include <wx/aui/auibook.h>
#include <wx/string.h>

#include <vector>

class Document;
class DocumentHost;
class ScriptViewer;

class NotebookBase : public wxAuiNotebook {
public:
    // main is the main window the notebook sits in (not owned); it follows
    // the notebook's page changes. Null where there is none (a test).
    NotebookBase(wxWindow* parent, DocumentHost* main, wxWindowID id, const wxPoint& position,
                 const wxSize& size, long style);

    // The theme's background colour. (The main window gives every notebook
    // its tab and pane art: the art lives with the window chrome.)
    void ResetColours();

    DocumentHost* GetDocumentHost() const { return m_main; }

private:
    DocumentHost* m_main;

    void OnFocus(wxFocusEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnPageChanged(wxAuiNotebookEvent& event);

    wxDECLARE_EVENT_TABLE();
};

// A plain tab control (the format and navigator panes).
class BasicNotebook : public NotebookBase {
public:
    using NotebookBase::NotebookBase;
};

// A function that fills a new, empty Document from a file.
using ImportFunction = bool (Document::*)(const wxString& path);

// What ChooseImporter did.
enum class ImportChoice {
    NoReader,   // no reader belongs to the extension
    Cancelled,  // the user cancelled the text-kind question
    Failed,     // the reader failed (and said so, or the user cancelled)
    Imported,
};

// What titles one document's tab.
struct TabNaming {
    wxString name;  // the display name
    wxString file;  // its file, or the file it was imported from; may be empty
    bool modified = false;
};

// The tab titles of the open documents, in order: each its display name,
// after a bullet while modified. Documents that share a name say which file
// they are: the name takes the file's extension, and the file's folder too
// when the extension is shared as well.
std::vector<wxString> DocumentTabTitles(const std::vector<TabNaming>& documents);

class DocumentNotebook : public NotebookBase {
public:
    DocumentNotebook(wxWindow* parent, DocumentHost* main, wxWindowID id,
                     const wxPoint& position, const wxSize& size, long style);
    ~DocumentNotebook() override;

    // ---- Pages and the current document (documentnotebook.cpp)
    // Null while a tab closes, while the empty page shows, or when the
    // selection is not a page.
    ScriptViewer* GetCurrentScriptViewer() const;
    Document* GetCurrentDocument() const;
    // The document of tab n; null for the empty page or past the end.
    Document* GetDocument(size_t n) const;
    // The tab index of the document's page, or -1.
    int FindDocumentPage(const Document* document) const;
    bool IsEmptyPageShown() const { return m_empty_page != nullptr; }
    bool IsLoading() const { return m_loading; }
    // Whether any document was opened, imported or made since start-up.
    bool HasAddedDocument() const { return m_added_document; }

    // Inserts the "(No document)" page; false when it is already shown.
    bool ShowEmptyPage();
    // Removes it; false when it was not shown.
    bool RemoveEmptyPage();
    // Closes tab n (force: without the save question); false when the user
    // cancelled or n is the empty page outside closing all.
    bool ClosePage(size_t n, bool force);
    bool CloseCurrentPage(bool force);
    // Asks to close the document of the page and destroys it (its view
    // leaves the notebook with it); false when the close was refused.
    bool CloseDocumentPage(wxWindow* page, bool force);
    // Stores the open documents for the next start, then closes every tab
    // from the last; false when the user cancelled a save question.
    bool CloseAllDocuments();
    // Whether CloseAllDocuments is closing the tabs at this moment.
    bool IsClosingAll() const { return m_closing_all; }
    // Posts a tab-close request for tab n, handled later.
    void SendPageCloseEvent(size_t n);
    // The first tab whose document waits for its ended shared session to be
    // closed (see Document::CloseAfterSession), or -1.
    int FindDocumentOutOfSession() const;
    // Carries out that close: the tab's, or the program's exit.
    void CloseAfterSession();
    // Stores "Last document path" and "Last document index" (not saved).
    void SaveOpenDocumentList();
    bool SetTabToolTip(size_t n, const wxString& text);
    // Titles every document tab afresh (see DocumentTabTitles).
    void RefreshTabTitles();

    // ---- Opening documents (documentnotebook_open.cpp)
    // Opens a native document, template or autosave copy into a new tab,
    // falling back to the reader of the file's extension. as_new opens it
    // as a new untitled document. True when it is open in a new tab.
    bool OpenDocument(const wxString& path, bool as_new = false);
    // Opens an autosave copy offered after a crash. The recovered script
    // keeps the name and path of the document it was made of (its first
    // save asks before that file is replaced); with no original path it
    // stays untitled under the name the copy was made under.
    bool OpenRecoveryCopy(const wxString& copy_path, const wxString& original_path);
    ImportChoice ChooseImporter(const wxString& path);
    bool ImportDocument(const wxString& path, ImportFunction import);
    // A new document named "Untitled" or "Untitled N" (up to 16), filled
    // from the template when one is named.
    bool NewUntitled(const wxString& template_name = wxString(), bool user_template = false);
    bool NewFromTemplate(Document& document, const wxString& name, bool user_template);

private:
    // Adds the document's view as a new selected tab; on failure destroys
    // the document and says so (with_message).
    bool AddDocumentTab(Document* document, const wxString& title, bool with_message,
                        const wxString& path);
    // Takes the tab of a document whose opening failed out by its page and
    // destroys the document.
    void RemoveFailedTab(Document* document);
    // The end of an open whose native load failed: the file is offered to
    // the foreign readers, or the writer is told it cannot be read.
    bool OpenAfterFailedLoad(Document* document, const wxString& path);
    // The common end of a successful open, import or new document.
    void ShowAddedDocument(Document& document, bool paginate);
    void EnableTabButtons(bool enable);
    // The main window brings its menus and panes up to date.
    void UpdateForActiveView(bool force);
    void RepopulateNavigator();
    void SetFrameFrozen(bool frozen);
    // The page titles, for the untitled-name search.
    wxArrayString PageTitles() const;

    void OnChildFocus(wxChildFocusEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void OnEndDrag(wxAuiNotebookEvent& event);
    void OnPageChanging(wxAuiNotebookEvent& event);
    void OnPageChanged(wxAuiNotebookEvent& event);
    void OnPageClose(wxAuiNotebookEvent& event);
    void OnTabRightDown(wxAuiNotebookEvent& event);
    void OnIdle(wxIdleEvent& event);

    bool m_loading = false;
    bool m_closing = false;
    bool m_closing_all = false;
    bool m_added_document = false;
    // Set once a close of all documents has stored the open-document list
    // and closed them all; a later close of all (nothing open any more)
    // keeps that list instead of storing an empty one.
    bool m_list_stored = false;
    int m_frozen = 0;
    wxWindow* m_empty_page = nullptr;
    bool m_close_after_session_queued = false;

    wxDECLARE_EVENT_TABLE();
};

// Whether the file is a native document protected by a password.
bool IsPasswordProtectedFile(const wxString& path);
// Why the file cannot be read (the system's reason: missing, a folder, no
// permission ...), or empty when it can.
wxString FileReadProblem(const wxString& path);

// The reader of a file extension (any letter case), or null when none
// belongs to it. "txt" has no single reader: see TextImportFunction.
ImportFunction FindImportFunction(const wxString& extension);
// The reader for the text-kind answer: 0 formatted, 1 unformatted, 2
// Fountain; null for any other.
ImportFunction TextImportFunction(int kind);
// The first free name among "Untitled", "Untitled 2" ... "Untitled 16"
// given the open tabs' titles; empty when all are taken.
wxString FindUntitledName(const wxArrayString& titles);
