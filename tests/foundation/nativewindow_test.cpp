#include "foundation/nativewindow.h"

#include "harness/toolkit_criticals.h"
#include "harness/wx_test_environment.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/frame.h>
#include <wx/menu.h>

namespace {

wxFrame* MakeFrameWithMenuBar()
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Frame", wxPoint(20, 20), wxSize(700, 500));
    auto* bar = new wxMenuBar;
    for (const char* title : {"File", "Edit", "View", "Format", "Document", "Production", "Help"}) {
        auto* menu = new wxMenu;
        menu->Append(wxID_ANY, "Item");
        bar->Append(menu, title);
    }
    frame->SetMenuBar(bar);
    return frame;
}

// What the library does on a first show under a window manager that tells
// frame extents: it makes the native window while the widget's allocation
// says 2 pixels wide, and shows it once the extents arrive. The manager may
// answer first with a synthetic configure notice of the native window's size.
void RealizeAsDeferredShowAndNotify(wxFrame& frame)
{
    GtkWidget* widget = frame.GetHandle();
    GtkAllocation allocation;
    gtk_widget_get_allocation(widget, &allocation);
    const bool placeholder = allocation.width == 1;
    if (placeholder) {
        allocation.width = 2;
        gtk_widget_set_allocation(widget, &allocation);
    }
    gtk_widget_realize(widget);
    if (placeholder) {
        allocation.width = 1;
        gtk_widget_set_allocation(widget, &allocation);
    }

    GdkWindow* native = gtk_widget_get_window(widget);
    GdkEvent* event = gdk_event_new(GDK_CONFIGURE);
    event->configure.window = GDK_WINDOW(g_object_ref(native));
    event->configure.send_event = TRUE;
    event->configure.x = 1;
    event->configure.y = 20;
    event->configure.width = gdk_window_get_width(native);
    event->configure.height = gdk_window_get_height(native);
    gtk_main_do_event(event);
    gdk_event_free(event);
}

}  // namespace

TEST(PrepareFirstShow, FirstShowAfterManagersNoticeLaysOutTheMenuBarWithoutCriticals)
{
    wxFrame* frame = MakeFrameWithMenuBar();
    PrepareFirstShow(*frame);
    RealizeAsDeferredShowAndNotify(*frame);
    EXPECT_EQ(gdk_window_get_width(gtk_widget_get_window(frame->GetHandle())), 700);

    ToolkitCriticals criticals;
    frame->Show();
    SettleEvents(3);
    EXPECT_TRUE(criticals.Messages().empty()) << criticals.Messages().front();
    EXPECT_GE(frame->GetMenuBar()->GetSize().x, 600);
    frame->Destroy();
    SettleEvents(1);
}

TEST(PrepareFirstShow, LeavesAWindowThatExistsOnTheServerAlone)
{
    wxFrame* frame = MakeFrameWithMenuBar();
    frame->Show();
    SettleEvents(3);
    GtkAllocation before;
    gtk_widget_get_allocation(frame->GetHandle(), &before);
    PrepareFirstShow(*frame);
    GtkAllocation after;
    gtk_widget_get_allocation(frame->GetHandle(), &after);
    EXPECT_EQ(after.width, before.width);
    EXPECT_EQ(after.height, before.height);
    frame->Destroy();
    SettleEvents(1);
}
