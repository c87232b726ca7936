// The lists dialog on the real main window: run through its menu commands,
// its panel driven through the dialog's buttons and once through the input
// simulator; the screenplay's lists checked after OK, Cancel and an import.
#include "app/commandids.h"
#include "app/viewdialogset.h"
#include "foundation/globalhook.h"
#include "harness/modal_answers.h"
#include "harness/modal_simulation.h"
#include "harness/string_arrays.h"
#include "model/scriptchange.h"
#include "navigation/characterpanel.h"
#include "navigation/listdialog.h"
#include "navigation/menu_labels.h"
#include "navigation/otherpanel.h"
#include "navigation/search_fixture.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choicdlg.h>
#include <wx/choice.h>
#include <wx/file.h>
#include <wx/filedlg.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/uiaction.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <functional>
#include <vector>

namespace {

const std::vector<FixtureParagraph> kDialogScript = {{Element::SceneHeading, "INT. SHOP - DAY"},
                                               {Element::Character, "BOB"},
                                               {Element::Dialogue, "Hello."}};

CharacterData Record(const wxString& name, const wxString& gender, bool retain)
{
    CharacterData record;
    record.name = name;
    record.gender = gender;
    record.retain = retain;
    return record;
}

class ListDialogTest : public SearchFrameTest {
protected:
    void SetUp() override
    {
        SearchFrameTest::SetUp();
        previous_dialogs = GlobalHook<ViewDialogs>::Set(&dialogs);
    }
    void TearDown() override
    {
        SearchFrameTest::TearDown();
        GlobalHook<ViewDialogs>::Set(previous_dialogs);
    }
    void OpenWithLists()
    {
        Open(kDialogScript);
        Script().characters = Strings({"Bob"});
        Script().character_data = {Record("Bob", "M", false)};
        Script().locations = Strings({"Shop", "Street"});
        Script().SetModified(false);
    }

    // Runs the dialog of the list command; body acts inside its real modal
    // loop and ends it.
    int RunDialog(int command, const std::function<void(ListDialog&)>& body)
    {
        int result = 0;
        answers.AnswerNextDialog([&](wxDialog& dialog) {
            auto& lists = static_cast<ListDialog&>(dialog);
            result = RunWithSimulator(dialog, {[&] { body(lists); }});
            return result;
        });
        Send(command);
        return result;
    }
    static void Press(ListDialog& dialog, int id)
    {
        wxCommandEvent press(wxEVT_BUTTON, id);
        wxWindow* button = dialog.FindWindow(id);
        press.SetEventObject(button);
        button->ProcessWindowEvent(press);
    }
    static void SelectRow(ListDialog& dialog, int row)
    {
        dialog.GetPanel()->GetList()->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        wxListEvent selected(wxEVT_LIST_ITEM_SELECTED, ListPanel::ID_LIST);
        selected.m_itemIndex = row;
        dialog.GetPanel()->GetList()->GetEventHandler()->ProcessEvent(selected);
    }
    // The next entry dialog is answered with the value (and, for the
    // character dialog, the Retain box).
    void AnswerEntry(const wxString& value, bool retain = true)
    {
        answers.AnswerNextDialog([value, retain](wxDialog& dialog) {
            auto& entry = static_cast<ListItemEditDialog&>(dialog);
            entry.GetField()->SetValue(value);
            if (auto* character = dynamic_cast<CharacterItemEditDialog*>(&dialog))
                character->GetCheckBox(CharacterItemEditDialog::ID_RETAIN)->SetValue(retain);
            return wxID_OK;
        });
    }
    wxArrayString Rows(ListDialog& dialog)
    {
        wxArrayString rows;
        wxListCtrl* list = dialog.GetPanel()->GetList();
        for (int n = 0; n < list->GetItemCount(); ++n)
            rows.Add(list->GetItemText(n));
        return rows;
    }

