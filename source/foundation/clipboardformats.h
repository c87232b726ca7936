// The program's own clipboard and drag-and-drop formats, and the bound on
// what the program accepts from the clipboard or a drop.
//
// Every format is named by the application identifier followed by one of
// the suffixes below; the toolkit registers a name with the system the
// first time a wxDataFormat is made of it.
#pragma once

#include <wx/dataobj.h>
#include <wx/string.h>

#include <cstddef>

// Script text (an "xmlselection" fragment), written by every cut and copy.
inline constexpr char kClippingFormat[] = ".clipping";
// Whole scenes from the index cards and from the navigator.
inline constexpr char kCardsFormat[] = ".cards";
inline constexpr char kNavigatorFormat[] = ".nav";
// Navigator rows that cannot be moved (empty data).
inline constexpr char kNavigatorInvalidFormat[] = ".nav-invalid";
// Script text dragged from the script view.
inline constexpr char kDropFormat[] = ".drop";
// A note dragged from one paragraph to another (empty data).
inline constexpr char kNoteFormat[] = ".note";

// The full name of a format: the application identifier and the suffix.
wxString ClipboardFormatName(const char* suffix);

// The most bytes of clipboard or drop data the program reads. Larger data
// from another program is refused before it is converted or parsed.
inline constexpr size_t kMaxClipboardBytes = size_t(64) * 1024 * 1024;

// Plain text that refuses data above kMaxClipboardBytes instead of
// converting it; characters that are no Unicode scalar value become U+FFFD.
class ClipboardTextDataObject : public wxTextDataObject {
public:
    explicit ClipboardTextDataObject(const wxString& text = wxString()) : wxTextDataObject(text) {}
    using wxTextDataObject::SetData;
    bool SetData(const wxDataFormat& format, size_t length, const void* buffer) override;
};
