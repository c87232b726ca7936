// Start-up work done on a thread of its own for the first document: it
// maps in the heap the first document fills, reads the list of installed
// font families (the grid asks it for its face), and measures text in the
// script face through Pango and cairo, so that the font configuration is
// read, the face's files are opened and its glyphs are measured in the
// caches cairo and FreeType share across threads, and the font libraries'
// code is mapped in, all while the main window is still being made.
//
// The thread touches no toolkit object: it uses a Pango font map, a cairo
// surface and a layout of its own (Pango gives each thread its own default
// font map), and only the libraries' own thread-safe caches are shared.
#pragma once

#include <wx/string.h>

#include <thread>

class FontWarmUp {
public:
    FontWarmUp() = default;
    // Waits for the work to end.
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

    // Starts the work for the script face `face` (the "Default font"
    // setting); does nothing while started work runs.
    void Start(const wxString& face);
    // Waits for started work to end; does nothing when none runs.
    void Finish();

private:
    std::thread m_thread;
};
