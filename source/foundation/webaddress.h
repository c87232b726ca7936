// Web addresses made from script text, and the one way the program hands an
// address to the desktop's browser. Script text never reaches a shell: the
// browser gets the address through the toolkit's launch call, and text is
// percent-encoded so that it stays one part of the address.
#pragma once

#include <wx/string.h>

#include <functional>

// The text in UTF-8 with every byte that is not an unreserved character
// (letters and digits of ASCII, "-", ".", "_", "~") written as "%XX": one
// query component or path segment, which can add no parameter, fragment or
// path step of its own.
wxString EncodeAddressComponent(const wxString& text);

// The address of an online look-up: every "%s" of the template replaced by
// the word in lower case, encoded as one component. Empty for an empty
// template.
wxString BuildLookupAddress(const wxString& address_template, const wxString& word);

// Opens the address in the default browser; when there is none, says so
// (no web browser was found) and returns false.
bool OpenInBrowser(const wxString& address);

// Tests put a recorder in place of the browser; an empty launcher restores
// the browser. Returns the launcher in place before.
using BrowserLauncher = std::function<bool(const wxString&)>;
BrowserLauncher SetBrowserLauncher(BrowserLauncher launcher);
