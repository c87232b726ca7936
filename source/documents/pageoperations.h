// Page operations of the File menu: Extract Pages copies ranges of the
// current document's pages (matched by their labels) into new documents,
// one per range; Append Pages appends the scripts of other document files to
// the current document; Join Files makes the first of several files a new,
// unnamed document and appends the others to it. They change documents
// directly, not through undoable commands.
#pragma once

#include "foundation/vlwindows.h"

#include <wx/arrstr.h>

#include <vector>

class Document;
class DocumentNotebook;
class Screenplay;
class wxButton;
class wxListBox;
struct NumberRange;

// The ordering dialog: a list with Up and Down buttons that puts entries in
// order. With paths, the folder part common to all is left off the shown
// entries and put back by GetItems.
class ReorderableList : public VLDialog {
public:
    // extra, when given, is taken into the dialog's layout under the list
    // (reparented to the dialog).
    ReorderableList(wxWindow* parent, const wxString& title, const wxArrayString& entries,
                    bool paths, wxWindow* extra = nullptr);
    ~ReorderableList() override;

    wxArrayString GetItems() const;
    wxListBox* GetList() const { return m_list; }
    wxButton* GetUpButton() const { return m_up; }
    wxButton* GetDownButton() const { return m_down; }

    void OnUp(wxCommandEvent& event);
    void OnDown(wxCommandEvent& event);
    void UpdateButtons(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

private:
    void Move(int step);
    void RefreshButtons();

    wxButton* m_up = nullptr;
    wxButton* m_down = nullptr;
    wxListBox* m_list = nullptr;
    wxButton* m_ok = nullptr;
    wxButton* m_cancel = nullptr;
    wxString m_prefix;

    wxDECLARE_EVENT_TABLE();
};

// The commands. Extract and Append do nothing without a current document.
void ExtractPages(DocumentNotebook& notebook);
void AppendPages(DocumentNotebook& notebook);
void JoinFiles(DocumentNotebook& notebook);
// The worker of Append (join false) and Join.
void CombineDocuments(DocumentNotebook& notebook, const wxString& caption, bool join);

// Appends the scripts of the files, in order, to the current document or,
// with join, to a new unnamed document opened from the first file.
void CombinePaths(DocumentNotebook& notebook, wxArrayString paths, bool retain, bool join);

// What extracting one range did.
enum class ExtractResult { Skipped, Made, Failed };
// Copies the pages of the range from the source's page table, as it
// stands, into a new document of the notebook.
ExtractResult ExtractPageRange(DocumentNotebook& notebook, Document& source,
                               const NumberRange& range);
// Appends the script of source to the end of target; with retain the
// revision and locking information come along.
void AppendScript(Screenplay& target, Screenplay& source, bool retain);