    // The import's three questions: the lists (0 characters, 1 locations,
    // 2 other; all three when none are given), Append (wxID_YES) or Replace
    // (wxID_NO), and the file.
    void AnswerImport(const std::vector<int>& lists, int append_or_replace, const wxString& path)
    {
        answers.AnswerNextDialog([lists](wxDialog& chooser) {
            if (!lists.empty()) {
                wxArrayInt chosen;
                for (int list : lists)
                    chosen.Add(list);
                static_cast<wxMultiChoiceDialog&>(chooser).SetSelections(chosen);
            }
            chooser.TransferDataFromWindow();  // as OK does
            return wxID_OK;
        });
        answers.AnswerNextDialog([append_or_replace](wxDialog&) { return append_or_replace; });
        answers.AnswerNextDialog([path](wxDialog& dialog) {
            auto& files = static_cast<wxFileDialog&>(dialog);
            TakeChooserPath(files, path);
            return wxID_OK;
        });
    }

    AppViewDialogs dialogs;
    ViewDialogs* previous_dialogs = nullptr;
    ScopedModalAnswers answers;
};

// The list pages and the navigator follow the lists as the dialog leaves
// them, after OK and after Cancel alike.
TEST_F(ListDialogTest, ClosingTheDialogAnnouncesTheListsThenTheScenes)
{
    OpenWithLists();
    for (int button : {wxID_OK, wxID_CANCEL}) {
        std::vector<ScriptChange::Kind> heard;
        const Subscription listening = Script().changes.Subscribe([&heard](const ScriptChange& change) {
            if (change.kind == ScriptChange::Kind::Lists || change.kind == ScriptChange::Kind::Structure)
                heard.push_back(change.kind);
        });
        RunDialog(ID_LIST_DIALOG_FIRST, [button](ListDialog& d) { Press(d, button); });
        EXPECT_EQ(heard, (std::vector<ScriptChange::Kind>{ScriptChange::Kind::Lists, ScriptChange::Kind::Structure}))
            << (button == wxID_OK ? "OK" : "Cancel");
    }
}

TEST_F(ListDialogTest, OkKeepsTheChangesAndMarksTheDocumentModifiedEvenWithoutAny)
{
    OpenWithLists();
    EXPECT_EQ(RunDialog(ID_LIST_DIALOG_FIRST + 1, [](ListDialog& d) { Press(d, wxID_OK); }), wxID_OK);
    EXPECT_TRUE(Script().IsModified());

    EXPECT_EQ(RunDialog(ID_LIST_DIALOG_FIRST + 1,
                        [&](ListDialog& d) {
                            AnswerEntry("Garage");
                            Press(d, ListPanel::ID_ADD);
                            EXPECT_EQ(Rows(d), Strings({"SHOP", "STREET", "GARAGE"}));
                            Press(d, wxID_OK);
                        }),
              wxID_OK);
    EXPECT_EQ(Script().locations, Strings({"Shop", "Street", "Garage"}));
}

TEST_F(ListDialogTest, CancelPutsEveryListBack)
{
    OpenWithLists();
    RunDialog(ID_LIST_DIALOG_FIRST, [&](ListDialog& d) {
        AnswerEntry("Ann");
        Press(d, ListPanel::ID_ADD);
        SelectRow(d, 0);
        Press(d, ListPanel::ID_DELETE);
        EXPECT_EQ(Script().characters, Strings({"Ann"}));
        Press(d, wxID_CANCEL);
    });
    EXPECT_EQ(Script().characters, Strings({"Bob"}));
    ASSERT_EQ(Script().character_data.size(), 1u);
    EXPECT_EQ(Script().character_data[0].gender, "M");
}

// An add or edit of the locations Shop, Street and what comes of it.
struct EntryCase {
    const char* name;
    int row;  // -1: add
    const char* value;
    const char* message;  // empty: accepted
    const char* result;   // the list afterwards, joined by "|"
};

TEST_F(ListDialogTest, EntriesAreCheckedForEmptinessAndDuplicates)
{
    const EntryCase cases[] = {
        {"add another case of an entry", -1, "shop", "Item already exists.", "Shop|Street"},
        {"add empty", -1, "", "Entry cannot be empty.", "Shop|Street"},
        {"add new", -1, "Garage", "", "Shop|Street|Garage"},
        {"edit to other case of itself", 0, "SHOP", "", "SHOP|Street"},
        {"edit to another entry", 1, "Shop", "Item already exists.", "Shop|Street"},
        {"edit to another entry in another case", 1, "SHOP", "", "Shop|SHOP"},
        {"edit to blanks around", 1, " Street", "", "Shop| Street"},
    };
    OpenWithLists();
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        Script().locations = Strings({"Shop", "Street"});
        RunDialog(ID_LIST_DIALOG_FIRST + 1, [&](ListDialog& d) {
            if (c.row >= 0)
                SelectRow(d, c.row);
            AnswerEntry(c.value);
            if (*c.message != '\0')
                answers.AnswerNextMessage(wxOK);
            Press(d, c.row >= 0 ? ListPanel::ID_EDIT : ListPanel::ID_ADD);
            Press(d, wxID_OK);
        });
        EXPECT_EQ(wxJoin(Script().locations, '|'), c.result);
        if (*c.message != '\0') {
            ASSERT_FALSE(answers.Messages().empty());
            EXPECT_EQ(answers.Messages().back().message, c.message);
        }
    }
}

