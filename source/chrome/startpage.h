// The start page: what the writer sees at start-up when no document opens.
// It offers a new document or opening one; the main window acts on the
// code the page ends with.
#pragma once

#include "foundation/vlwindows.h"

class VLStartPage : public VLDialog {
public:
    // Codes the page ends with besides wxID_CANCEL.
    static constexpr int kNewDocument = wxID_NEW;
    static constexpr int kOpenDocument = wxID_OPEN;

    explicit VLStartPage(wxWindow* parent);

private:
    void OnButton(wxCommandEvent& event);
};
