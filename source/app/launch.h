// Hands addresses and folders to the desktop: the default browser for web
// addresses, the file manager for folders. Paths and addresses travel as
// single arguments of the toolkit's launch calls, never inside a shell
// command line, so no character of a file name can change what runs.
#pragma once

#include <wx/string.h>

#include <functional>

// What was handed over: "browser" with an address, "folder" with a folder.
using LaunchRecorder = std::function<bool(const wxString& kind, const wxString& target)>;

// Opens the address in the default browser; false when nothing could start.
bool OpenWebAddress(const wxString& address);
// Opens the folder in the file manager; false when nothing could start.
bool OpenFolderInFileManager(const wxString& folder);
// Opens the folder that holds the file.
bool ShowFileInFileManager(const wxString& path);

// Tests take every launch here instead (null: launch for real). Returns the
// recorder that was installed before.
LaunchRecorder SetLaunchRecorder(LaunchRecorder recorder);
