#include "foundation/clipboardwatch.h"

#include <gtk/gtk.h>

namespace {

bool g_watching = false;
bool g_unsupported = false;
uint64_t g_generation = 1;
std::function<void()> g_observer;

void OnOwnerChange(GtkClipboard* /*clipboard*/, GdkEvent* /*event*/, gpointer /*data*/)
{
    ++g_generation;
    if (g_observer)
        g_observer();
}

// Connects to the clipboard's owner-change signal the first time; false
// when the display cannot report owner changes.
bool Watch()
{
    if (g_watching)
        return true;
    if (g_unsupported)
        return false;
    GdkDisplay* display = gdk_display_get_default();
    if (display == nullptr || !gdk_display_supports_selection_notification(display)) {
        g_unsupported = true;
        return false;
    }
    // Getting the clipboard object asks the display for owner-change
    // notices of the selection.
    GtkClipboard* clipboard = gtk_clipboard_get_for_display(display, GDK_SELECTION_CLIPBOARD);
    g_signal_connect(clipboard, "owner-change", G_CALLBACK(OnOwnerChange), nullptr);
    g_watching = true;
    return true;
}

}  // namespace

uint64_t ClipboardGeneration()
{
    return Watch() ? g_generation : 0;
}

void NoteClipboardWritten()
{
    ++g_generation;
}

void SetClipboardChangeObserver(std::function<void()> observer)
{
    g_observer = std::move(observer);
}
