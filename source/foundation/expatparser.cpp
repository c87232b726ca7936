#include "foundation/expatparser.h"

#include "foundation/applog.h"

#include <wx/strconv.h>

#include <climits>

namespace {

// Single-byte encodings that the parser does not know itself, through the
// toolkit's converters.
int OnUnknownEncoding(void*, const XML_Char* name, XML_Encoding* info)
{
    wxCSConv conv(name);
    info->map[0] = 0;
    // Each byte is converted alone, by its length: an encoding whose
    // characters take more bytes would read on past it for a terminator.
    for (int byte = 1; byte < 256; ++byte) {
        const char in = static_cast<char>(byte);
        wchar_t out[4] = {};
        info->map[byte] = conv.ToWChar(out, 4, &in, 1) == 1 ? static_cast<int>(out[0]) : -1;
    }
    info->data = nullptr;
    info->convert = nullptr;
    info->release = nullptr;
    return XML_STATUS_OK;
}

}  // namespace

bool XmlTextTooLong(size_t length, size_t max_length)
{
    if (length <= max_length && length <= static_cast<size_t>(INT_MAX))
        return false;
    AppLog("XML parsing error: the text is too long");
    return true;
}

ExpatParser::ExpatParser(const ExpatEvents& events, void* user_data) : m_parser(XML_ParserCreate(nullptr))
{
    if (m_parser == nullptr) {
        AppLog("XML parsing error: out of memory");
        return;
    }
    XML_SetUserData(m_parser, user_data);
    XML_SetElementHandler(m_parser, events.start_element, events.end_element);
    XML_SetCharacterDataHandler(m_parser, events.text);
    XML_SetCdataSectionHandler(m_parser, events.start_cdata, events.end_cdata);
    XML_SetCommentHandler(m_parser, events.comment);
    XML_SetProcessingInstructionHandler(m_parser, events.instruction);
    XML_SetStartDoctypeDeclHandler(m_parser, events.start_doctype);
    if (events.other != nullptr)
        XML_SetDefaultHandler(m_parser, events.other);
    XML_SetUnknownEncodingHandler(m_parser, OnUnknownEncoding, nullptr);
}

ExpatParser::~ExpatParser()
{
    if (m_parser != nullptr)
        XML_ParserFree(m_parser);
}

bool ExpatParser::Parse(const char* text, size_t length)
{
    return XML_Parse(m_parser, text, static_cast<int>(length), XML_TRUE) != 0;
}

int ExpatParser::Line() const
{
    return static_cast<int>(XML_GetCurrentLineNumber(m_parser));
}

void ExpatParser::LogError() const
{
    LogError(XML_ErrorString(XML_GetErrorCode(m_parser)));
}

void ExpatParser::LogError(const wxString& reason) const
{
    AppLog(wxString::Format("XML parsing error: '%s' at line %d", reason, Line()));
}
