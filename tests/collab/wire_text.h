// Names and texts in the relay's lines travel as Base64 of their UTF-8;
// tests that write such lines by hand encode them with this.
#pragma once

#include "collab/collabframe.h"

#include <string>

inline std::string Base64Text(const char* text)
{
    return std::string(EncodeText(wxString::FromUTF8(text)).utf8_str());
}