TEST_F(ListDialogTest, CharacterRecordsFollowTheirNamesAndRetainedRowsCarryABullet)
{
    OpenWithLists();
    RunDialog(ID_LIST_DIALOG_FIRST, [&](ListDialog& d) {
        AnswerEntry("Ann", true);
        Press(d, ListPanel::ID_ADD);
        AnswerEntry("Al", false);
        Press(d, ListPanel::ID_ADD);
        EXPECT_EQ(Rows(d), Strings({"BOB", wxString(wxUniChar(0x2022)) + "ANN", "AL"}));
        Press(d, ListPanel::ID_SORT);
        EXPECT_EQ(Rows(d), Strings({"AL", wxString(wxUniChar(0x2022)) + "ANN", "BOB"}));
        EXPECT_EQ(d.GetPanel()->GetList()->GetSelectedItemCount(), 0);
        EXPECT_FALSE(d.GetDialogButton(0)->IsEnabled());  // Edit without a row
        // Deleting a retained row asks; Cancel keeps it.
        SelectRow(d, 1);
        EXPECT_TRUE(d.GetDialogButton(0)->IsEnabled());
        answers.AnswerNextMessage(wxCANCEL);
        Press(d, ListPanel::ID_DELETE);
        EXPECT_EQ(answers.Messages().back().message, "Delete the item 'ANN'?");
        Press(d, wxID_OK);
    });
    EXPECT_EQ(Script().characters, Strings({"Al", "Ann", "Bob"}));
    ASSERT_EQ(Script().character_data.size(), 3u);
    EXPECT_EQ(Script().character_data[1].name, "Ann");
    EXPECT_TRUE(Script().character_data[1].retain);
    EXPECT_EQ(Script().character_data[2].gender, "M");
}

TEST_F(ListDialogTest, TheContextMenuOffersTheRowItemsOnlyForASelectedRow)
{
    OpenWithLists();
    const auto labels = MenuLabels;
    RunDialog(ID_LIST_DIALOG_FIRST + 1, [&](ListDialog& d) {
        EXPECT_EQ(labels(*d.GetPanel()->BuildContextMenu()), "Add...|-|Rebuild...");
        SelectRow(d, 0);
        EXPECT_EQ(labels(*d.GetPanel()->BuildContextMenu()), "Edit...|Add...|-|Remove|-|Find Next...|-|Rebuild...");
        Press(d, wxID_OK);
    });
}

TEST_F(ListDialogTest, TheGenderBoxesActAsAGroupThatChecksRetain)
{
    OpenWithLists();
    CharacterItemEditDialog dialog(frame, "prompt", "title", "Bob", Record("Bob", "T", false));
    EXPECT_TRUE(dialog.GetCheckBox(CharacterItemEditDialog::ID_OTHER)->GetValue());
    auto click = [&](int id, bool value) {
        dialog.GetCheckBox(id)->SetValue(value);
        wxCommandEvent event(wxEVT_CHECKBOX, id);
        dialog.ProcessWindowEvent(event);
    };
    click(CharacterItemEditDialog::ID_MALE, true);
    EXPECT_EQ(dialog.GetGender(), "M");
    EXPECT_TRUE(dialog.IsRetained());
    click(CharacterItemEditDialog::ID_MALE, false);
    EXPECT_EQ(dialog.GetGender(), "");
    EXPECT_TRUE(dialog.IsRetained());
}

