#define POINTERHOLDER_TRANSITION 4
#include "printing/pdfprotect.h"

#include "foundation/applog.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>
#include <string>

namespace {

QPDFObjectHandle Number(double value)
{
    return QPDFObjectHandle::newReal(value, 2);
}

// Each note as a text annotation of its page, after the page's links.
void AddTextNotes(QPDF& pdf, const std::vector<PdfTextNote>& notes)
{
    std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();
    for (const PdfTextNote& note : notes) {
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
        annotation.replaceKey("/Contents", QPDFObjectHandle::newUnicodeString(note.text.utf8_string()));
        annotation.replaceKey("/P", page.getObjectHandle());
        QPDFObjectHandle annots = page.getObjectHandle().getKey("/Annots");
        if (!annots.isArray()) {
            annots = QPDFObjectHandle::newArray();
            page.getObjectHandle().replaceKey("/Annots", annots);
        }
        annots.appendItem(pdf.makeIndirectObject(annotation));
    }
}

}  // namespace

bool RewritePdf(const wxString& source, const wxString& target, const wxString& password,
                const std::vector<PdfTextNote>& notes)
{
    try {
        // qpdf keeps the names it is given: they must outlive it.
        const std::string source_name = source.utf8_string();
        const std::string target_name = target.utf8_string();
        QPDF pdf;
        // The object cairo leaves out is recovered as null, without a word
        // on the standard error stream.
        pdf.setSuppressWarnings(true);
        pdf.processFile(source_name.c_str());
        AddTextNotes(pdf, notes);
        QPDFWriter writer(pdf, target_name.c_str());
        if (!password.empty()) {
            const std::string secret = password.utf8_string();
            // The owner may do everything; a reader with the password may
            // read, print and copy text.
            writer.setR6EncryptionParameters(secret.c_str(), secret.c_str(), true, true, false,
                                             false, false, false, qpdf_r3p_full, true);
        }
        writer.write();
    } catch (const std::exception& error) {
        // qpdf's messages name files and objects, never the password.
        AppLog(wxString::Format("RewritePdf(): %s", wxString::FromUTF8(error.what())));
        return false;
    }
    return true;
}
