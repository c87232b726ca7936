// The real main window on the test display, shown, with the script view
// registered as the documents' view: the fixture of the tests that drive
// the window's commands.
#pragma once

#include "app/mainframe.h"
#include "documents/documentview.h"
#include "documents/scriptdocumentview.h"

#include <wx/toplevel.h>

// Opens the window; `previous` receives the view factory registered before.
inline MainFrame* OpenMainFrameOnDisplay(DocumentViewFactory& previous)
{
    previous = GetDocumentViewFactory();
    RegisterScriptDocumentViews();
    auto* frame = new MainFrame(nullptr, wxID_ANY, "Orvane", wxPoint(20, 20), wxSize(1000, 700),
                                wxDEFAULT_FRAME_STYLE);
    frame->Show();
    return frame;
}

// Destroys the window (when the test has not) and puts the factory back.
inline void CloseMainFrameOnDisplay(MainFrame*& frame, const DocumentViewFactory& previous)
{
    delete frame;
    frame = nullptr;
    SetDocumentViewFactory(previous);
}
