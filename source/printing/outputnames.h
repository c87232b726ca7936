// Names and folders of PDF output: the file of each watermark of a batch,
// and showing the folder the files went to.
#pragma once

#include <wx/string.h>

#include <functional>

// The watermark as part of a file name: every character that file names
// may not hold (the toolkit's forbidden characters for the platform, both
// path separators and control characters) becomes "-", and so does every
// "..", so that no watermark can name another folder.
wxString WatermarkFileNamePart(const wxString& watermark);

// The output file of one watermark of a batch, in the base file's folder:
// the base name without extension, " - ", the watermark's name part and
// the base file's extension ("Pilot.pdf" and "A/B" give "Pilot - A-B.pdf").
wxString BatchOutputPath(const wxString& base_path, const wxString& watermark);

// Opens the folder in the desktop's file manager without waiting for it.
// The folder is handed over as one argument, never through a shell command
// line. Returns false when no file manager could be started.
bool ShowOutputFolder(const wxString& folder);

// Replaces the launcher ShowOutputFolder uses (tests); an empty function
// puts the desktop's back. Returns the previous one.
using FolderLauncher = std::function<bool(const wxString& folder)>;
FolderLauncher SetFolderLauncher(FolderLauncher launcher);
