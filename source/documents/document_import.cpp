#include "documents/document.h"

#include "foundation/applog.h"
#include "interchange/adobestoryimport.h"
#include "interchange/celtximport.h"
#include "interchange/epubexport.h"
#include "interchange/fdrimport.h"
#include "interchange/fdxexport.h"
#include "interchange/fdximport.h"
#include "interchange/fountainexport.h"
#include "interchange/fountainimport.h"
#include "interchange/highland.h"
#include "interchange/htmlexport.h"
#include "interchange/htmlimport.h"
#include "interchange/moviemagic.h"
#include "interchange/pdfimport.h"
#include "interchange/rtfexport.h"
#include "interchange/rtfimport.h"
#include "interchange/scrivener.h"
#include "interchange/textexport.h"
#include "interchange/textimport.h"
#include "model/screenplay.h"

#include <wx/filename.h>

namespace {

// The target with ".extension" appended when its file name has none.
wxString WithExtension(const wxString& path, const wxString& extension)
{
    if (wxFileName(path).HasExt())
        return path;
    return path + "." + extension;
}

template <typename ImporterType>
bool RunImporter(Screenplay& screenplay, const wxString& path)
{
    ImporterType importer(screenplay, path);
    return importer.Run();
}

template <typename ExporterType, typename... Options>
bool RunExporter(Screenplay& screenplay, const wxString& log_line, const wxString& path,
                 const wxString& extension, Options... options)
{
    AppLog(wxString::Format(log_line, path));
    ExporterType exporter(screenplay, WithExtension(path, extension), options...);
    return exporter.Run();
}

}  // namespace

bool Document::ImportAdobeStory(const wxString& path)
{
    return RunImporter<AdobeStoryImporter>(*m_screenplay, path);
}

bool Document::ImportCeltx(const wxString& path)
{
    return RunImporter<CeltxImporter>(*m_screenplay, path);
}

bool Document::ImportFDR(const wxString& path)
{
    return RunImporter<FDRImporter>(*m_screenplay, path);
}

bool Document::ImportFDX(const wxString& path)
{
    return RunImporter<FDXImporter>(*m_screenplay, path);
}

bool Document::ImportFountain(const wxString& path)
{
    return RunImporter<FountainImporter>(*m_screenplay, path);
}

bool Document::ImportHighland(const wxString& path)
{
    return RunImporter<HighlandImporter>(*m_screenplay, path);
}

bool Document::ImportHTML(const wxString& path)
{
    return RunImporter<HTMLImporter>(*m_screenplay, path);
}

bool Document::ImportMMSW(const wxString& path)
{
    return RunImporter<MMSWImporter>(*m_screenplay, path);
}

bool Document::ImportPDF(const wxString& path)
{
    return RunImporter<PDFImporter>(*m_screenplay, path);
}

bool Document::ImportFormattedText(const wxString& path)
{
    return RunImporter<FormattedTextImporter>(*m_screenplay, path);
}

bool Document::ImportUnformattedText(const wxString& path)
{
    return RunImporter<UnformattedTextImporter>(*m_screenplay, path);
}

bool Document::ExportAsAvidText(const wxString& path)
{
    // The Avid text is formatted text with both options on; its log line
    // names the formatted-text export.
    return RunExporter<AvidTextExporter>(*m_screenplay, "Document::ExportAsFormattedText(%s)",
                                         path, "txt");
}

bool Document::ExportAsEPUB(const wxString& path)
{
    return RunExporter<EPUBExporter>(*m_screenplay, "Document::ExportAsEPUB(%s)", path, "epub");
}

bool Document::ExportAsFDX(const wxString& path)
{
    // The XML library's messages during the export go to the log.
    LogTargetGuard guard;
    return RunExporter<FDXExporter>(*m_screenplay, "Document::ExportAsFDX(%s)", path, "fdx");
}

bool Document::ExportAsHTML(const wxString& path)
{
    return RunExporter<HTMLExporter>(*m_screenplay, "Document::ExportAsHTML(%s)", path, "html");
}

bool Document::ExportAsFormattedText(const wxString& path)
{
    return RunExporter<FormattedTextExporter>(*m_screenplay,
                                              "Document::ExportAsFormattedText(%s)", path, "txt",
                                              false, false);
}

bool Document::ExportAsFountain(const wxString& path)
{
    return RunExporter<FountainExporter>(*m_screenplay, "Document::ExportAsFountain(%s)", path,
                                         "fountain");
}

bool Document::ExportAsUnformattedText(const wxString& path)
{
    return RunExporter<UnformattedTextExporter>(*m_screenplay,
                                                "Document::ExportAsUnformattedText(%s)", path,
                                                "txt");
}

bool Document::ImportRTF(const wxString& path)
{
    return RunImporter<RTFImporter>(*m_screenplay, path);
}

bool Document::ImportScrivener(const wxString& path)
{
    m_screenplay->SetTitlePageFields({});
    ScrivenerImporter importer(*m_screenplay, path);
    const bool imported = importer.ImportProject();
    if (importer.IsCancelled())
        failure_reported = true;
    return imported;
}

bool Document::ExportAsRTF(const wxString& path)
{
    return RunExporter<RTFExporter>(*m_screenplay, "Document::ExportAsRTF(%s)", path, "rtf");
}

bool Document::ExportAsScrivenerRTF(const wxString& path)
{
    return RunExporter<ScrivenerRTFExporter>(*m_screenplay, "Document::ExportAsScrivenerRTF(%s)",
                                             path, "rtf");
}
