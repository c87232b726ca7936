#include "foundation/webaddress.h"

#include "foundation/messagebox.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/utils.h>

namespace {

BrowserLauncher& Launcher()
{
    static BrowserLauncher launcher;
    return launcher;
}

bool IsUnreserved(unsigned char byte)
{
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
           (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '~';
}

}  // namespace

wxString EncodeAddressComponent(const wxString& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    const wxScopedCharBuffer utf8 = text.utf8_str();
    wxString encoded;
    for (size_t i = 0; i < utf8.length(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8.data()[i]);
        if (IsUnreserved(byte)) {
            encoded += static_cast<char>(byte);
            continue;
        }
        encoded += '%';
        encoded += kHex[byte >> 4];
        encoded += kHex[byte & 0x0F];
    }
    return encoded;
}

wxString BuildLookupAddress(const wxString& address_template, const wxString& word)
{
    wxString address = address_template;
    address.Replace("%s", EncodeAddressComponent(word.Lower()), true);
    return address;
}

bool OpenInBrowser(const wxString& address)
{
    if (Launcher())
        return Launcher()(address);
    bool opened = false;
    {
        // The toolkit's own error speaks of file types and handlers.
        wxLogNull quiet;
        opened = wxLaunchDefaultBrowser(address);
    }
    if (!opened)
        ShowMessageBox(_("No web browser was found to open the page."), "Orvane", wxOK | wxICON_WARNING);
    return opened;
}

BrowserLauncher SetBrowserLauncher(BrowserLauncher launcher)
{
    BrowserLauncher previous = std::move(Launcher());
    Launcher() = std::move(launcher);
    return previous;
}
