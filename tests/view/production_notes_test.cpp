// Bookmarks, notes, synopses, links and images from the view: which model
// command each entry makes, which guards refuse, and that the editors'
// placeholder icons never outlive them.
#include "view/imagedialog.h"
#include "view/linkdialog.h"
#include "view/stickynote.h"
#include "view/synopsisdialog.h"
#include "foundation/colours.h"
#include "harness/modal_answers.h"
#include "harness/modal_simulation.h"
#include "harness/wx_test_environment.h"
#include "model/textleaf.h"
#include "view_fixture.h"

#include <wx/app.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

namespace {

// Lets the toolkit deliver what is pending (mapping, focus, key events).
// Answers the next text prompt with the text and OK.
void AnswerPrompt(ScopedModalAnswers& answers, const wxString& text)
{
    answers.AnswerNextDialog([text](wxDialog& dialog) {
        dynamic_cast<wxTextEntryDialog&>(dialog).SetValue(text);
        return wxID_OK;
    });
}

struct BookmarkNameCase {
    const char* name;          // UTF-8
    const char* message;       // the refusal; null when accepted
    const char* caption;
};

TEST(ViewBookmarks, EditBookmarkAcceptsLettersAndDigitsAndRefusesUrlsPunctuationAndDuplicates)
{
    const BookmarkNameCase cases[] = {
        {"Act2", nullptr, nullptr},
        {"Caf\xC3\xA9" "3", nullptr, nullptr},
        {"taken", nullptr, nullptr},  // names differ by case
        {"two words", "Bookmark names may not contain punctuation.", "Bookmark Name"},
        {"a-b", "Bookmark names may not contain punctuation.", "Bookmark Name"},
        {"end.", "Bookmark names may not contain punctuation.", "Bookmark Name"},
        {"http://x", "Bookmark names may not contain URLs.", "Bookmark Name"},
        {"mailto:me", "Bookmark names may not contain URLs.", "Bookmark Name"},
        {"Taken", "That bookmark name is already in use.", "Duplicate Bookmark"},
    };
    for (const BookmarkNameCase& c : cases) {
        const wxString name = wxString::FromUTF8(c.name);
        SCOPED_TRACE(c.name);
        ViewFixture f(SmallScript());
        f.Nth(6)->SetBookmark("Taken");
        PlaceCaret(f, 2, 1);
        ScopedModalAnswers answers;
        AnswerPrompt(answers, name);
        if (c.message != nullptr) {
            answers.AnswerNextMessage(wxID_OK);
            // The prompt comes back with the refused name; Cancel ends it.
            answers.AnswerNextDialog([name](wxDialog& dialog) {
                EXPECT_EQ(dynamic_cast<wxTextEntryDialog&>(dialog).GetValue(), name);
                return wxID_CANCEL;
            });
        }
        f.view->EditBookmark();
        if (c.message == nullptr) {
            EXPECT_EQ(f.Nth(2)->Extras().bookmark, name);
            EXPECT_TRUE(f.script().IsModified());
        } else {
            EXPECT_EQ(f.Nth(2)->Extras().bookmark, "");
            ASSERT_EQ(answers.Messages().size(), 1u);
            EXPECT_EQ(answers.Messages()[0].message, c.message);
            EXPECT_EQ(answers.Messages()[0].caption, c.caption);
        }
    }
}

TEST(ViewBookmarks, ThePromptShowsTheIconAndCancelOrTheSameNameChangesNothing)
{
    ViewFixture f(SmallScript());
    f.Nth(4)->SetBookmark("Jonah");
    PlaceCaret(f, 2, 0);
    {
        ScopedModalAnswers answers;
        answers.AnswerNextDialog([&](wxDialog&) {
            EXPECT_EQ(f.Nth(2)->Extras().bookmark, " ");
            EXPECT_TRUE(f.view->HasAnnotationPlaceholder());
            return wxID_CANCEL;
        });
        f.view->EditBookmark();
    }
    EXPECT_EQ(f.Nth(2)->Extras().bookmark, "");
    EXPECT_FALSE(f.view->HasAnnotationPlaceholder());
    PlaceCaret(f, 4, 0);
    {
        ScopedModalAnswers answers;
        AnswerPrompt(answers, "Jonah");
        f.view->EditBookmark();
    }
    EXPECT_FALSE(f.script().IsModified());
    // Clearing the name removes the bookmark.
    {
        ScopedModalAnswers answers;
        AnswerPrompt(answers, "");
        f.view->EditBookmark();
    }
    EXPECT_EQ(f.Nth(4)->Extras().bookmark, "");
    // Deleting needs a bookmark; a paragraph without one is left alone.
    f.Nth(4)->SetBookmark("Again");
    f.view->DeleteBookmark();
    EXPECT_EQ(f.Nth(4)->Extras().bookmark, "");
}

TEST(ViewNotes, ANewNoteIsCreatedEvenEmptyAndAnUnchangedNoteSubmitsNothing)
{
    ViewFixture f(SmallScript());
    PlaceCaret(f, 1, 4);
    {
        ScopedModalAnswers answers;
        answers.AnswerNextDialog([&](wxDialog&) {
            EXPECT_TRUE(f.Nth(1)->has_note);  // the icon shows meanwhile
            return wxID_OK;
        });
        f.view->EditNote();
    }
    EXPECT_TRUE(f.Nth(1)->has_note);
    EXPECT_EQ(f.Nth(1)->Extras().note, "");
    f.script().SetModified(false);
    {
        ScopedModalAnswers answers;
        answers.AnswerNextDialog([](wxDialog&) { return wxID_OK; });
        f.view->EditNote();
    }
    EXPECT_FALSE(f.script().IsModified());
    {
        ScopedModalAnswers answers;
        answers.AnswerNextDialog([](wxDialog& dialog) {
            dynamic_cast<StickyNote&>(dialog).SetText(wxString::FromUTF8("Check\r\nthe kettle\xC2\x85"));
            return wxID_OK;
        });
        f.view->EditNote();
    }
    EXPECT_EQ(f.Nth(1)->Extras().note, "Check\nthe kettle");
    f.view->DeleteNote();
    EXPECT_FALSE(f.Nth(1)->has_note);
}

// The note window has no button to see, only a hidden Cancel for Escape,
// and its pale yellow text field fills the window at any size.
TEST(ViewNotes, TheNoteWindowIsAllTextAndKeepsItsFieldFillingItWhenResized)
{
    ViewFixture f(SmallScript());
    f.Nth(1)->has_note = true;
    f.Nth(1)->SetNote("Kettle");
    StickyNote note(f.view, &f.script(), f.Nth(1));
    EXPECT_EQ(note.GetTitle(), "Note");
    EXPECT_EQ(note.GetName(), "Note");
    EXPECT_EQ(note.GetText(), "Kettle");
    wxWindow* cancel = note.FindWindow(wxID_CANCEL);
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->GetSize(), wxSize(0, 0));
    EXPECT_EQ(note.FindWindow(wxID_OK), nullptr);
    wxWindow* text = note.FindWindow(StickyNote::ID_NOTE_TEXT);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetBackgroundColour(), wxColour(0xFF, 0xFF, 0xC0));
    note.Show();
    SettleEvents(20);
    note.SetClientSize(wxSize(300, 220));
    SettleEvents(20);
    EXPECT_EQ(text->GetSize(), note.GetClientSize());
    EXPECT_EQ(text->GetPosition(), wxPoint(0, 0));
    note.Hide();
}

