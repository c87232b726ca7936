#include "printing/pdfoutput.h"

#include "foundation/applog.h"
#include "foundation/version.h"
#include "model/layoutcell.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/viewerservices.h"
#include "printing/outputflag.h"
#include "printing/outputnotes.h"
#include "printing/outputpage.h"
#include "printing/outputpages.h"
#include "printing/pdfprotect.h"
#include "printing/printdialog.h"

#include <wx/dcgraph.h>
#include <wx/filename.h>
#include <wx/graphics.h>

#include <cairo-pdf.h>
#include <cairo.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double kPointsPerInch = 72.0;

// A text inside a quoted cairo tag attribute: quotes and backslashes are
// escaped, so no link text can add attributes of its own.
std::string QuoteAttribute(const wxString& text)
{
    std::string quoted = "'";
    for (const char c : text.utf8_string()) {
        if (c == '\'' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "'";
}

// The destination name of a bookmark inside the file.
wxString DestinationName(const wxString& bookmark)
{
    return "bm:" + bookmark;
}

bool IsWebLink(const wxString& link)
{
    return link.Contains("://") || link.StartsWith("mailto:");
}

struct Destination {
    size_t page = 0;  // index into the output pages
    double x = 0;     // points from the page's top-left corner
    double y = 0;
};

// Where the script's bookmarked paragraphs start on the output pages (the
// first of equal names wins, as links find them).
std::map<wxString, Destination> FindDestinations(Screenplay& screenplay, const OutputChoices& choices,
                                                 double scale, double yscale)
{
    std::map<wxString, Destination> found;
    size_t index = 0;
    ForEachOutputPage(screenplay, choices, [&](const PageInfo& page, bool title) {
        const size_t p = index++;
        if (title)
            return;
        const LayoutArray& cells = page.layout;
        for (size_t i = 0; i < cells.GetCount(); ++i) {
            const LayoutCell& cell = cells[i];
            const Paragraph* paragraph = cell.range_start.paragraph;
            if (cell.text_cell == 0 || paragraph == nullptr || paragraph->Extras().bookmark.empty() ||
                cell.range_start.offset != 0 || found.count(paragraph->Extras().bookmark) != 0)
                continue;
            found[paragraph->Extras().bookmark] = {p, cell.x * scale, static_cast<int>(cell.y * yscale) * scale};
        }
    });
    return found;
}

class PdfWriter {
public:
    PdfWriter(Screenplay& screenplay, const OutputChoices& choices)
        : m_screenplay(screenplay), m_choices(choices), m_drawer(screenplay, choices.options)
    {
    }

    bool Write(const wxString& path, const wxString& title, const wxString& watermark);
    // Whether any page got a link annotation.
    bool HasLinks() const { return m_links; }
    // The notes of the pages written, to add as text annotations.
    std::vector<PdfTextNote>& GetNotes() { return m_notes; }

private:
    void SetMetadata(cairo_surface_t* surface, const wxString& title);
    void AddOutline(cairo_surface_t* surface);
    void MarkPage(cairo_t* cr, const PageInfo& page, size_t index);
    void NotePage(const PageInfo& page, size_t index);

    Screenplay& m_screenplay;
    const OutputChoices& m_choices;
    OutputPageDrawer m_drawer;
    std::map<wxString, Destination> m_destinations;
    double m_scale = 1.0;
    double m_yscale = 1.0;
    bool m_links = false;
    int m_ppi_x = 0;
    std::vector<PdfTextNote> m_notes;
};

bool PdfWriter::Write(const wxString& path, const wxString& title, const wxString& watermark)
{
    const int ppi_x = m_screenplay.viewer != nullptr ? m_screenplay.viewer->GetHorizontalPixelsPerInch() : 0;
    const int ppi_y = m_screenplay.viewer != nullptr ? m_screenplay.viewer->GetVerticalPixelsPerInch() : 0;
    if (ppi_x <= 0 || ppi_y <= 0) {
        AppLog("PDFOutput::Export(): nothing to write");
        return false;
    }
    m_scale = kPointsPerInch / ppi_x;
    m_ppi_x = ppi_x;
    m_yscale = static_cast<double>(ppi_x) / ppi_y;
    const double width = m_screenplay.page_width / 254.0 * kPointsPerInch;
    const double height = m_screenplay.page_height / 254.0 * kPointsPerInch;
    cairo_surface_t* surface = cairo_pdf_surface_create(path.utf8_string().c_str(), width, height);
    SetMetadata(surface, title);
    cairo_t* cr = cairo_create(surface);
    if (m_choices.options.include_bookmarks_and_links)
        m_destinations = FindDestinations(m_screenplay, m_choices, m_scale, m_yscale);
    size_t count = 0;
    {
        wxGraphicsContext* gc = wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(cr);
        wxGCDC dc(gc);
        ForEachOutputPage(m_screenplay, m_choices, [&](const PageInfo& page, bool) {
            m_drawer.DrawPage(dc, page, m_scale, watermark);
            gc->Flush();
            if (m_choices.options.include_bookmarks_and_links)
                MarkPage(cr, page, count);
            if (m_choices.options.include_notes)
                NotePage(page, count);
            cairo_show_page(cr);
            ++count;
        });
    }
    if (count == 0) {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
        AppLog("PDFOutput::Export(): no pages to write");
        return false;
    }
    if (m_choices.options.include_bookmarks_and_links)
        AddOutline(surface);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        AppLog(wxString::Format("PDFOutput::Export(): %s", cairo_status_to_string(status)));
        return false;
    }
    return true;
}

void PdfWriter::SetMetadata(cairo_surface_t* surface, const wxString& title)
{
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title.utf8_string().c_str());
    const wxString author = m_screenplay.GetTitlePageField("Author");
    if (!author.empty())
        cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_AUTHOR, author.utf8_string().c_str());
    const wxString creator = "Orvane " + GetVersionString();
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, creator.utf8_string().c_str());
}

