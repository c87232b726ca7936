// Shows a ScriptViewer on the generated 120-page script in a frame of its
// own and quits after a few seconds: viewshow [mode] [zoom] [seconds]
// [page] [type|block]. With "type" (or "block", for the block caret) the
// view starts empty and a short scene is typed into it through key events,
// the caret left after the text. With "annotate" a note and a bookmark are
// added to the third paragraph through the view's own commands, their
// editors answered in place of the writer. Used to look at the view under
// a virtual display.
#include "foundation/globalhook.h"
#include "view/stickynote.h"
#include "fixtures/key_events.h"
#include "foundation/testhook.h"
#include "fixtures/screenplay_builder.h"
#include "model/paginator.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "prefs/prefs.h"
#include "view/scriptviewer.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/textdlg.h>
#include <wx/timer.h>

namespace {

// Answers the note editor and the bookmark prompt as a writer would.
class AnnotationAnswers : public ModalTestHook {
public:
    int AnswerMessageBox(const MessageBoxRequest&) override { return wxID_OK; }
    int RunModal(wxDialog& dialog) override
    {
        if (auto* note = dynamic_cast<StickyNote*>(&dialog))
            note->SetText("Check the kettle prop before the take.");
        else if (auto* prompt = dynamic_cast<wxTextEntryDialog*>(&dialog))
            prompt->SetValue("Kitchen");
        return wxID_OK;
    }
};

class ViewShowApp : public wxApp {
public:
    bool OnInit() override
    {
        const long mode = argc > 1 ? wxAtol(argv[1]) : 1;
        double zoom = 1.0;
        if (argc > 2)
            argv[2].ToCDouble(&zoom);
        const long seconds = argc > 3 ? wxAtol(argv[3]) : 5;
        const long page = argc > 4 ? wxAtol(argv[4]) : 1;
        const wxString typing = argc > 5 ? argv[5] : wxString();
        const bool annotate = typing == "annotate";
        GetPrefs().SetInt("View mode", mode);
        GetPrefs().SetDouble("Zoom", 1.0);
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Orvane view", wxPoint(0, 0), wxSize(1100, 950));
        m_view = new ScriptViewer(frame, nullptr, nullptr);
        Screenplay& script = m_view->GetScreenplay();
        if (!typing.empty() && !annotate) {
            GetPrefs().SetBool("Block cursor", typing == "block");
            FillScreenplay(script, {{Element::SceneHeading, ""}});
            m_view->SetCaretPosition(ScriptPosition(script.root, 0));
            m_view->SetReady(true);
            m_view->SetZoom(zoom);
            script.paginator->Finish();
            frame->Show();
            m_view->SetFocus();
            CallAfter([this] { TypeScene(); });
            m_timer.Bind(wxEVT_TIMER, [frame](wxTimerEvent&) { frame->Destroy(); });
            m_timer.StartOnce(static_cast<int>(seconds * 1000));
            return true;
        }
        std::vector<Paragraph*> paragraphs = FillScreenplay(script, GeneratedParagraphs(120));
        // A few marks to look at: a note, a bookmark, a selection, a misspelling.
        if (paragraphs.size() > 3) {
            paragraphs[0]->has_note = true;
            paragraphs[0]->SetBookmark("start");
            paragraphs[1]->EditExtras().misspellings.push_back(ParagraphRange{0, 4});
            m_view->SetSelectionRange(ScriptRange(ScriptPosition(paragraphs[1], 6),
                                                  ScriptPosition(paragraphs[1], 20)));
        }
        m_view->SetReady(true);
        m_view->SetZoom(zoom);
        script.paginator->Finish();
        frame->Show();
        m_view->SetScrollPosition(m_view->GetScrollX(), m_view->TotalPagesHeight(static_cast<uint32_t>(page - 1)));
        m_view->Repaint();
        if (typing == "annotate")
            CallAfter([this] { Annotate(); });
        m_timer.Bind(wxEVT_TIMER, [frame](wxTimerEvent&) { frame->Destroy(); });
        m_timer.StartOnce(static_cast<int>(seconds * 1000));
        return true;
    }

private:
    void Annotate()
    {
        Paragraph* third = m_view->GetScreenplay().root->GetNext()->GetNext();
        m_view->SetSelectionRange(ScriptRange());
        m_view->SetCaretPosition(ScriptPosition(third, 0));
        AnnotationAnswers answers;
        ModalTestHook* previous = GlobalHook<ModalTestHook>::Set(&answers);
        m_view->EditNote();
        m_view->EditBookmark();
        GlobalHook<ModalTestHook>::Set(previous);
        m_view->Invalidate(Invalidation::View());
    }

    void TypeScene()
    {
        const char* lines[] = {"INT. HOUSE - DAY\r", "Rain falls on the roof.\r\t", "MARA\t", "(quietly)\r",
                               "We should go now, before it gets dark."};
        for (const char* line : lines) {
            for (const char* c = line; *c != '\0'; ++c)
                SendChar(*m_view, *c, *c);
        }
        m_view->ShowCaret(true);
        m_view->UpdateCaret(false);
        m_view->SetScrollPosition(m_view->GetScrollX(), 0);
        m_view->RelayoutAndRepaint();
    }

    ScriptViewer* m_view = nullptr;
    wxTimer m_timer;
};

}  // namespace

wxIMPLEMENT_APP(ViewShowApp);
