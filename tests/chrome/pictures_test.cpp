// The program's own pictures: every name the code asks for is shipped in the
// resource folders (drawn ones at every scale the loader picks), so every
// command with a picture can be a tool and every window shows its pictures
// without the desktop's icon theme.
#include "app/commandregistry.h"
#include "chrome/toolbarcustomizedialog.h"
#include "foundation/displayscale.h"
#include "toolbar_fixture.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/icon.h>
#include <wx/image.h>
#include <wx/regex.h>

#include <set>
#include <string>

namespace {

// The commands that can be tools, by the picture that names them, in the
// order of the main menu.
const char* const kToolPictures[] = {
    "page.png", "folder_open.png", "template.png", "disk.png", "disk_multiple.png",
    "page_extract.png", "page_append.png", "backups.png", "lock.png", "pdf.png",
    "print_preview.png", "printer.png", "clock_edit.png", "arrow_undo.png", "arrow_redo.png",
    "cut.png", "page_copy.png", "page_paste.png", "fountain.png", "find.png",
    "find_replace.png", "goto.png", "cog.png", "view_normal.png", "view_page.png",
    "view_continuous.png", "view_multi.png", "layout_left.png", "layout_right.png",
    "layout_top.png", "layout_bottom.png", "tab_split.png", "tab.png", "view_colors.png",
    "focusmode.png", "invisibles.png", "zoom_in.png", "zoom_out.png", "zoom_fit.png",
    "fullscreen.png", "page_edit.png", "palette.png", "text_bold.png", "text_italic.png",
    "text_underline.png", "text_strikethrough.png", "text_align_left.png",
    "text_align_center.png", "text_align_right.png", "text_align_justify.png",
    "highlight_yellow.png", "highlight_green.png", "highlight_cyan.png", "highlight_blue.png",
    "highlight_purple.png", "highlight_magenta.png", "highlight_red.png",
    "highlight_tangerine.png", "font.png", "change_case.png", "dual_dialogue.png",
    "titlepage.png", "indexcards.png", "page_gear.png", "header.png", "more_continued.png",
    "document_font.png", "synopsis.png", "synopsis_delete.png", "note.png", "note_delete.png",
    "link.png", "link_delete.png", "bookmark.png", "bookmark_delete.png", "image_add.png",
    "dialogue.png", "spellcheck.png", "narration.png", "page_number.png", "numbering.png",
    "revisions.png", "revision_mode.png", "omit.png", "scene_versions.png", "alts.png",
    "tagging.png", "group_add.png", "arrow_refresh.png", "help.png", "home.png"};

wxString ResourcePath(const wxString& folder, const wxString& name)
{
    return SourceTreePath("resources/" + folder + "/" + name);
}

bool Ships(const wxString& name)
{
    return wxFileName::FileExists(ResourcePath("icons", name)) ||
           wxFileName::FileExists(ResourcePath("graphics", name));
}

// Every picture file name written as a whole text in the program's source.
// A text that starts with "_" or "@" is the tail of a name put together in
// code ("_sel.png"); the names it makes are checked where they are made.
std::set<wxString> PictureNamesInSource()
{
    wxArrayString files;
    wxDir::GetAllFiles(SourceTreePath("source"), &files, "*.cpp");
    wxDir::GetAllFiles(SourceTreePath("source"), &files, "*.h");
    wxRegEx literal("\"([A-Za-z0-9][A-Za-z0-9_@.-]*\\.(png|ico))\"", wxRE_ADVANCED);
    std::set<wxString> names;
    for (const wxString& file : files) {
        wxString text = wxString::FromUTF8(ReadFileBytes(file));
        while (literal.Matches(text)) {
            names.insert(literal.GetMatch(text, 1));
            size_t start = 0;
            size_t length = 0;
            literal.GetMatch(&start, &length, 0);
            text = text.Mid(start + length);
        }
    }
    return names;
}

class PicturesTest : public ToolbarFixture {};

TEST_F(PicturesTest, EveryCommandPictureShipsAndLoads)
{
    Open();
    int pictures = 0;
    for (const auto& [id, entry] : frame->GetCommands().Entries()) {
        for (const wxString* name_of : {&entry.icon, &entry.checked_icon}) {
            const wxString& name = *name_of;
            if (name.empty())
                continue;
            ++pictures;
            EXPECT_TRUE(wxFileName::FileExists(ResourcePath("icons", name))) << name << " " << id;
            EXPECT_TRUE(LoadResourceBitmap(name, "icons").IsOk()) << name;
        }
    }
    EXPECT_GT(pictures, 91);
}

TEST_F(PicturesTest, CustomizeDialogOffersEveryCommandWithAPicture)
{
    Open();
    const CommandIconTable& icons = Panel().GetCommandIcons();
    ToolBarCustomizeDialog dialog(frame, &Panel());
    std::set<int> offered;
    for (const auto& row : dialog.GetAvailable()) {
        if (row.command != 0)
            offered.insert(row.command);
    }
    std::set<wxString> offered_names;
    for (const auto& [id, name] : icons) {
        if (offered.count(id) != 0)
            offered_names.insert(name);
    }
    for (const char* name : kToolPictures)
        EXPECT_EQ(offered_names.count(name), 1u) << name << " is not offered";
    EXPECT_EQ(offered_names.size(), std::size(kToolPictures));
}

TEST_F(PicturesTest, DefaultToolsShowTheProgramsOwnPictures)
{
    Open();
    int tools = 0;
    for (size_t n = 0; n < Tools().GetToolCount(); ++n) {
        const wxAuiToolBarItem* tool = Tools().FindToolByIndex(static_cast<int>(n));
        if (tool->GetKind() == wxITEM_SEPARATOR)
            continue;
        ++tools;
        const wxString name = Panel().GetCommandIcons().at(tool->GetId());
        EXPECT_TRUE(wxFileName::FileExists(ResourcePath("icons", name))) << name;
        EXPECT_TRUE(tool->GetBitmapBundle().IsOk()) << name;
    }
    EXPECT_EQ(tools, 20);
}

TEST(Pictures, EveryPictureNamedInTheSourceShips)
{
    const std::set<wxString> names = PictureNamesInSource();
    // The scan finds the windows' own pictures, not only the commands'.
    for (const char* known : {"about_logo.png", "refresh_btn.png", "32x32_home.png", "help.ico"})
        EXPECT_EQ(names.count(known), 1u) << known;
    for (const wxString& name : names)
        EXPECT_TRUE(Ships(name)) << name << " is asked for and not shipped";
}

TEST(Pictures, ColourMenusHaveAPicturePerColour)
{
    // Names put together from the colour names of the synopsis menu.
    for (const char* colour :
         {"blue", "green", "red", "tangerine", "purple", "cyan", "magenta", "yellow"}) {
        for (const char* tail : {".png", "_sel.png"}) {
            const wxString name = "synopsis_" + wxString(colour) + tail;
            EXPECT_TRUE(Ships(name)) << name;
        }
    }
}

TEST(Pictures, DrawnPicturesComeInEveryScale)
{
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxInitAllImageHandlers();
    for (const char* folder : {"icons", "graphics"}) {
        wxArrayString sources;
        wxDir::GetAllFiles(ResourcePath(folder, "src"), &sources, "*.svg", wxDIR_FILES);
        EXPECT_FALSE(sources.empty()) << folder;
        for (const wxString& source : sources) {
            const wxString name = wxFileName(source).GetName();
            wxImage plain;
            ASSERT_TRUE(plain.LoadFile(ResourcePath(folder, name + ".png"), wxBITMAP_TYPE_PNG))
                << name;
            for (int scale : {2, 3}) {
                const wxString variant = wxString::Format("%s@%dx.png", name, scale);
                wxImage image;
                ASSERT_TRUE(image.LoadFile(ResourcePath(folder, variant), wxBITMAP_TYPE_PNG))
                    << variant;
                EXPECT_EQ(image.GetWidth(), plain.GetWidth() * scale) << variant;
                EXPECT_EQ(image.GetHeight(), plain.GetHeight() * scale) << variant;
            }
        }
    }
}

TEST(Pictures, HelpWindowIconLoads)
{
    const wxString previous = SetProgramDataFolder(SourceTreePath("resources"));
    const wxIcon icon = LoadResourceIcon("help.ico", "icons");
    SetProgramDataFolder(previous);
    EXPECT_TRUE(icon.IsOk());
}

}  // namespace
