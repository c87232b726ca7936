// The view's drop target: what each format dropped does to the model, the
// drop caret, and data read only within the size the toolkit gives.
#include "harness/wx_test_environment.h"
#include "commands/scripteditor.h"
#include "foundation/clipboardformats.h"
#include "commands/scriptcommandprocessor.h"
#include "foundation/vlxmldataobject.h"
#include "model/paragraph.h"
#include "mouse_fixture.h"
#include "view/scripttextdroptarget.h"

#include <wx/image.h>

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

namespace {

std::vector<unsigned char> Utf16(const wxString& text, bool terminator)
{
    std::vector<unsigned char> bytes;
    for (const wxUniChar c : text) {
        const auto unit = static_cast<uint16_t>(c.GetValue());
        bytes.push_back(static_cast<unsigned char>(unit & 0xff));
        bytes.push_back(static_cast<unsigned char>(unit >> 8));
    }
    if (terminator) {
        bytes.push_back(0);
        bytes.push_back(0);
    }
    return bytes;
}

TEST(ScriptTextDropTarget, DroppedTextGoesInAtTheDropPosition)
{
    ViewFixture f(SmallScript());
    ScriptTextDropTarget& target = *f.view->GetTextDropTarget();
    const wxDataFormat text_format(wxDF_UNICODETEXT);
    const wxString dropped = "Thunder.";
    const wxScopedCharBuffer utf8 = dropped.utf8_str();
    ASSERT_TRUE(target.GetComposite().SetData(text_format, utf8.length(), utf8.data()));
    target.SetDropPosition(ScriptPosition(f.Nth(1), 0));
    EXPECT_EQ(target.ActOnData(text_format, wxDragCopy), wxDragCopy);
    EXPECT_EQ(f.Nth(1)->GetText(), "Thunder.Rain hammers the window. A kettle starts to sing.");
    f.editor().Processor().Undo();
    EXPECT_EQ(f.Nth(1)->GetText(), "Rain hammers the window. A kettle starts to sing.");
}

TEST(ScriptTextDropTarget, DropDataIsReadWithinItsGivenSize)
{
    ViewFixture f(SmallScript());
    ScriptTextDropTarget& target = *f.view->GetTextDropTarget();
    const wxDataFormat drop(ClipboardFormatName(kDropFormat));
    // "abc" without a terminator, followed by bytes that are not the
    // data's: only the six given bytes count.
    std::vector<unsigned char> bytes = Utf16("abcXYZ", true);
    ASSERT_TRUE(target.GetComposite().SetData(drop, 6, bytes.data()));
    const wxDataObjectSimple* xml = target.GetComposite().GetObject(drop);
    ASSERT_NE(xml, nullptr);
    EXPECT_EQ(static_cast<const VLXmlDataObject*>(xml)->GetText(), "abc");
}

TEST(ScriptTextDropTarget, DroppedFilesAreQueuedAndANoteMovesToTheParagraphUnderTheMouse)
{
    MenuMainWindow main;
    ViewFixture f(&main, SmallScript());
    ScriptViewer& v = *f.view;
    ScriptTextDropTarget& target = *v.GetTextDropTarget();
    wxFileDataObject files;
    files.AddFile("/tmp/one.orv");
    const size_t size = files.GetDataSize();
    std::vector<char> buffer(size);
    files.GetDataHere(buffer.data());
    ASSERT_TRUE(target.GetComposite().SetData(wxDataFormat(wxDF_FILENAME), size, buffer.data()));
    target.ActOnData(wxDataFormat(wxDF_FILENAME), wxDragCopy);
    ASSERT_EQ(main.queued.size(), 1u);
    EXPECT_EQ(main.queued[0], "/tmp/one.orv");
    EXPECT_EQ(main.start_page_closes, 0);
    // The main window's own target also closes the start page.
    ScriptFileDropTarget frame_target(main);
    const wxString two = "/tmp/two.orv";
    EXPECT_TRUE(frame_target.OnDropFiles(0, 0, wxArrayString(1, &two)));
    EXPECT_EQ(main.queued.size(), 2u);
    EXPECT_EQ(main.start_page_closes, 1);

    // While this view drags a note, any drop counts as the note's.
    Paragraph* source = f.Nth(1);
    source->has_note = true;
    source->SetNote("Kettle");
    v.SetNoteDragParagraph(source);
    target.SetDropPosition(ScriptPosition(f.Nth(3), 4));
    target.ActOnData(wxDataFormat(wxDF_UNICODETEXT), wxDragMove);
    v.SetNoteDragParagraph(nullptr);
    EXPECT_FALSE(f.Nth(1)->has_note);
    EXPECT_TRUE(f.Nth(3)->has_note);
    EXPECT_EQ(f.Nth(3)->Extras().note, "Kettle");
}

TEST(ScriptTextDropTarget, DropCaretIsPaintedAtTheDropPositionAndErased)
{
    ViewFixture f(SmallScript());
    ScriptViewer& v = *f.view;
    ScriptTextDropTarget& target = *v.GetTextDropTarget();
    v.ShowCaret(false);
    const wxImage before = f.Paint();
    target.SetDropPosition(ScriptPosition(f.Nth(1), 4));
    target.DrawDropCaret(true);
    EXPECT_TRUE(target.IsDropCaretShown());
    const wxImage with = f.Paint();
    const wxPoint at = v.ScriptPositionToPoint(ScriptPosition(f.Nth(1), 4), false);
    const wxPoint inside(at.x, at.y + v.LineHeight() / 2);
    EXPECT_EQ(before.GetRed(inside.x, inside.y), 255);
    EXPECT_EQ(with.GetRed(inside.x, inside.y), 0);
    target.DrawDropCaret(false);
    EXPECT_FALSE(target.IsDropCaretShown());
    const wxImage after = f.Paint();
    EXPECT_EQ(before.GetRed(inside.x, inside.y), after.GetRed(inside.x, inside.y));
}

}  // namespace
