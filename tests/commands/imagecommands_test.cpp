#include "command_fixture.h"

#include "commands/imagecommands.h"
#include "commands/scripteditor.h"
#include "foundation/units.h"
#include "harness/wx_test_environment.h"
#include "model/paragraph.h"

#include <wx/filename.h>
#include <wx/image.h>

#include <cmath>

namespace {

// A script whose view keeps its images in a fresh cache folder.
struct ImageScript : ScriptOnView<CommandViewer> {
    ImageScript() : ScriptOnView({{Element::SceneHeading, "INT. ROOM"}, {Element::Action, "abcdef"}})
    {
        viewer.cache_folder = MakeTestFolder();
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
            wxImage::AddHandler(new wxPNGHandler);
    }
    Paragraph* Action() { return script->root->GetNext(); }
    void AddPicture(const wxString& name, int width, int height)
    {
        wxImage picture(width, height);
        ASSERT_TRUE(picture.SaveFile(wxFileName(viewer.cache_folder, name).GetFullPath(), wxBITMAP_TYPE_PNG));
    }
    // Pixels the action paragraph's column holds, and one picture pixel
    // there at natural size.
    int Column() { return script->layout.GetColumnWidth(script->ResolveStyle(Action()->style)); }
    double PixelsPerPicturePixel() { return viewer.GetHorizontalPixelsPerInch() / 150.0; }
};

std::vector<std::string> RunTexts(const Paragraph* p)
{
    std::vector<std::string> texts;
    for (size_t i = 0; i < p->GetLeafCount(); ++i)
        texts.push_back(p->GetLeaf(i)->IsImage() ? "[" + p->GetLeaf(i)->image_name.str().utf8_string() + "]"
                                             : p->GetLeaf(i)->text.ToString().utf8_string());
    return texts;
}

}  // namespace

TEST(InsertImage, PutsAnImageRunInAtTheCaretAndShiftsMarksAndBreakBehindIt)
{
    ImageScript s;
    s.AddPicture("dog.png", 20, 20);
    Paragraph* p = s.Action();
    s->pages_locked = true;
    p->page_break = true;
    p->break_at = 4;
    p->SetMark(2, 1, "Ann");
    p->SetMark(3, 1, "Bo");
    s->edit.caret = ScriptPosition(p, 3);
    ExpectExactUndoRedo(*s.script, [&] { return s.script_editor.DoInsertImage("dog.png"); });
    EXPECT_EQ(RunTexts(p), (std::vector<std::string>{"abc", "[dog.png]", "def"}));
    EXPECT_EQ(p->GetLeaf(1)->scale, 1000) << "a small picture keeps its natural size";
    EXPECT_EQ(s->edit.caret, ScriptPosition(p, 4));
    ASSERT_EQ(p->Extras().marks.size(), 2u);
    EXPECT_EQ(p->GetMarkAt(2).edited_by, "Ann") << "a mark before the image stays";
    EXPECT_EQ(p->GetMarkAt(4).edited_by, "Bo") << "a mark at the image moves behind it";
    EXPECT_EQ(p->break_at, 5);
    s.script_editor.Processor().Undo();
    EXPECT_EQ(RunTexts(p), (std::vector<std::string>{"abcdef"}));
    EXPECT_EQ(p->GetMarkAt(3).edited_by, "Bo");
    EXPECT_EQ(p->break_at, 4);
}

TEST(InsertImage, ASelectionTakesThePictureAtItsStartAndKeepsItsText)
{
    ImageScript s;
    s.AddPicture("dog.png", 20, 20);
    Paragraph* p = s.Action();
    s->edit.selection = ScriptRange(ScriptPosition(p, 1), ScriptPosition(p, 5));
    s->edit.caret = ScriptPosition(p, 5);
    ASSERT_TRUE(s.script_editor.DoInsertImage("dog.png"));
    EXPECT_EQ(RunTexts(p), (std::vector<std::string>{"a", "[dog.png]", "bcdef"}));
    EXPECT_FALSE(s->edit.selection.IsValid()) << "the selection is emptied";
}

