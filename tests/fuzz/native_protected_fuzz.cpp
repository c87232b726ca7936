// A protected document: the input is the archive inside, enciphered here
// with the password the password question is then answered with, so the
// fuzzer reaches the archive reader through the deciphering stream. An
// input whose first byte is 0 is taken as the whole file instead, which
// reaches the header's own reading.
#include "document_fuzz.h"
#include "documents/filestream.h"

ORVANE_FUZZ_TARGET(native_protected)
{
    if (size == 0)
        return 0;
    const wxString path = WriteFuzzInput("input.orvane", data + 1, size - 1);
    if (data[0] != 0) {
        VLFileOutputStream out(path, FuzzPassword(), "hint");
        out.Write(data + 1, size - 1);
        out.Close();
    }
    return FuzzDocument([&](Document& document) { return document.Load(path, false); });
}
