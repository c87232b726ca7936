// What a screen reader reads of the program's drawn controls: the toolbar's
// tools and the owner-drawn buttons are named, of their kind and state,
// and their disabled pictures keep the size of a doubled picture.
#include "app/commandids.h"
#include "chrome/custombutton.h"
#include "chrome/toolbar.h"
#include "toolbar_fixture.h"

#include <wx/frame.h>
#include <wx/menu.h>

#include <gtk/gtk.h>

#include <vector>

namespace {

AtkObject* AccessibleOf(wxWindow* window)
{
    return gtk_widget_get_accessible(window->m_wxwindow != nullptr ? window->m_wxwindow : window->m_widget);
}

bool HasState(AtkObject* object, AtkStateType state)
{
    AtkStateSet* states = atk_object_ref_state_set(object);
    const bool has = atk_state_set_contains_state(states, state);
    g_object_unref(states);
    return has;
}

// A doubled picture, as the program loads one on a 2x screen.
wxBitmap DoubledPicture()
{
    wxImage image(32, 32);
    image.SetRGB(wxRect(0, 0, 32, 32), 200, 40, 40);
    return wxBitmap(image, -1, 2.0);
}

TEST(AccessibleButtons, AButtonIsReadByItsNameWithItsKindAndLatchedState)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "buttons", wxPoint(40, 40), wxSize(300, 200));
    auto* bold = new wxCustomButton;
    ASSERT_TRUE(bold->Create(frame, wxID_ANY, wxString(), wxPoint(10, 10), wxSize(24, 24),
                             wxCUSTBUT_TOGGLEBUTTON | wxBORDER_NONE, wxDefaultValidator, "Bold button"));
    auto* font = new wxCustomButton;
    ASSERT_TRUE(font->Create(frame, wxID_ANY, "&Font...", wxPoint(50, 10), wxDefaultSize, wxCUSTBUT_PUSHBUTTON));
    auto* tipped = new wxCustomButton;
    ASSERT_TRUE(tipped->Create(frame, wxID_ANY, wxString(), wxPoint(150, 10), wxSize(24, 24), wxCUSTBUT_PUSHBUTTON));
    tipped->SetToolTip("Center");
    frame->Show();

    AtkObject* atk = AccessibleOf(bold);
    EXPECT_STREQ(atk_object_get_name(atk), "Bold button");
    EXPECT_EQ(atk_object_get_role(atk), ATK_ROLE_TOGGLE_BUTTON);
    EXPECT_FALSE(HasState(atk, ATK_STATE_CHECKED));
    bool heard = false;
    const gulong handler = g_signal_connect(atk, "state-change::checked",
                                            G_CALLBACK(+[](AtkObject*, gchar*, gboolean value, gpointer data) {
                                                *static_cast<bool*>(data) = value != FALSE;
                                            }),
                                            &heard);
    bold->SetValue(true);
    EXPECT_TRUE(HasState(atk, ATK_STATE_CHECKED));
    EXPECT_TRUE(heard);
    g_signal_handler_disconnect(atk, handler);
    EXPECT_FALSE(HasState(atk, ATK_STATE_SELECTED));

    // Without a name of its own a button is read by its label, else its tooltip.
    EXPECT_STREQ(atk_object_get_name(AccessibleOf(font)), "Font...");
    EXPECT_EQ(atk_object_get_role(AccessibleOf(font)), ATK_ROLE_PUSH_BUTTON);
    EXPECT_STREQ(atk_object_get_name(AccessibleOf(tipped)), "Center");
    delete frame;
}

TEST(AccessibleButtons, DisabledPicturesKeepTheSizeOfADoubledPicture)
{
    const wxBitmap doubled = DoubledPicture();
    for (const wxBitmap& grey : {GreyscaleBitmap(doubled), wxCustomButton::CreateBitmapDisabled(doubled)}) {
        EXPECT_EQ(grey.GetLogicalSize(), wxSize(16, 16));
        EXPECT_DOUBLE_EQ(grey.GetScaleFactor(), 2.0);
    }
}

using AccessibleToolbar = ToolbarFixture;