TEST(ViewNotes, PlaceholderShownWhileANoteOrSynopsisIsEditedNeverReachesAnAutosave)
{
    ViewFixture f(SmallScript());
    PlaceCaret(f, 3, 0);
    ScopedModalAnswers answers;
    // The autosave timer fires while each editor is open.
    answers.AnswerNextDialog([&](wxDialog&) {
        f.view->GetAutosaveTimer().Notify();
        EXPECT_TRUE(f.document.autosaves.empty());
        EXPECT_TRUE(f.view->GetAutosaveTimer().IsRunning());
        return wxID_CANCEL;
    });
    f.view->EditSynopsis(wxDefaultCoord, wxDefaultCoord, wxString());
    EXPECT_FALSE(f.Nth(3)->has_synopsis);
    answers.AnswerNextDialog([&](wxDialog&) {
        f.view->GetAutosaveTimer().Notify();
        EXPECT_TRUE(f.document.autosaves.empty());
        return wxID_OK;
    });
    f.view->EditNote();
    // Once the editors are closed the next tick saves.
    f.view->GetAutosaveTimer().Notify();
    EXPECT_EQ(f.document.autosaves.size(), 1u);
    f.view->GetAutosaveTimer().Stop();
}

TEST(ViewSynopses, CancelRestoresTheFormerColourAndOkMakesTheChosenColourTheNextDefault)
{
    const wxColour saved_default = GetPrefs().GetColour("Colors/Create synopsis");
    ViewFixture f(SmallScript());
    const wxColour former = f.Nth(0)->Extras().synopsis_color;
    PlaceCaret(f, 0, 0);
    {
        ScopedModalAnswers answers;
        answers.AnswerNextDialog([](wxDialog& dialog) {
            dynamic_cast<SynopsisDialog&>(dialog).ChooseColour(2);
            return wxID_CANCEL;
        });
        f.view->EditSynopsis(wxDefaultCoord, wxDefaultCoord, "Card");
    }
    EXPECT_FALSE(f.Nth(0)->has_synopsis);
    EXPECT_EQ(f.Nth(0)->Extras().synopsis_color, former);
    {
        ScopedModalAnswers answers;
        answers.AnswerNextDialog([](wxDialog& dialog) {
            EXPECT_EQ(dialog.GetTitle(), "Card");
            EXPECT_EQ(dialog.GetName(), "Synopsis dialog");
            EXPECT_EQ(dialog.FindWindow(wxID_OK)->GetName(), "OK button");
            EXPECT_EQ(dialog.FindWindow(wxID_CANCEL)->GetName(), "Cancel button");
            EXPECT_EQ(dialog.FindWindow(SynopsisDialog::ID_SYNOPSIS_TEXT)->GetName(), "Synopsis text");
            auto& synopsis = dynamic_cast<SynopsisDialog&>(dialog);
            // The field is tinted with the label's colour, and follows a choice.
            EXPECT_EQ(synopsis.GetTextTint(),
                      BlendColours(GetPrefs().GetColour("Colors/Create synopsis"), *wxWHITE, 0.25));
            synopsis.SetText("They argue.");
            synopsis.ChooseColour(2);
            EXPECT_EQ(synopsis.GetTextTint(), BlendColours(GetSynopsisColour(2), *wxWHITE, 0.25));
            return wxID_OK;
        });
        f.view->EditSynopsis(wxDefaultCoord, wxDefaultCoord, "Card");
    }
    EXPECT_TRUE(f.Nth(0)->has_synopsis);
    EXPECT_EQ(f.Nth(0)->Extras().synopsis, "They argue.");
    EXPECT_EQ(f.Nth(0)->Extras().synopsis_color, GetSynopsisColour(2));
    EXPECT_EQ(GetPrefs().GetColour("Colors/Create synopsis"), GetSynopsisColour(2));

    // A label colours it without a dialog; without a synopsis nothing.
    f.view->SynopsisColor(7);
    EXPECT_EQ(f.Nth(0)->Extras().synopsis_color, GetSynopsisColour(7));
    PlaceCaret(f, 1, 0);
    f.view->SynopsisColor(8);  // no dialog: the paragraph has no synopsis
    f.view->DeleteSynopsis();
    PlaceCaret(f, 0, 0);
    f.view->DeleteSynopsis();
    EXPECT_FALSE(f.Nth(0)->has_synopsis);
    GetPrefs().SetColour("Colors/Create synopsis", saved_default);
}

