#define POINTERHOLDER_TRANSITION 4
#include "printing/pdfprotect.h"

#include "foundation/applog.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>
#include <string>

bool RewritePdf(const wxString& source, const wxString& target, const wxString& password)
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