TEST_F(ListDialogTest, TheOtherListsFifthButtonFollowsTheChoiceOfList)
{
    OpenWithLists();
    RunDialog(ID_LIST_DIALOG_LAST, [&](ListDialog& d) {
        wxChoice* chooser = d.GetPanel()->GetChooser();
        EXPECT_EQ(chooser->GetSelection(), kOtherListSceneIntros);
        EXPECT_FALSE(d.GetDialogButton(4)->IsShown());
        for (int choice : {1, 3, 1}) {
            chooser->SetSelection(choice);
            wxCommandEvent chosen(wxEVT_CHOICE, OtherPanel::ID_CHOOSER);
            chosen.SetInt(choice);
            chooser->ProcessWindowEvent(chosen);
            EXPECT_EQ(d.GetDialogButton(4)->IsShown(), choice == 1) << choice;
            EXPECT_FALSE(d.GetPanel()->GetButton(4)->IsShown());
        }
        EXPECT_EQ(d.GetPanel()->GetList()->GetItemCount(), static_cast<int>(Script().scene_times.GetCount()));
        EXPECT_EQ(d.GetDialogButton(0)->GetLabel(), "&Edit...");
        EXPECT_EQ(d.GetDialogButton(1)->GetLabel(), "+");
        Press(d, wxID_OK);
    });
    EXPECT_EQ(Script().other_list, kOtherListSceneTimes);
}

