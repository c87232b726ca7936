// The autosave copies and the crash-recovery index ("unsaved.index" in the
// autosave folder). A copy is named from its document's file: the name
// without extension, "-", a tag of the document's folder, "-", a 14-digit
// local time stamp and ".orvane.autosave"; an untitled (or imported)
// document's copies take its name and a random tag of its own instead. The
// newest 20 copies of a document are kept. The index holds one line per
// open, modified document that has a copy from this run: its path (empty
// for an untitled document), a TAB and the copy's path, each line ended by
// CR LF; the lines of each running copy of the program follow its owner
// line (documents/unsavedindex.h). Document::Autosave writes a copy (document's own operation,
// declared with the Document); it never opens a window.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <ctime>

class Document;
class DocumentNotebook;

// Digits of a copy's time stamp (year to second).
inline constexpr size_t kStampLength = 14;

// "YYYYMMDDhhmmss" of the local time.
wxString AutosaveTimeStamp(const struct tm& local);
// What every copy of the document at that path starts with, before "-" and
// the time stamp.
wxString AutosaveCopyStem(const wxString& file_path);
// The stem of the document's copies: from its file, or for an untitled
// document from its name and its own tag (made at its first copy).
wxString AutosaveCopyStem(Document& document);
// The name of the document a copy was made of (the copy's name without its
// tag, time stamp and extension).
wxString AutosaveCopyDocumentName(const wxString& copy_path);
// The names of the copies with that stem in the folder, newest first.
wxArrayString ListAutosaveCopies(const wxString& folder, const wxString& stem);
// Deletes the oldest copies beyond 20; a copy that cannot be deleted is
// logged and ends the pruning until the next autosave.
void PruneAutosaveCopies(const wxString& folder, const wxString& stem);

// The lines the index holds now, from the documents open in the notebook
// (null: none).
wxArrayString UnsavedIndexLines(const DocumentNotebook* notebook);
// Rewrites this process's lines of the index from the documents open in
// the notebook; an index that cannot be locked or read stays as it was.
void WriteUnsavedIndex(const DocumentNotebook* notebook);
