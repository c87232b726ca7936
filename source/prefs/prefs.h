// The one settings object of the program. Every setting is named by its
// stored value name ("Smart quotes", "Application window/Xpos", ...) and
// declared once, with its type and default, in the settings table
// (prefs_table.h). The values persist in the settings file.
#pragma once

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/string.h>

#include <cstddef>
#include <functional>
#include <utility>
#include <variant>
#include <vector>

class wxColourData;

class Prefs {
public:
    // A settings object on the given file; an empty path stands for the
    // user's settings file (GetSettingsFilePath), looked up at each load and
    // save. Every setting starts at its default.
    explicit Prefs(const wxString& settings_file = wxString());
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // Typed access by stored name. An unknown name, or a name of another
    // type, is a programming error: it asserts and gives a neutral value
    // (false, 0, 0.0, empty, black). Flags and integers read and write each
    // other (non-zero is true), since some callers treat a bit set as a flag.
    bool GetBool(const wxString& key) const;
    long GetInt(const wxString& key) const;
    double GetDouble(const wxString& key) const;
    wxString GetString(const wxString& key) const;
    wxColour GetColour(const wxString& key) const;

    void SetBool(const wxString& key, bool value);
    void SetInt(const wxString& key, long value);
    void SetDouble(const wxString& key, double value);
    void SetString(const wxString& key, const wxString& value);
    void SetColour(const wxString& key, const wxColour& value);

    // List settings, named by their prefix ("Recent documents/",
    // "Find history/", "Search history/"); entry i is stored under the
    // prefix followed by i, counted from 0.
    wxArrayString GetStringList(const wxString& prefix) const;
    void SetStringList(const wxString& prefix, const wxArrayString& list);
    // Puts text at the head of a list, removes every later entry equal to it
    // (case counting) and cuts the list to at most max_items entries.
    void AddToStringList(const wxString& prefix, const wxString& text, size_t max_items);

    // The colour dialog's data (its custom colours and last colour), kept
    // in "Colors/Color data"; library defaults while nothing is stored.
    wxColourData GetColourData() const;
    void SetColourData(const wxColourData& data);

    // Every setting to its default, in memory only. Window position and size
    // are computed from the screen at this moment.
    void SetDefaults();
    // Defaults first, then every stored value over them. A missing, damaged
    // or unreadable file leaves the defaults. True when the file was read.
    bool Load();
    // Writes every setting to the file, replacing what it held; the pane
    // layout comes from the layout source first, when one is set and gives
    // a layout. False (and a log line) when the file could not be written;
    // the old file then stays.
    bool Save();
    // What gives the pane layout to store at each save (the main window
    // while it exists); an empty answer keeps the layout held. An empty
    // function removes the source.
    void SetLayoutSource(std::function<wxString()> source) { m_layout_source = std::move(source); }

    // The settings file in use.
    wxString GetFilePath() const;

private:
    using Value = std::variant<bool, long, double, wxString, wxColour, wxArrayString>;

    // The value of a known key held as V, or null after an assertion.
    template <class V>
    const V* Lookup(const wxString& key) const;
    template <class V>
    V* Lookup(const wxString& key);

    wxString m_file;
    std::vector<Value> m_values;  // one per entry of the settings table
    std::function<wxString()> m_layout_source;
};

// The one settings object, made on first use (not loaded: start-up loads it).
Prefs& GetPrefs();

// The unit the writer measures in: 0 inches, otherwise metric.
int GetMeasurementUnit();
