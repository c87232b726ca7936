// Hands folders to the desktop's file manager (web addresses go through
// OpenInBrowser). A path travels as the single argument of the toolkit's
// launch call, never inside a shell command line, so no character of a
// file name can change what runs.
#pragma once

#include <wx/string.h>

#include <functional>

// What was handed over: "folder" with the folder.
using LaunchRecorder = std::function<bool(const wxString& kind, const wxString& target)>;

// Opens the folder in the file manager; false when nothing could start.
bool OpenFolderInFileManager(const wxString& folder);
// Opens the folder that holds the file.
bool ShowFileInFileManager(const wxString& path);

// Tests take every launch here instead (null: launch for real). Returns the
// recorder that was installed before.
LaunchRecorder SetLaunchRecorder(LaunchRecorder recorder);