// A small document written by hand, as another writer's file holds its
// lists.
const char kImportedDocument[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<document type=\"Open Screenplay Format document\" version=\"42\">"
    "<paragraphs><para><text>Rain.</text></para></paragraphs>"
    "<lists><characters><character name=\"Ann\" gender=\"F\" retain=\"true\"/>"
    "<character name=\"Bob\" gender=\"\"/></characters>"
    "<locations><location name=\"Harbour\"/></locations></lists>"
    "</document>";

bool WriteImportedDocument(const wxString& path)
{
    wxFFileOutputStream file(path);
    wxZipOutputStream zip(file);
    if (!zip.PutNextEntry("document.xml"))
        return false;
    zip.Write(kImportedDocument, sizeof kImportedDocument - 1);
    return zip.Close() && file.Close();
}

TEST_F(ListDialogTest, ImportAppendsMissingEntriesWithTheirRecordsOrReplacesTheChosenLists)
{
    OpenWithLists();
    Document source_document(frame, "source");
    Screenplay& source = *source_document.GetScreenplay();
    source.characters = Strings({"Bob", "Ann", "BOB"});
    source.character_data = {Record("Bob", "F", true), Record("Ann", "F", true), Record("BOB", "", false)};
    source.locations = Strings({"Harbour"});
    RunDialog(ID_LIST_DIALOG_FIRST, [&](ListDialog& d) {
        d.ImportLists(source, {0}, false);
        EXPECT_EQ(Script().characters, Strings({"Bob", "Ann", "BOB"}));
        ASSERT_EQ(Script().character_data.size(), 3u);
        EXPECT_EQ(Script().character_data[0].gender, "M");  // Bob keeps his own
        EXPECT_EQ(Script().character_data[1].gender, "F");
        EXPECT_EQ(Script().locations, Strings({"Shop", "Street"}));
        d.ImportLists(source, {1}, true);
        EXPECT_EQ(Script().locations, Strings({"Harbour"}));
        EXPECT_EQ(Script().characters.GetCount(), 3u);
        Press(d, wxID_OK);
    });
}

TEST_F(ListDialogTest, ImportOpensTheChosenFileMergesItsListsAndClosesItAgain)
{
    OpenWithLists();
    const wxString path = folder + "/other.orvane";
    ASSERT_TRUE(WriteImportedDocument(path));
    const size_t tabs = frame->Panes().GetNotebook()->GetPageCount();
    RunDialog(ID_LIST_DIALOG_FIRST, [&](ListDialog& d) {
        AnswerImport({0}, wxID_YES, path);
        Press(d, ListDialog::ID_IMPORT);
        EXPECT_EQ(Rows(d), Strings({"BOB", wxString(wxUniChar(0x2022)) + "ANN"}));
        Press(d, wxID_OK);
    });
    EXPECT_EQ(Script().characters, Strings({"Bob", "Ann"}));
    EXPECT_EQ(Script().locations, Strings({"Shop", "Street"}));
    EXPECT_EQ(frame->Panes().GetNotebook()->GetPageCount(), tabs);
    EXPECT_EQ(&view->GetScreenplay(), &Script());
}

// A file that is no document of the program: the notebook says so, and the
// lists, the tabs and the modified mark stay as they were.
TEST_F(ListDialogTest, ImportOfAFileThatIsNoDocumentSaysSoAndChangesNothing)
{
    struct BadFile {
        const char* name;
        std::function<bool(const wxString&)> write;
    };
    const BadFile files[] = {
        {"empty", [](const wxString& path) { return wxFile().Create(path, true); }},
        {"binary",
         [](const wxString& path) {
             wxFile file;
             const unsigned char bytes[] = {0x00, 0xff, 0x13, 0x37, 'P', 'K', 0x05, 0x06, 0x00, 0x00, 0xfe};
             return file.Create(path, true) && file.Write(bytes, sizeof bytes) == sizeof bytes;
         }},
        {"text in another encoding",
         [](const wxString& path) {
             wxFile file;
             const wxString xml = "<?xml version=\"1.0\" encoding=\"UTF-16\"?><document><lists><characters>"
                                  "<character name=\"Eve\"/></characters></lists></document>";
             return file.Create(path, true) && file.Write(xml, wxMBConvUTF16LE());
         }},
        // A sparse gigabyte: nothing of it is read whole.
        {"huge",
         [](const wxString& path) {
             wxFile file;
             return file.Create(path, true) && file.Seek(wxFileOffset(1) << 30) != wxInvalidOffset &&
                    file.Write("x", 1) == 1;
         }},
    };
    OpenWithLists();
    const size_t tabs = frame->Panes().GetNotebook()->GetPageCount();
    for (const BadFile& bad : files) {
        SCOPED_TRACE(bad.name);
        const wxString path = folder + "/bad.orvane";
        ASSERT_TRUE(bad.write(path));
        const size_t shown = answers.Messages().size();
        RunDialog(ID_LIST_DIALOG_FIRST, [&](ListDialog& d) {
            AnswerImport({}, wxID_NO, path);
            answers.AnswerNextMessage(wxID_OK);
            Press(d, ListDialog::ID_IMPORT);
            EXPECT_EQ(Rows(d), Strings({"BOB"}));
            Press(d, wxID_OK);
        });
        ASSERT_EQ(answers.Messages().size(), shown + 1);
        EXPECT_TRUE(answers.Messages()[shown].message.StartsWith("Unable to open document '" + path + "'."))
            << answers.Messages()[shown].message;
        EXPECT_EQ(Script().characters, Strings({"Bob"}));
        EXPECT_EQ(Script().locations, Strings({"Shop", "Street"}));
        EXPECT_EQ(frame->Panes().GetNotebook()->GetPageCount(), tabs);
        EXPECT_EQ(&view->GetScreenplay(), &Script());
        wxRemoveFile(path);
    }
}

TEST_F(ListDialogTest, DeletingARowWithTheMouseReachesTheLocations)
{
    OpenWithLists();
    int result = 0;
    wxUIActionSimulator sim;
    answers.AnswerNextDialog([&](wxDialog& dialog) {
        auto& d = static_cast<ListDialog&>(dialog);
        wxListCtrl* list = d.GetPanel()->GetList();
        wxRect row;
        auto row_point = [&] {
            list->GetItemRect(1, row);
            return list->ClientToScreen(row.GetPosition() + wxPoint(10, row.height / 2));
        };
        result = RunWithSimulator(dialog, {[&] { sim.MouseMove(row_point()); },
                                           [&] { sim.MouseClick(); },
                                           [&] { sim.MouseMove(ScreenCentre(d.GetDialogButton(2))); },
                                           [&] { sim.MouseClick(); },
                                           [&] { sim.MouseMove(ScreenCentre(dialog.FindWindow(wxID_OK))); },
                                           [&] { sim.MouseClick(); }});
        return result;
    });
    Send(ID_LIST_DIALOG_FIRST + 1);
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(Script().locations, Strings({"Shop"}));
    EXPECT_TRUE(Script().IsModified());
}

}  // namespace
