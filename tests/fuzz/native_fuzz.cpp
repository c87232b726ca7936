#include "document_fuzz.h"

ORVANE_FUZZ_TARGET(native)
{
    const wxString path = WriteFuzzInput("input.orvane", data, size);
    return FuzzDocument([&](Document& document) { return document.Load(path, false); });
}