// Each tool is a child of the toolbar's object: a button named by its
// command, its key in its description, enabled as the menu item is, with
// its place in the toolbar; a check tool is a toggle button.
TEST_F(AccessibleToolbar, ToolsAreNamedButtonsWithTheirStateAndPlace)
{
    Open();
    SettleEvents();
    VLToolBar& tools = Tools();
    AtkObject* atk = AccessibleOf(&tools);
    EXPECT_EQ(atk_object_get_role(atk), ATK_ROLE_TOOL_BAR);
    ASSERT_EQ(atk_object_get_n_accessible_children(atk), static_cast<int>(tools.GetToolCount()));
    const wxRect bar(tools.ClientToScreen(wxPoint(0, 0)), tools.GetClientSize());
    int checked_tools = 0;
    for (int index = 0; index < static_cast<int>(tools.GetToolCount()); ++index) {
        const wxAuiToolBarItem* item = tools.FindToolByIndex(index);
        AtkObject* child = atk_object_ref_accessible_child(atk, index);
        const wxString name = wxString::FromUTF8(atk_object_get_name(child));
        if (item->GetKind() == wxITEM_SEPARATOR) {
            EXPECT_EQ(atk_object_get_role(child), ATK_ROLE_SEPARATOR) << index;
            g_object_unref(child);
            continue;
        }
        EXPECT_FALSE(name.empty()) << index;
        EXPECT_FALSE(name.Contains("(")) << name;
        EXPECT_EQ(atk_object_get_role(child),
                  item->GetKind() == wxITEM_CHECK ? ATK_ROLE_TOGGLE_BUTTON : ATK_ROLE_PUSH_BUTTON)
            << name;
        checked_tools += item->GetKind() == wxITEM_CHECK ? 1 : 0;
        EXPECT_EQ(HasState(child, ATK_STATE_ENABLED), tools.GetToolEnabled(item->GetId())) << name;
        EXPECT_EQ(HasState(child, ATK_STATE_CHECKED), tools.GetToolToggled(item->GetId())) << name;
        if (tools.GetToolFitsByIndex(index)) {
            gint x = 0, y = 0, width = 0, height = 0;
            atk_component_get_extents(ATK_COMPONENT(child), &x, &y, &width, &height, ATK_XY_SCREEN);
            EXPECT_TRUE(bar.Contains(wxRect(x, y, width, height))) << name;
            EXPECT_GT(width, 0) << name;
        }
        if (item->GetId() == wxID_UNDO) {
            EXPECT_EQ(name, "Undo");
            EXPECT_TRUE(wxString::FromUTF8(atk_object_get_description(child)).Contains("Ctrl+Z"));
        }
        g_object_unref(child);
    }
    EXPECT_GT(checked_tools, 0);
}

// A reader that follows the toolbar hears the tools that go when the set
// is rebuilt smaller (a tool enabled or disabled is heard through the bus
// in the program's own check, view_atspi).
TEST_F(AccessibleToolbar, ToolsThatGoAreSignalledAsRemoved)
{
    Open();
    SettleEvents();
    VLToolBar& tools = Tools();
    AtkObject* atk = AccessibleOf(&tools);
    const int before = atk_object_get_n_accessible_children(atk);
    ASSERT_GT(before, 3);
    std::vector<int> removed;
    const gulong children = g_signal_connect(
        atk, "children-changed::remove",
        G_CALLBACK(+[](AtkObject*, guint index, gpointer, gpointer data) {
            static_cast<std::vector<int>*>(data)->push_back(static_cast<int>(index));
        }),
        &removed);
    // Tools paint once they are shown: let the first set be known.
    tools.Refresh();
    tools.Update();
    SettleEvents(20, 20);

    tools.SetTools("disk.png/arrow_undo.png/arrow_redo.png");
    tools.Refresh();
    SettleEvents(20, 20);
    const int after = atk_object_get_n_accessible_children(atk);
    EXPECT_EQ(after, 3);
    std::vector<int> expected;
    for (int index = before - 1; index >= after; --index)
        expected.push_back(index);
    EXPECT_EQ(removed, expected);

    g_signal_handler_disconnect(atk, children);
}

}  // namespace
