// The PDF module: rewriting a finished PDF file through qpdf, loaded on
// first use (see pdfrewritemodule.h).
#define POINTERHOLDER_TRANSITION 4
#include "printing/pdfrewritemodule.h"

#include "foundation/programmodule.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <qpdf/QUtil.hh>

#include <cstring>
#include <exception>
#include <string>
#include <vector>

namespace {

QPDFObjectHandle Number(double value)
{
    return QPDFObjectHandle::newReal(value, 2);
}

// Each note as a text annotation of its page, after the page's links.
void AddTextNotes(QPDF& pdf, const PdfModuleNote* notes, size_t count)
{
    std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();
    for (size_t n = 0; n < count; ++n) {
        const PdfModuleNote& note = notes[n];
        if (note.page >= pages.size())
            continue;
        QPDFPageObjectHelper& page = pages[note.page];
        QPDFObjectHandle box = page.getMediaBox();
        if (!box.isArray() || box.getArrayNItems() != 4)
            continue;
        // PDF counts upward from the page's bottom edge.
        const double top = box.getArrayItem(3).getNumericValue();
        QPDFObjectHandle annotation = QPDFObjectHandle::newDictionary();
        annotation.replaceKey("/Type", QPDFObjectHandle::newName("/Annot"));
        annotation.replaceKey("/Subtype", QPDFObjectHandle::newName("/Text"));
        annotation.replaceKey("/Name", QPDFObjectHandle::newName("/Comment"));
        annotation.replaceKey("/Rect", QPDFObjectHandle::newArray(std::vector<QPDFObjectHandle>{
                                           Number(note.x), Number(top - note.y - note.height),
                                           Number(note.x + note.width), Number(top - note.y)}));
        annotation.replaceKey("/Contents", QPDFObjectHandle::newUnicodeString(note.text));
        annotation.replaceKey("/P", page.getObjectHandle());
        QPDFObjectHandle annots = page.getObjectHandle().getKey("/Annots");
        if (!annots.isArray()) {
            annots = QPDFObjectHandle::newArray();
            page.getObjectHandle().replaceKey("/Annots", annots);
        }
        annots.appendItem(pdf.makeIndirectObject(annotation));
    }
}

// 32 random bytes from the system's source, as hexadecimal digits.
std::string RandomOwnerPassword()
{
    unsigned char bytes[32];
    QUtil::initializeWithRandomBytes(bytes, sizeof bytes);
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string password;
    for (unsigned char byte : bytes) {
        password += kDigits[byte >> 4];
        password += kDigits[byte & 0x0F];
    }
    return password;
}

}  // namespace

ORVANE_MODULE_EXPORT int OrvaneRewritePdf(const char* source, const char* target, const char* password,
                                          const PdfModuleNote* notes, size_t note_count, char* error,
                                          size_t error_size)
{
    try {
        QPDF pdf;
        // The object cairo leaves out is recovered as null, without a word
        // on the standard error stream.
        pdf.setSuppressWarnings(true);
        pdf.processFile(source);
        AddTextNotes(pdf, notes, note_count);
        QPDFWriter writer(pdf, target);
        if (password[0] != 0) {
            // A reader with the password may read, print and copy text. The
            // owner password lifts those limits, so nobody may know it.
            const std::string owner = RandomOwnerPassword();
            writer.setR6EncryptionParameters(password, owner.c_str(), true, true, false, false, false,
                                             false, qpdf_r3p_full, true);
        }
        writer.write();
    } catch (const std::exception& failure) {
        // qpdf's messages name files and objects, never the password.
        if (error_size > 0) {
            std::strncpy(error, failure.what(), error_size - 1);
            error[error_size - 1] = 0;
        }
        return 0;
    }
    return 1;
}
