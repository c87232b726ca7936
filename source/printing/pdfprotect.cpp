#include "printing/pdfprotect.h"

#include "foundation/applog.h"
#include "foundation/programmodule.h"
#include "printing/pdfrewritemodule.h"

#include <string>

bool RewritePdf(const wxString& source, const wxString& target, const wxString& password,
                const std::vector<PdfTextNote>& notes)
{
    auto* rewrite = FindModuleFunctionAs<RewritePdfFunction>(kPdfModule, kRewritePdfName);
    if (rewrite == nullptr) {
        AppLog("RewritePdf(): the PDF module could not be loaded");
        return false;
    }
    // The module keeps the names it is given while it works: they outlive it.
    const std::string source_name = source.utf8_string();
    const std::string target_name = target.utf8_string();
    const std::string secret = password.utf8_string();
    std::vector<std::string> texts;
    texts.reserve(notes.size());
    std::vector<PdfModuleNote> module_notes;
    module_notes.reserve(notes.size());
    for (const PdfTextNote& note : notes) {
        texts.push_back(note.text.utf8_string());
        module_notes.push_back({note.page, note.x, note.y, note.width, note.height, texts.back().c_str()});
    }
    char error[1024] = {};
    if (rewrite(source_name.c_str(), target_name.c_str(), secret.c_str(), module_notes.data(),
                module_notes.size(), error, sizeof error) != 0)
        return true;
    AppLog(wxString::Format("RewritePdf(): %s", wxString::FromUTF8(error)));
    return false;
}
