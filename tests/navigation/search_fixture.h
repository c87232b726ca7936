// The real main window on the test display with one document open, for the
// tests of the edit and search commands and of the search windows: commands
// are sent by identifier, the view's selection is set and read directly.
#pragma once

#include "app/mainframe.h"
#include "documents/document.h"
#include "documents/documentnotebook.h"
#include "documents/scriptdocumentview.h"
#include "fixtures/screenplay_builder.h"
#include "harness/main_frame_on_display.h"
#include "harness/wx_test_environment.h"
#include "model/paginator.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "prefs/prefs.h"
#include "view/scriptviewer.h"

#include <gtest/gtest.h>
#include <wx/utils.h>

#include <ostream>
#include <vector>

// The index of the paragraph and the offsets of a view's selection; -1 for
// the paragraph when there is no valid selection.
struct Selected {
    int paragraph;
    int start;
    int end;
    bool operator==(const Selected& other) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Selected& s)
{
    return out << "{" << s.paragraph << ", " << s.start << ", " << s.end << "}";
}

class SearchFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = OpenMainFrameOnDisplay(previous_factory);
        folder = MakeTestFolder();
        recent = GetPrefs().GetStringList("Recent documents/");
    }
    void TearDown() override
    {
        CloseMainFrameOnDisplay(frame, previous_factory);
        // The documents opened here stay out of the next tests' Open Recent.
        GetPrefs().SetStringList("Recent documents/", recent);
    }

    // Opens a saved document holding the paragraphs; its view is current
    // and laid out.
    ScriptViewer& Open(const std::vector<FixtureParagraph>& paragraphs)
    {
        const wxString path = folder + "/script.orvane";
        {
            Document document(frame, "maker");
            FillScreenplay(*document.GetScreenplay(), paragraphs);
            EXPECT_TRUE(document.Save(path));
        }
        EXPECT_TRUE(frame->Panes().GetNotebook()->OpenDocument(path));
        view = frame->GetScriptViewer();
        view->GetScreenplay().paginator->Finish();
        view->SetCaretPosition(ScriptPosition(Nth(0), 0));
        return *view;
    }

    bool Send(int id)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(frame);
        return frame->ProcessWindowEvent(command);
    }

    Screenplay& Script() { return view->GetScreenplay(); }
    ScriptEditor& Editor() { return view->GetEditor(); }
    Paragraph* Nth(size_t n)
    {
        Paragraph* p = view->GetScreenplay().root;
        for (size_t i = 0; i < n && p != nullptr; ++i)
            p = p->GetNext();
        return p;
    }
    Selected Selection() const
    {
        const ScriptRange range = view->GetSelectionRange();
        if (!range.IsValid())
            return {-1, 0, 0};
        return {static_cast<int>(range.start.paragraph->index), range.start.offset,
                range.end.offset};
    }
    void Select(size_t paragraph, int from, int to)
    {
        view->SetCaretPosition(ScriptPosition(Nth(paragraph), from));
        view->SetSelectionRange(ScriptRange(ScriptPosition(Nth(paragraph), from),
                                            ScriptPosition(Nth(paragraph), to)));
    }

    static void Settle()
    {
        for (int i = 0; i < 10; ++i) {
            wxMilliSleep(10);
            wxTheApp->Yield(true);
        }
    }

    DocumentViewFactory previous_factory;
    MainFrame* frame = nullptr;
    ScriptViewer* view = nullptr;
    wxString folder;
    wxArrayString recent;
};