TEST(InsertImage, APictureIsScaledDownToFitTheColumnAndThePageButNeverUp)
{
    ImageScript s;
    const int column = s.Column();
    const double pixel = s.PixelsPerPicturePixel();
    const int text_height = s->page_height - s->margin_top - s->margin_bottom;
    // One and a half columns wide; twice the text height high.
    const int wide = static_cast<int>(std::ceil(column * 1.5 / pixel));
    const int tall = static_cast<int>(std::ceil(2.0 * text_height / 254.0 * 150.0));
    s.AddPicture("wide.png", wide, 10);
    s.AddPicture("tall.png", 10, tall);
    s.AddPicture("small.png", 10, 10);

    struct Case {
        const char* name;
        int lowest;
        int highest;
    };
    const Case cases[] = {{"wide.png", 660, 667}, {"tall.png", 495, 500}, {"small.png", 1000, 1000},
                          {"missing.png", 1, 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s->edit.caret = ScriptPosition(s.Action(), 0);
        ASSERT_TRUE(s.script_editor.DoInsertImage(c.name));
        const int scale = s.Action()->GetLeaf(0)->scale;
        EXPECT_GE(scale, c.lowest);
        EXPECT_LE(scale, c.highest);
        s.script_editor.Processor().Undo();
    }
    // The scaled picture fits the column.
    ASSERT_TRUE(s.script_editor.DoInsertImage("wide.png"));
    EXPECT_LE(wide * pixel * s.Action()->GetLeaf(0)->scale / 1000.0, column);
}

TEST(InsertImage, NamesThatAreNoPlainFileNamesAreRefused)
{
    ImageScript s;
    s->edit.caret = ScriptPosition(s.Action(), 0);
    for (const char* name : {"", "../dog.png", "/tmp/dog.png", "pets/dog.png", "..", "c:dog.png"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(s.script_editor.DoInsertImage(name));
    }
    EXPECT_FALSE(s.script_editor.CanUndo());
    EXPECT_EQ(RunTexts(s.Action()), (std::vector<std::string>{"abcdef"}));
}

TEST(ImageScale, ChangesTheScaleAndUndoPutsTheStoredValueBackExactly)
{
    ImageScript s;
    s.AddPicture("dog.png", 20, 20);
    Paragraph* p = s.Action();
    s->edit.caret = ScriptPosition(p, 3);
    ASSERT_TRUE(s.script_editor.DoInsertImage("dog.png"));
    // 1001 thousandths do not survive a trip through a double of the scale.
    p->GetLeaf(1)->scale = 1001;
    s->edit.caret = ScriptPosition(p, 3);
    ExpectExactUndoRedo(*s.script, [&] { return s.script_editor.DoImageScale(ScriptPosition(p, 3), 0.5); });
    EXPECT_EQ(p->GetLeaf(1)->scale, 500);
    EXPECT_EQ(s->edit.caret, ScriptPosition(p, 3));
    s.script_editor.Processor().Undo();
    EXPECT_EQ(p->GetLeaf(1)->scale, 1001);
}

TEST(ImageScale, EveryTenthOfAPercentChosenReachesTheRunExactly)
{
    ImageScript s;
    s.AddPicture("dog.png", 20, 20);
    Paragraph* p = s.Action();
    s->edit.caret = ScriptPosition(p, 3);
    ASSERT_TRUE(s.script_editor.DoInsertImage("dog.png"));
    // 10.1%, 11.2% and 13.7% read as fractions lie a hair below themselves.
    for (int thousandths : {101, 112, 137, 1119, 2000, 100}) {
        ASSERT_TRUE(s.script_editor.DoImageScale(ScriptPosition(p, 3), (thousandths / 10.0) / 100.0));
        EXPECT_EQ(p->GetLeaf(1)->scale, thousandths);
    }
}

TEST(ImageScale, ARunThatIsNoImageKeepsItsTextYetTheViewIsRefreshed)
{
    ImageScript s;
    Paragraph* p = s.Action();
    s->edit.caret = ScriptPosition(p, 2);
    const wxString before = DocumentXml(*s.script);
    ASSERT_TRUE(s.script_editor.DoImageScale(ScriptPosition(p, 2), 2.0));
    EXPECT_EQ(s.changes.Count(ScriptChange::Kind::Text), 1);
    EXPECT_TRUE(s.script_editor.Processor().Undo());
    EXPECT_EQ(s.changes.Count(ScriptChange::Kind::Text), 2);
    EXPECT_EQ(DocumentXml(*s.script), before);

    for (double bad : {0.0, -1.0, std::nan(""), 1.0e12}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(s.script_editor.DoImageScale(ScriptPosition(p, 2), bad));
    }
}
