#include "documents/documentstreams.h"

#include <wx/filename.h>
#include <wx/datetime.h>
#include <wx/stream.h>
#include <wx/xml/xml.h>
#include <wx/zipstrm.h>

#include <cstdlib>
#include <string>
#include <vector>

bool CopyWholeStream(wxInputStream& in, wxOutputStream& out)
{
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        in.Read(buffer.data(), buffer.size());
        const size_t count = in.LastRead();
        if (count > 0) {
            out.Write(buffer.data(), count);
            if (out.LastWrite() != count)
                return false;
        }
        const wxStreamError state = in.GetLastError();
        if (state == wxSTREAM_EOF)
            return true;
        if (state != wxSTREAM_NO_ERROR)
            return false;
        if (count == 0)
            return in.Eof();
    }
}

int CreateExclusiveTempFile(const wxString& folder, wxString& path)
{
    const wxString pattern = folder + wxFILE_SEP_PATH + ".vl-XXXXXX.zip";
    const wxScopedCharBuffer bytes = pattern.fn_str();
    std::string name(bytes.data(), bytes.length());
    const int fd = mkstemps(name.data(), 4);
    if (fd < 0)
        return -1;
    path = wxString(name.c_str(), *wxConvFileName);
    return fd;
}

wxZipEntry* NewDocumentEntry(const wxString& name)
{
    auto* entry = new wxZipEntry(name, wxDateTime::Now(), wxInvalidOffset);
    entry->SetSystemMadeBy(wxZIP_SYSTEM_UNIX);
    return entry;
}

std::unique_ptr<wxXmlDocument> ParseDocumentXml(wxInputStream& stream)
{
    auto document = std::make_unique<wxXmlDocument>();
    if (!document->Load(stream, "UTF-8", wxXMLDOC_KEEP_WHITESPACE_NODES) ||
        document->GetRoot() == nullptr)
        return nullptr;
    return document;
}
