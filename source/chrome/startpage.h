// The start page: what the writer sees at start-up when no document opens.
// It offers a new document or opening one; the main window acts on the
// code the page ends with.
#pragma once

#include "foundation/vlwindows.h"

class wxMenuBar;

class VLStartPage : public VLDialog {
public:
    // Codes the page ends with besides wxID_CANCEL.
    static constexpr int kNewDocument = wxID_NEW;
    static constexpr int kOpenDocument = wxID_OPEN;

    explicit VLStartPage(wxWindow* parent);

    // The menu bar's keys for New and Open work on the page too: a writer
    // who presses them at start-up means what the page's buttons do.
    void TakeMenuKeys(const wxMenuBar& menus);

private:
    void OnButton(wxCommandEvent& event);
};
