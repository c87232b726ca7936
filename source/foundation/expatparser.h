// What the XML readers built on Expat share: a parser with the events of a
// tree builder registered and the toolkit's single-byte encodings added,
// fed the whole text in one call, and one form for its complaints in the
// application log.
#pragma once

#include <wx/string.h>

#include <expat.h>

#include <cstddef>

// The events a reader builds its tree from; null for one it leaves alone.
struct ExpatEvents {
    XML_StartElementHandler start_element = nullptr;
    XML_EndElementHandler end_element = nullptr;
    XML_CharacterDataHandler text = nullptr;
    XML_StartCdataSectionHandler start_cdata = nullptr;
    XML_EndCdataSectionHandler end_cdata = nullptr;
    XML_CommentHandler comment = nullptr;
    XML_ProcessingInstructionHandler instruction = nullptr;
    XML_StartDoctypeDeclHandler start_doctype = nullptr;
    // Setting one also leaves internal entities unexpanded: their
    // references come here.
    XML_DefaultHandler other = nullptr;
};

// True, with a log line, when a text of that length is longer than
// max_length (at most INT_MAX, the most the parser takes in one call).
bool XmlTextTooLong(size_t length, size_t max_length);

class ExpatParser {
public:
    // The events get user_data as their first argument.
    ExpatParser(const ExpatEvents& events, void* user_data);
    ~ExpatParser();
    ExpatParser(const ExpatParser&) = delete;
    ExpatParser& operator=(const ExpatParser&) = delete;

    // Null, with a log line, when the parser could not be made.
    XML_Parser Get() const { return m_parser; }
    // Parses the whole text, whose length XmlTextTooLong has passed; false
    // when it is not well-formed or an event stopped the parser.
    bool Parse(const char* text, size_t length);
    // The line the parser is at.
    int Line() const;
    // Logs the parser's own reason for a failed parse, or the one given.
    void LogError() const;
    void LogError(const wxString& reason) const;

private:
    XML_Parser m_parser;
};
