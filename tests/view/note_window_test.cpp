// The note window opens with its text area at the note icon as the page
// draws it, also when a bookmark stands between the icon and the text and
// at another zoom; GetNoteIconRect finds the icon only for a paragraph
// with a note.
#include "foundation/colours.h"
#include "harness/modal_answers.h"
#include "view/stickynote.h"
#include "view/view_fixture.h"

#include <gtest/gtest.h>
#include <wx/settings.h>

namespace {

// The top-left corner of the note icon's outline as painted (client
// pixels), or (-1, -1) when the picture holds none.
wxPoint PaintedNoteCorner(const wxImage& picture)
{
    const wxColour edge = AdjustColourLightness(wxColour(255, 218, 108), 0.75);
    for (int y = 0; y < picture.GetHeight(); ++y) {
        for (int x = 0; x < picture.GetWidth(); ++x) {
            if (picture.GetRed(x, y) == edge.Red() && picture.GetGreen(x, y) == edge.Green() &&
                picture.GetBlue(x, y) == edge.Blue())
                return wxPoint(x, y);
        }
    }
    return wxPoint(-1, -1);
}

TEST(NoteWindow, OpensAtTheNoteIconItself)
{
    const struct {
        const char* bookmark;
        double zoom;
        bool new_note;
    } cases[] = {{"", 1.0, false}, {"rain", 1.0, false}, {"rain", 2.0, false}, {"rain", 1.0, true}};
    for (const auto& c : cases) {
        ViewFixture f(SmallScript());
        f.view->SetZoom(c.zoom);
        Paragraph* p = f.Nth(1);
        p->SetNote(wxString("Louder."));
        p->has_note = true;
        p->SetBookmark(c.bookmark);
        f.script().InvalidatePages(1, nullptr);
        f.script().paginator->Finish();
        PlaceCaret(f, 1, 0);
        const wxPoint painted = PaintedNoteCorner(f.Paint());
        ASSERT_NE(painted, wxPoint(-1, -1)) << c.bookmark << " " << c.zoom;
        // The outline is one line width inside the icon's rectangle.
        const int line = std::max(1, static_cast<int>(c.zoom));
        const int caption = std::max(0, wxSystemSettings::GetMetric(wxSYS_CAPTION_Y, f.frame));
        const wxPoint expected = f.view->ClientToScreen(painted - wxPoint(line, line + caption));

        EXPECT_FALSE(GetNoteIconRect(*f.view, ScriptPosition(p, 0)).IsEmpty());
        if (c.new_note) {
            // Its icon is laid out only while the window is open.
            p->has_note = false;
            p->SetNote(wxString());
            f.script().InvalidatePages(1, nullptr);
            f.Paint();
        }
        wxPoint opened_at;
        {
            ScopedModalAnswers answers;
            answers.AnswerNextDialog([&](wxDialog& dialog) {
                opened_at = dialog.GetPosition();
                return wxID_CANCEL;
            });
            f.view->EditNote();
        }
        EXPECT_NEAR(opened_at.x, expected.x, 1) << "bookmark '" << c.bookmark << "', zoom " << c.zoom << ", new "
                                                << c.new_note;
        EXPECT_NEAR(opened_at.y, expected.y, 1) << "bookmark '" << c.bookmark << "', zoom " << c.zoom << ", new "
                                                << c.new_note;
    }
}

TEST(NoteWindow, NoIconRectangleForAParagraphWithoutANote)
{
    ViewFixture f(SmallScript());
    Paragraph* p = f.Nth(1);
    EXPECT_TRUE(GetNoteIconRect(*f.view, ScriptPosition(p, 0)).IsEmpty());
    p->SetNote(wxString("Louder."));
    p->has_note = true;
    f.script().InvalidatePages(1, nullptr);
    f.script().paginator->Finish();
    f.Paint();  // the page lays its icons out as it is drawn
    EXPECT_FALSE(GetNoteIconRect(*f.view, ScriptPosition(p, 0)).IsEmpty());
    EXPECT_TRUE(GetNoteIconRect(*f.view, ScriptPosition(f.Nth(2), 0)).IsEmpty()) << "another paragraph's";
}

}  // namespace
