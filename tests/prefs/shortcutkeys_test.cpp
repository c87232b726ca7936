// The shortcut table: key names, accelerator texts, the default table built
// from a menu bar and ordered by anchors, keys shown in menu labels, and the
// writer's keys surviving a restart.
#include "prefs/shortcutkeys.h"

#include "harness/wx_test_environment.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/menu.h>

namespace {

class ShortcutKeysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GetShortcutKeys().clear();
        GetDefaultShortcutKeys().clear();
    }
    void TearDown() override
    {
        GetShortcutKeys().clear();
        GetDefaultShortcutKeys().clear();
        delete bar;
    }

    // A small bar as the main window has it: File with a submenu, Edit.
    void BuildBar()
    {
        bar = new wxMenuBar;
        auto* file = new wxMenu;
        file->Append(wxID_NEW, "&New\tCtrl+N");
        auto* recent = new wxMenu;
        file->AppendSubMenu(recent, "Open &Recent");
        file->AppendSeparator();
        file->Append(wxID_SAVE, "&Save\tCtrl+S");
        file->Append(6029, "Save A&ll");
        file->Append(6062, "Create PD&F...");
        auto* edit = new wxMenu;
        edit->Append(wxID_REDO, "&Redo\tCtrl+Y");
        edit->Append(6072, "Find &Next\tCtrl+G");
        auto* zoom = new wxMenu;
        zoom->Append(6124, "Zoom &In\tCtrl++");
        zoom->Append(6116, "&Document List\tShift+Alt+\\");
        edit->AppendSubMenu(zoom, "&Zoom");
        bar->Append(file, "&File");
        bar->Append(edit, "&Edit");
    }

    std::vector<wxString> Names() const
    {
        std::vector<wxString> names;
        for (const ShortcutKey& entry : GetShortcutKeys())
            names.push_back(entry.name);
        return names;
    }

    wxMenuBar* bar = nullptr;
};

TEST_F(ShortcutKeysTest, KeyNamesMatchTheToolkitCodes)
{
    struct Case {
        const char* name;
        int code;
    };
    const Case cases[] = {{"F1", 340},         {"F3", 342},        {"F6", 345},
                          {"F11", 350},        {"NumPad0", 324},   {"NumPad9", 333},
                          {"NumPadDel", 385},  {"NumPad+", 388},   {"NumPad-", 390},
                          {"Tab", 9},          {"Space", 32},      {"Enter", 13},
                          {"N", 'N'},          {"=", 61},          {"-", 45},
                          {"\\", '\\'},        {"+", '+'}};
    for (const Case& c : cases) {
        EXPECT_EQ(KeyCodeFromName(c.name), c.code) << c.name;
        EXPECT_EQ(KeyNameFromCode(c.code), c.name) << c.code;
    }
    EXPECT_EQ(KeyCodeFromName("n"), 'N');
    EXPECT_EQ(KeyCodeFromName("Return"), 13);
    EXPECT_EQ(KeyCodeFromName("NoSuchKey"), 0);
    // Names are matched whole, case ignored, also past ASCII.
    EXPECT_EQ(KeyCodeFromName("numpad0"), 324);
    EXPECT_EQ(KeyCodeFromName("TAB"), 9);
    EXPECT_EQ(KeyCodeFromName("Ta"), 0);
    EXPECT_EQ(KeyCodeFromName("Tabs"), 0);
    EXPECT_EQ(KeyCodeFromName(wxString::FromUTF8("T\xC3\xA1" "b")), 0);
    EXPECT_EQ(KeyNameFromCode(0x7FFF), "");
}

