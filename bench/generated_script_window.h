// The real main window with a new document holding the generated script
// of the given number of pages, laid out: what the benches of the docked
// panes measure against.
#pragma once

#include "app/mainframe.h"
#include "documents/scriptdocumentview.h"
#include "fixtures/screenplay_builder.h"
#include "model/paginator.h"
#include "model/screenplay.h"
#include "view/scriptviewer.h"

class GeneratedScriptWindow {
public:
    explicit GeneratedScriptWindow(int pages, const wxSize& size = wxSize(1200, 900))
    {
        RegisterScriptDocumentViews();
        frame = new MainFrame(nullptr, wxID_ANY, "Orvane", wxPoint(0, 0), size, wxDEFAULT_FRAME_STYLE);
        frame->Show();
        wxCommandEvent make_new(wxEVT_MENU, wxID_NEW);
        frame->ProcessWindowEvent(make_new);
        view = frame->GetScriptViewer();
        if (view == nullptr)
            return;
        FillScreenplay(view->GetScreenplay(), GeneratedParagraphs(pages));
        view->GetScreenplay().paginator->Finish();
    }
    ~GeneratedScriptWindow() { delete frame; }
    GeneratedScriptWindow(const GeneratedScriptWindow&) = delete;
    GeneratedScriptWindow& operator=(const GeneratedScriptWindow&) = delete;

    MainFrame* frame;
    // Null when the new document did not open.
    ScriptViewer* view = nullptr;
};
