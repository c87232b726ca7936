#include "document_fuzz.h"

#include <wx/mstream.h>

ORVANE_FUZZ_TARGET(document_xml)
{
    return FuzzDocument([&](Document& document) {
        wxMemoryInputStream stream(data, size);
        return document.LoadFromXmlStream(stream, true);
    });
}