TEST_F(ShortcutKeysTest, AcceleratorTextsParseAndPrintInCtrlAltShiftOrder)
{
    struct Case {
        const char* text;
        int key;
        int modifiers;
        const char* printed;
    };
    const Case cases[] = {
        {"Ctrl+N", 'N', kShortcutCtrl, "Ctrl+N"},
        {"Ctrl+Shift+S", 'S', kShortcutCtrl | kShortcutShift, "Ctrl+Shift+S"},
        {"Shift+Ctrl+Alt+0", '0', 7, "Ctrl+Alt+Shift+0"},
        {"Shift+Alt+\\", '\\', kShortcutAlt | kShortcutShift, "Alt+Shift+\\"},
        {"Ctrl++", '+', kShortcutCtrl, "Ctrl++"},
        {"Ctrl+-", '-', kShortcutCtrl, "Ctrl+-"},
        {"Ctrl+,", ',', kShortcutCtrl, "Ctrl+,"},
        {"Alt+Enter", 13, kShortcutAlt, "Alt+Enter"},
        {"F3", 342, 0, "F3"},
    };
    for (const Case& c : cases) {
        int key = -1;
        int modifiers = -1;
        ASSERT_TRUE(ParseShortcutText(c.text, &key, &modifiers)) << c.text;
        EXPECT_EQ(key, c.key) << c.text;
        EXPECT_EQ(modifiers, c.modifiers) << c.text;
        EXPECT_EQ(ShortcutText(key, modifiers), c.printed);
    }
    int key = -1;
    int modifiers = -1;
    EXPECT_FALSE(ParseShortcutText("Ctrl+Nothing", &key, &modifiers));
    EXPECT_EQ(key, 0);
    EXPECT_FALSE(ParseShortcutText("", &key, &modifiers));
    EXPECT_EQ(ShortcutText(0, kShortcutCtrl), "");
}

TEST_F(ShortcutKeysTest, DefaultTableFollowsTheMenusAndPlacesAnchoredEntries)
{
    BuildBar();
    BuildDefaultShortcutKeysFromMenus(bar);
    AddDefaultShortcutKey(6029, "Save All", "S", kShortcutCtrl | kShortcutAlt, 6029);
    AddDefaultShortcutKey(6072, "", "F3", 0, 6072);
    AddDefaultShortcutKey(6071, "Clear History", "NumPadDel", 7, wxID_REDO);
    AddDefaultShortcutKey(6124, "", "=", kShortcutCtrl, 6124);
    AddDefaultShortcutKey(6124, "", "NumPad+", kShortcutCtrl, 6124);
    AddDefaultShortcutKey(6003, "File > Open Recent > Most Recent Document", 0, 0, wxID_OPEN);
    AddDefaultShortcutKey(kShortcutSeparator, "", 0, 0);
    AddDefaultShortcutKey(wxID_UNDO, "Global > Undo", "Z", kShortcutCtrl, 0, kShortcutGlobal);
    AddDefaultShortcutKey(6061, "Password...", 0, 0, 4000);  // a bad anchor is logged, kept
    InitializeDefaultShortcutKeys();

    const std::vector<wxString> expected = {
        "File > New",
        "File > Save",
        "File > Save All",
        "File > Save All:2",
        "File > Create PDF",
        "",
        "Edit > Redo",
        "Edit > Clear History",
        "Edit > Find Next",
        "Edit > Find Next:2",
        "Edit > Zoom > Zoom In",
        "Edit > Zoom > Zoom In:2",
        "Edit > Zoom > Zoom In:3",
        "Edit > Zoom > Document List",
        "File > Open Recent > Most Recent Document",
        "",
        "Global > Undo",
        "Password",
    };
    EXPECT_EQ(Names(), expected);
    const ShortcutKey* save = FindShortcutKey(wxID_SAVE);
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->key, 'S');
    EXPECT_EQ(save->modifiers, kShortcutCtrl);
    EXPECT_EQ(save->flags, kShortcutFromMenu);
    EXPECT_EQ(FindShortcutKey(6116)->key, '\\');
    EXPECT_EQ(FindShortcutKey(6116)->modifiers, kShortcutAlt | kShortcutShift);
    EXPECT_EQ(FindShortcutKey(6124)->key, '+');
    EXPECT_EQ(FindShortcutKey(wxID_UNDO, kShortcutGlobal)->key, 'Z');
    EXPECT_EQ(FindShortcutKey(wxID_UNDO, kShortcutFromMenu), nullptr);
    EXPECT_EQ(GetDefaultShortcutKeys().size(), GetShortcutKeys().size());
}

