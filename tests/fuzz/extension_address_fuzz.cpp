// An extension's address setting as the settings file may hold it, with
// script text put into it: the address built is empty or an http or https
// address, and the text adds no character outside the address alphabet.
// The input is the template, a line feed, then the text.
#include "aids/extensions.h"
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>

ORVANE_FUZZ_TARGET(extension_address)
{
    const wxString input = wxString::FromUTF8(reinterpret_cast<const char*>(data), size);
    const wxString address_template = input.BeforeFirst('\n');
    const wxString text = input.AfterFirst('\n');
    const wxString address = BuildExtensionAddress(address_template, text);
    NoteFuzzInputRead(!address.empty());
    if (address.empty())
        return 0;
    const wxString lower = address.Lower();
    if (!lower.StartsWith("http://") && !lower.StartsWith("https://")) {
        std::fprintf(stderr, "extension_address: not a web address\n");
        std::abort();
    }
    for (wxUniChar c : address) {
        if (c.GetValue() <= 0x20 || c.GetValue() >= 0x7F) {
            std::fprintf(stderr, "extension_address: a raw character in the address\n");
            std::abort();
        }
    }
    return 0;
}
