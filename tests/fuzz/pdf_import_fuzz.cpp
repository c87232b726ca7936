#include "fuzz_import.h"
#include "interchange/pdfimport.h"

ORVANE_FUZZ_TARGET(pdf_import)
{
    return FuzzImport<PDFImporter>("input.pdf", data, size);
}
