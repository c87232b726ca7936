// The program's folders: the user data folder (log, cache, autosave, the
// user's dictionaries and templates), the settings file, and the program's
// data folder of built-in resources ("icons", "help", "templates", "dict").
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

// Names the program gives itself on this platform: the cache folder in the
// temporary folder, clipboard formats and the single-instance lock.
inline constexpr char kApplicationIdentifier[] = "org.orvane.Orvane";
// The extension of the program's own documents.
inline constexpr char kDocumentExtension[] = ".orvane";
// The extension of its templates.
inline constexpr char kTemplateExtension[] = ".orvane.template";

// The user data folder ($XDG_DATA_HOME/Orvane, else ~/.local/share/Orvane)
// when name is empty, else that folder and name joined by the separator.
wxString GetUserDataPath(const wxString& name = wxString());

// The settings file ($XDG_CONFIG_HOME/Orvane/Orvane.conf, else under
// ~/.config). Its folder is created (0700) before the path is returned.
wxString GetSettingsFilePath();

// Creates the folder and any missing parents with permissions 0700. True
// when the folder exists afterwards.
bool MakePrivateFolder(const wxString& path);

// The program data folder, the separator and name (the separator also for
// an empty name). The folder is "resources" beside the executable when the
// build tree put one there, else the installed data folder.
wxString GetDataPath(const wxString& name);
// Makes GetDataPath use folder instead (tests); an empty folder goes back to
// the normal one. Returns the folder set before.
wxString SetProgramDataFolder(const wxString& folder);

// The user's cache folder ("cache" in the user data folder), created when
// missing. Returned even when it cannot be created.
wxString GetApplicationCacheFolder();
// At start-up of a first instance: removes the program's old cache folder
// in the temporary folder (only a real folder of this user that no one else
// can write to) and empties the cache folder.
void ClearApplicationCache();
// The autosave folder. Its first call in a run creates it and deletes the
// files in it that were last modified 87840 minutes (61 days) ago or longer.
wxString CleanAutosaveFolder();
// Makes the next CleanAutosaveFolder start afresh, as in a new run (tests).
void ForgetAutosaveFolder();

// Deletes everything inside the folder, and with removeSelf the folder. A
// symbolic link inside is deleted itself, never followed; a folder that
// cannot be listed is left as it is. Paths shorter than three
// characters and missing folders are refused with a log line.
void ForceRmDir(wxString path, bool removeSelf);

// A name of 16 lower-case hexadecimal digits that nothing in folder bears.
wxString MakeUniqueCacheFileName(const wxString& folder);
// The name of a regular file in folder with the same content as file;
// else file is copied into folder under a new name, which is returned.
// Empty when the copy fails.
wxString FindOrCopyFileInFolder(const wxString& folder, const wxString& file);

// The longest leading part common to all paths that ends with a separator;
// empty when they share no leading folder or the list is empty.
wxString CommonPathPrefix(std::vector<wxString> paths);

// True for a bare file name: not empty, no separator, not "." or "..".
// Names from documents and peers must pass before they reach a path.
bool IsPlainFileName(const wxString& name);

// The folders where the system's spelling packages install dictionaries
// (Debian's hunspell-* and myspell-* packages), in the order searched.
std::vector<wxString> StandardSystemDictionaryFolders();
// The system folders the dictionary search uses: the standard ones unless
// a test set others.
std::vector<wxString> GetSystemDictionaryFolders();
// Makes the dictionary search use these folders in place of the system's
// (tests); returns the list set before.
std::vector<wxString> SetSystemDictionaryFolders(std::vector<wxString> folders);
// Every folder a dictionary may come from, in the order a name is looked
// up: the user data folder's "dict", the program's "dict", the system's.
std::vector<wxString> GetDictionaryFolders();

// Dictionary names (such as "en_US") with both their ".dic" and ".aff"
// file: built in are those of the program data folder followed by those
// of the system's folders that the program folder does not hold already;
// the user's are those of the user data folder.
wxArrayString ListBuiltInDictionaries();
wxArrayString ListUserDictionaries();
// The ".aff" and ".dic" paths of the dictionary, from the first folder of
// GetDictionaryFolders that holds both; false when none does or the name
// is no plain file name.
bool FindDictionaryFiles(const wxString& name, wxString& aff, wxString& dic);

// Template names ("Name" for Name.orvane.template) in sorted order. The
// built-in list starts with the default template, which has no file.
wxArrayString ListBuiltInTemplates();
wxArrayString ListUserTemplates();
