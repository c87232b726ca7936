#include "foundation/nativewindow.h"

#include <gtk/gtk.h>
#include <wx/listbox.h>
#include <wx/window.h>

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
