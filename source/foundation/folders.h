// The program's folders: the user data folder (log, cache, autosave, the
// user's dictionaries and templates), the settings file, and the program's
// data folder of built-in resources.
#pragma once

#include <wx/string.h>

// The user data folder ($XDG_DATA_HOME/Orvane, else ~/.local/share/Orvane)
// when name is empty, else that folder and name joined by the separator.
wxString GetUserDataPath(const wxString& name = wxString());

// The settings file ($XDG_CONFIG_HOME/Orvane/Orvane.conf, else under
// ~/.config). Its folder is created (0700) before the path is returned.
wxString GetSettingsFilePath();

// Creates the folder and any missing parents with permissions 0700. True
// when the folder exists afterwards.
bool MakePrivateFolder(const wxString& path);