TEST(ViewLinks, EditAndRemoveLinkWithOnlyACaretActOnTheWholeRun)
{
    ViewFixture f(SmallScript());
    Paragraph* p = f.Nth(1);
    ScriptStyle plain = p->GetLeaf(0)->format;
    ScriptStyle linked = plain;
    linked.link = "Old";
    linked.set_mask |= kStyleLink;
    TextLeaves leaves;
    leaves.Add(TextLeaf("Rain ", plain));
    leaves.Add(TextLeaf("hammers", linked));
    leaves.Add(TextLeaf(" the window.", plain));
    p->SetLeaves(leaves);
    f.Nth(7)->SetBookmark("Ending");
    PlaceCaret(f, 1, 8);
    {
        ScopedModalAnswers answers;
        answers.AnswerNextDialog([](wxDialog& shown) {
            auto& dialog = dynamic_cast<LinkDialog&>(shown);
            // "Old" names no bookmark any more: the only one is chosen.
            EXPECT_TRUE(dialog.GetBookmarkRadio()->GetValue());
            EXPECT_EQ(dialog.GetBookmarkChoice()->GetSelection(), 0);
            return RunWithSimulator(dialog, {[&] { PressButton(dialog, wxID_OK); }});
        });
        f.view->EditLink();
    }
    EXPECT_EQ(p->GetLeafAt(5)->format->link.str(), "Ending");
    EXPECT_EQ(p->GetLeafAt(11)->format->link.str(), "Ending");
    EXPECT_EQ(p->GetLeafAt(0)->format->link.str(), "");
    EXPECT_EQ(p->GetLeafAt(13)->format->link.str(), "");

    PlaceCaret(f, 1, 9);
    f.view->RemoveLink();
    for (int at : {5, 9, 11})
        EXPECT_FALSE(p->GetLeafAt(at)->format->IsSet(kStyleLink)) << at;
}

