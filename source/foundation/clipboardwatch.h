// Knowing when the system clipboard may hold other data. Asking whether it
// offers a format is a round trip to the clipboard's owner (about a
// millisecond, with the event loop run meanwhile); the menus ask at every
// refresh, so they keep the answers until the clipboard changes.
#pragma once

#include <cstdint>
#include <functional>

// A number that changes whenever the clipboard may hold other data: its
// owner changed (another program or this one took it) or this program wrote
// to it. Zero when the desktop does not report owner changes: then nothing
// may be kept and every answer must be asked anew.
uint64_t ClipboardGeneration();

// Called after this program placed data on the clipboard, before the
// desktop reports the new owner.
void NoteClipboardWritten();

// Called once per reported change of owner, from the event loop; replaces
// the previous observer (an empty function removes it).
void SetClipboardChangeObserver(std::function<void()> observer);
