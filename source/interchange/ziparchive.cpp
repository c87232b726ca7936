#include "interchange/ziparchive.h"

#include "documents/documentstreams.h"

#include <wx/log.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <memory>

ZipEntryRead ReadZipEntry(const wxString& path, const wxString& name, std::string& bytes)
{
    bytes.clear();
    wxFFileInputStream file(path, "rb");
    if (!file.IsOk())
        return ZipEntryRead::kUnreadable;
    wxZipInputStream zip(file, wxConvUTF8);
    std::unique_ptr<wxZipEntry> entry;
    while (zip.IsOk() && (entry.reset(zip.GetNextEntry()), entry != nullptr)) {
        if (entry->GetName(wxPATH_UNIX) != name)
            continue;
        switch (ReadStreamWithin(zip, kMaxZipEntryBytes, bytes)) {
        case BoundedCopy::Whole:
            return ZipEntryRead::kRead;
        case BoundedCopy::TooLarge:
            bytes.clear();
            return ZipEntryRead::kTooLarge;
        case BoundedCopy::Failed:
            break;
        }
        bytes.clear();
        return ZipEntryRead::kUnreadable;
    }
    return ZipEntryRead::kMissing;
}
