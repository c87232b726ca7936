// The program's own clipboard and drag data: a text (an "xmlselection"
// fragment, or nothing) under one of the program's formats. Its bytes are
// the text's UTF-16 code units in the machine's byte order followed by a
// terminating zero unit.
#pragma once

#include <wx/dataobj.h>
#include <wx/string.h>

class VLXmlDataObject : public wxDataObjectSimple {
public:
    // The format is a full format name (ClipboardFormatName).
    VLXmlDataObject(const wxString& text, const wxString& format);

    const wxString& GetText() const { return m_text; }
    void SetText(const wxString& text) { m_text = text; }

    using wxDataObjectSimple::GetDataHere;
    using wxDataObjectSimple::GetDataSize;
    using wxDataObjectSimple::SetData;
    size_t GetDataSize() const override;
    bool GetDataHere(void* buffer) const override;
    // Reads at most `length` bytes and stops at the first zero unit, so data
    // without a terminator is never read past its end. Data larger than
    // kMaxClipboardBytes is refused (false) and the text is left empty. An
    // unpaired surrogate becomes U+FFFD.
    bool SetData(size_t length, const void* buffer) override;

private:
    wxString m_text;
};
