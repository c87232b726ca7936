#include "foundation/clipboardformats.h"

#include "foundation/applog.h"
#include "foundation/folders.h"
#include "foundation/textutil.h"

wxString ClipboardFormatName(const char* suffix)
{
    return wxString(kApplicationIdentifier) + wxString::FromUTF8(suffix);
}

bool ClipboardTextDataObject::SetData(const wxDataFormat& format, size_t length, const void* buffer)
{
    if (length > kMaxClipboardBytes) {
        AppLog(wxString::Format(wxS("ClipboardTextDataObject::SetData(): %zu bytes refused"), length));
        SetText(wxString());
        return false;
    }
    if (!wxTextDataObject::SetData(format, length, buffer))
        return false;
    SetText(ReplaceInvalidCharacters(GetText()));
    return true;
}