TEST_F(ShortcutKeysTest, MenuLabelsShowTheCurrentKeys)
{
    BuildBar();
    BuildDefaultShortcutKeysFromMenus(bar);
    InitializeDefaultShortcutKeys();
    ShortcutTable& table = GetShortcutKeys();
    for (ShortcutKey& entry : table) {
        if (entry.id == 6029) {  // a key for an item that had none
            entry.key = 'L';
            entry.modifiers = kShortcutCtrl | kShortcutAlt | kShortcutShift;
        }
        if (entry.id == wxID_NEW)  // a key removed
            entry.key = 0;
    }
    ApplyShortcutKeysToMenu(bar, 0);
    EXPECT_EQ(bar->FindItem(6029)->GetItemLabel(), "Save A&ll\tCtrl+Alt+Shift+L");
    EXPECT_EQ(bar->FindItem(wxID_NEW)->GetItemLabel(), "&New");
    EXPECT_EQ(bar->FindItem(wxID_SAVE)->GetItemLabel(), "&Save\tCtrl+S");

    // One command in a pop-up menu.
    wxMenu popup;
    popup.Append(6029, "Save A&ll");
    popup.Append(wxID_SAVE, "&Save");
    ApplyShortcutKeysToMenu(&popup, 6029);
    EXPECT_EQ(popup.FindItem(6029)->GetItemLabel(), "Save A&ll\tCtrl+Alt+Shift+L");
    EXPECT_EQ(popup.FindItem(wxID_SAVE)->GetItemLabel(), "&Save");
}

TEST_F(ShortcutKeysTest, StoredKeysSurviveARestart)
{
    const wxString path = MakeTestFolder() + "/keys.txt";
    const auto start = [this] {
        GetShortcutKeys().clear();
        delete bar;
        BuildBar();
        BuildDefaultShortcutKeysFromMenus(bar);
        AddDefaultShortcutKey(6072, "", "F3", 0, 6072);
        InitializeDefaultShortcutKeys();
    };
    start();
    EXPECT_FALSE(LoadShortcutKeys(path));  // nothing stored yet: the defaults
    for (ShortcutKey& entry : GetShortcutKeys()) {
        if (entry.name == "Edit > Find Next:2")
            entry.modifiers = kShortcutAlt;
        if (entry.name == "File > Save")
            entry.key = 0;
    }
    ASSERT_TRUE(SaveShortcutKeys(path));
    wxString text;
    wxFFile(path).ReadAll(&text);
    EXPECT_EQ(text, "File > Save\t\nEdit > Find Next:2\tAlt+F3\n");

    start();
    ASSERT_TRUE(LoadShortcutKeys(path));
    ApplyShortcutKeysToMenu(bar, 0);
    EXPECT_EQ(bar->FindItem(wxID_SAVE)->GetItemLabel(), "&Save");
    const ShortcutKey& second =
        GetShortcutKeys()[static_cast<size_t>(FindShortcutKey(6072) - GetShortcutKeys().data()) + 1];
    EXPECT_EQ(second.name, "Edit > Find Next:2");
    EXPECT_EQ(second.modifiers, kShortcutAlt);
    // The default table is untouched by the writer's keys.
    EXPECT_EQ(GetDefaultShortcutKeys()[1].key, 'S');
}

TEST_F(ShortcutKeysTest, DamagedLinesOfTheKeyFileAreSkipped)
{
    const wxString path = MakeTestFolder() + "/keys.txt";
    {
        wxFFile file(path, "wb");
        file.Write("No > Such > Command\tCtrl+Q\nFile > New\tCtrl+Nonsense\n"
                   "garbage\nFile > Save\tCtrl+Alt+W\n");
    }
    BuildBar();
    BuildDefaultShortcutKeysFromMenus(bar);
    InitializeDefaultShortcutKeys();
    ASSERT_TRUE(LoadShortcutKeys(path));
    EXPECT_EQ(FindShortcutKey(wxID_NEW)->key, 'N');
    EXPECT_EQ(FindShortcutKey(wxID_SAVE)->key, 'W');
    EXPECT_EQ(FindShortcutKey(wxID_SAVE)->modifiers, kShortcutCtrl | kShortcutAlt);
}

}  // namespace