TEST(ViewImages, TheImageRangeIsTheImageAtOrJustBeforeTheCaretOrAOneCharacterSelection)
{
    ViewFixture f(SmallScript());
    Paragraph* p = f.Nth(1);
    ScriptStyle text = p->GetLeaf(0)->format;
    ScriptStyle image = text;
    image.set_mask |= kStyleImage;
    TextLeaves leaves;
    leaves.Add(TextLeaf("ab", text));
    TextLeaf* picture = leaves.Add(TextLeaf(" ", image));
    picture->image_name = "0123456789abcdef";
    leaves.Add(TextLeaf("cd", text));
    p->SetLeaves(leaves);
    struct Case {
        int caret;        // -1: none
        int sel_from;     // -1: no selection
        int sel_to;
        int expected;     // -1: invalid range
    };
    const Case cases[] = {
        {2, -1, -1, 2}, {3, -1, -1, 2}, {1, -1, -1, -1}, {4, -1, -1, -1},
        {-1, 2, 3, 2}, {-1, 1, 3, -1}, {-1, 0, 1, -1}, {3, 3, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.caret << " " << c.sel_from << "-" << c.sel_to);
        f.view->SetCaretPosition(c.caret < 0 ? ScriptPosition() : ScriptPosition(p, c.caret));
        f.view->SetSelectionRange(c.sel_from < 0 ? ScriptRange()
                                                 : ScriptRange(ScriptPosition(p, c.sel_from),
                                                               ScriptPosition(p, c.sel_to)));
        const ScriptRange range = f.view->GetImageRange();
        if (c.expected < 0) {
            EXPECT_FALSE(range.IsValid());
            EXPECT_EQ(f.view->GetImageRunAtCaret(), nullptr);
        } else {
            EXPECT_EQ(range.start, ScriptPosition(p, c.expected));
            EXPECT_EQ(f.view->GetImageRunAtCaret(), p->GetLeaf(1));
        }
    }
    // Image Size on the image just before the caret scales that run.
    PlaceCaret(f, 1, 3);
    ScopedModalAnswers answers;
    answers.AnswerNextDialog([](wxDialog& dialog) {
        dynamic_cast<ImageDialog&>(dialog).GetSizeField()->SetValue("50");
        return wxID_OK;
    });
    f.view->ImageSize();
    EXPECT_EQ(p->GetLeaf(1)->scale, 500);
}

TEST(ViewImages, InsertingAFileThatIsNoImageSaysSoAndChangesNothing)
{
    ViewFixture f(SmallScript());
    const wxString path = wxFileName::CreateTempFileName("orvane-notimage");
    wxFFile(path, "w").Write("not a picture");
    PlaceCaret(f, 1, 0);
    const wxString before = f.Nth(1)->GetText();
    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxID_OK);
    f.view->InsertImageFile(path);
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].message, wxString::Format("Unable to add image '%s'.", path));
    EXPECT_EQ(answers.Messages()[0].caption, "Insert Image");
    EXPECT_EQ(f.Nth(1)->GetText(), before);
    wxRemoveFile(path);
}

// The bookmark prompt on the real view, typed into with the desktop's own
// key events.
TEST(ViewBookmarksWindow, ANameTypedIntoTheRealPromptBecomesTheParagraphsBookmark)
{
    ViewFixture f(SmallScript());
    PlaceCaret(f, 3, 2);
    ScopedModalAnswers answers;
    answers.AnswerNextDialog([](wxDialog& dialog) {
        dialog.Show();
        dynamic_cast<wxTextEntryDialog&>(dialog).SetValue("");
        wxTextCtrl* field = nullptr;
        for (wxWindow* child : dialog.GetChildren()) {
            if (field == nullptr)
                field = dynamic_cast<wxTextCtrl*>(child);
        }
        dialog.Raise();
        SettleEvents(20);
        // A click puts the desktop's keyboard focus into the field.
        wxUIActionSimulator sim;
        const wxRect rect = field->GetScreenRect();
        sim.MouseMove(rect.x + rect.width / 2, rect.y + rect.height / 2);
        SettleEvents(20);
        sim.MouseClick();
        SettleEvents(20);
        sim.Text("Scene7");
        SettleEvents(20);
        // What the OK button does before the dialog ends.
        dialog.TransferDataFromWindow();
        dialog.Hide();
        return wxID_OK;
    });
    f.view->EditBookmark();
    EXPECT_EQ(f.Nth(3)->Extras().bookmark, "Scene7");
    EXPECT_TRUE(f.script().IsModified());
}

}  // namespace
