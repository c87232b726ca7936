#include "foundation/nativewindow.h"

#include <gtk/gtk.h>
#include <wx/listbox.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include <algorithm>

bool IsPlacedOnScreen(wxWindow& window)
{
    GtkWidget* widget = window.GetHandle();
    GdkWindow* gdk = widget != nullptr ? gtk_widget_get_window(widget) : nullptr;
    // GDK clears "withdrawn" when the server reports the window mapped.
    return gdk != nullptr && gtk_widget_get_mapped(widget) &&
           (gdk_window_get_state(gdk) & GDK_WINDOW_STATE_WITHDRAWN) == 0;
}

wxSize ListRowsSize(wxListBox& list)
{
    // The list is a scrolled window around a tree view of its rows.
    GtkWidget* scrolled = list.GetHandle();
    GtkWidget* rows = scrolled != nullptr && GTK_IS_BIN(scrolled) ? gtk_bin_get_child(GTK_BIN(scrolled)) : nullptr;
    if (rows == nullptr)
        return wxDefaultSize;
    int minimum = 0;
    int width = 0;
    int height = 0;
    gtk_widget_get_preferred_width(rows, &minimum, &width);
    gtk_widget_get_preferred_height(rows, &minimum, &height);
    return wxSize(width, height);
}

void PrepareFirstShow(wxTopLevelWindow& window)
{
    GtkWidget* widget = window.GetHandle();
    if (widget == nullptr || gtk_widget_get_realized(widget))
        return;
    GtkAllocation allocation;
    gtk_widget_get_allocation(widget, &allocation);
    // Only the toolkit's "never allocated" value: a window laid out already
    // keeps its allocation.
    if (allocation.width != 1 || allocation.height != 1)
        return;
    GtkRequisition minimum;
    gtk_widget_get_preferred_size(widget, &minimum, nullptr);
    const wxSize size = window.GetSize();
    allocation.width = std::max(size.x, minimum.width);
    allocation.height = std::max(size.y, minimum.height);
    // Set, not allocated: the children are laid out when the window shows,
    // after the library's first size event, as they would be otherwise.
    gtk_widget_set_allocation(widget, &allocation);
}
