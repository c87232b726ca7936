// What the script view needs of the document that owns it: its file, its
// modified state, its autosave copy and reloading it from disk. The
// document implements this; view tests pass a small fake.
#pragma once

#include <wx/string.h>

class ViewDocument {
public:
    virtual ~ViewDocument() = default;

    // The file the document was read from; empty for an untitled document.
    virtual wxString GetFilePath() const = 0;
    // The name shown in the document's tab and in messages.
    virtual wxString GetDisplayName() const = 0;
    // Whether the document has changes that are not saved.
    virtual bool IsModified() const = 0;
    // Whether the file changed on disk since it was read or last checked;
    // records the file's new time whenever it answers yes.
    virtual bool ChangedOnDisk() = 0;
    // Writes an autosave copy (only when the script changed since the last
    // one, unless forced).
    virtual void Autosave(bool force) = 0;
    // Reads the document again from its file; reports its own failures.
    virtual bool Revert() = 0;

    // The folder that file choosers of the document start in; choosing a
    // file elsewhere moves it there.
    virtual wxString GetDirectory() const = 0;
    virtual void SetDirectory(const wxString& folder) = 0;
    // The password the file is enciphered with when saved (empty: none) and
    // its hint; setting them marks the document modified.
    virtual wxString GetPassword() const = 0;
    virtual wxString GetPasswordHint() const = 0;
    virtual void SetPassword(const wxString& password, const wxString& hint) = 0;
    // Shows the document's password dialog in its setting form with the
    // caption and values; true when it was closed with OK, the values then
    // being what the writer chose.
    virtual bool AskNewPassword(const wxString& caption, wxString& password,
                                wxString& hint) = 0;
};