// The page's bookmark destinations and its link areas, in points from the
// page's corner (the context's own transformation set aside meanwhile).
void PdfWriter::MarkPage(cairo_t* cr, const PageInfo& page, size_t index)
{
    cairo_save(cr);
    cairo_identity_matrix(cr);
    for (const auto& [name, dest] : m_destinations) {
        if (dest.page != index)
            continue;
        const std::string attributes = "name=" + QuoteAttribute(DestinationName(name)) +
                                       wxString::Format(" x=%g y=%g", dest.x, dest.y).utf8_string();
        cairo_tag_begin(cr, CAIRO_TAG_DEST, attributes.c_str());
        cairo_tag_end(cr, CAIRO_TAG_DEST);
    }
    const LayoutArray& cells = page.layout;
    for (size_t i = 0; i < cells.GetCount(); ++i) {
        const LayoutCell& cell = cells[i];
        const wxString& link = cell.format->link;
        if (link.empty() || cell.text_cell == 0)
            continue;
        std::string target;
        if (IsWebLink(link))
            target = "uri=" + QuoteAttribute(link);
        else if (m_destinations.count(link) != 0)
            target = "dest=" + QuoteAttribute(DestinationName(link));
        else
            continue;  // a bookmark that is not in the file
        const double x = cell.x * m_scale;
        const double y = static_cast<int>(cell.y * m_yscale) * m_scale;
        const std::string attributes =
            target + wxString::Format(" rect=[%g %g %g %g]", x, y, cell.width * m_scale,
                                      cell.height * m_scale).utf8_string();
        cairo_tag_begin(cr, CAIRO_TAG_LINK, attributes.c_str());
        cairo_tag_end(cr, CAIRO_TAG_LINK);
        m_links = true;
    }
    cairo_restore(cr);
}

void PdfWriter::NotePage(const PageInfo& page, size_t index)
{
    for (const OutputNote& note : FindPageNotes(m_screenplay, page, m_ppi_x, m_yscale)) {
        const wxRect& r = note.icon;
        m_notes.push_back({index, r.x * m_scale, r.y * m_scale, r.width * m_scale, r.height * m_scale, note.text});
    }
}

void PdfWriter::AddOutline(cairo_surface_t* surface)
{
    // In script order: the order of the pages, then of the places on them.
    std::multimap<std::pair<size_t, double>, wxString> ordered;
    for (const auto& [name, dest] : m_destinations)
        ordered.emplace(std::make_pair(dest.page, dest.y), name);
    for (const auto& [where, name] : ordered) {
        const std::string link = "dest=" + QuoteAttribute(DestinationName(name));
        cairo_pdf_surface_add_outline(surface, CAIRO_PDF_OUTLINE_ROOT, name.utf8_string().c_str(),
                                      link.c_str(), static_cast<cairo_pdf_outline_flags_t>(0));
    }
}

}  // namespace

PDFOutput::PDFOutput(Screenplay& screenplay, const PrintDialog& dialog, const wxString& path)
    : PDFOutput(screenplay, dialog.GetChoices(), path)
{
}

PDFOutput::PDFOutput(Screenplay& screenplay, const OutputChoices& choices, const wxString& path)
    : m_screenplay(screenplay), m_choices(choices), m_path(path)
{
    m_title = screenplay.GetDocumentName();
}

void PDFOutput::RegisterFonts()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    AppLog("PDFOutput: Registering fonts");
}

bool PDFOutput::Export(const wxString& watermark)
{
    RegisterFonts();
    bool links = false;
    std::vector<PdfTextNote> notes;
    // With a password cairo writes the plain file in the private cache
    // folder, and qpdf writes the protected target from it.
    if (!m_choices.password.empty()) {
        const PlainPdfFile plain;
        return !plain.GetPath().empty() && WriteFile(plain.GetPath(), watermark, links, notes) &&
               RewritePdf(plain.GetPath(), m_path, m_choices.password, notes);
    }
    // A file with links or notes is written afresh by qpdf beside itself.
    const wxString folder = wxFileName(m_path).GetPathWithSep();
    bool written = WriteFile(m_path, watermark, links, notes);
    if (written && (links || !notes.empty())) {
        const wxString fresh = wxFileName::CreateTempFileName(folder + ".orvane-pdf-");
        written = !fresh.empty() && RewritePdf(m_path, fresh, wxString(), notes) &&
                  wxRenameFile(fresh, m_path, true);
        if (!fresh.empty() && wxFileName::FileExists(fresh))
            wxRemoveFile(fresh);
    }
    return written;
}

bool PDFOutput::WriteFile(const wxString& path, const wxString& watermark, bool& links,
                          std::vector<PdfTextNote>& notes)
{
    OutputFlag flag(m_screenplay);
    PdfWriter writer(m_screenplay, m_choices);
    const bool written = writer.Write(path, m_title, watermark);
    links = writer.HasLinks();
    notes = std::move(writer.GetNotes());
    return written;
}
