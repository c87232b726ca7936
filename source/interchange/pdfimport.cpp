#include "interchange/pdfimport.h"

#include "documents/document.h"
#include "documents/documentview.h"
#include "foundation/applog.h"
#include "foundation/charclass.h"
#include "foundation/messagebox.h"
#include "foundation/programmodule.h"
#include "foundation/textutil.h"
#include "interchange/pdfshowntext.h"
#include "interchange/pdftextmodule.h"
#include "interchange/textimport.h"
#include "model/screenplay.h"

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/progdlg.h>
#include <wx/toplevel.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace {

bool IsDigit(wxUniChar c)
{
    return c >= '0' && c <= '9';
}

// The shown text as it counts: control characters go (a tab among them),
// a no-break space is a space.
wxString CleanPiece(const wxString& text)
{
    wxString clean;
    clean.reserve(text.length());
    for (const wxUniChar c : text) {
        if (c < 0x20)
            continue;
        clean += c == 0xA0 ? wxUniChar(' ') : c;
    }
    return clean;
}

size_t CountLeading(const wxString& text, size_t from, wxUniChar c)
{
    size_t count = 0;
    while (from + count < text.length() && text[from + count] == c)
        ++count;
    return count;
}

wxString WithoutTrailing(wxString text, const wxString& characters)
{
    const size_t end = text.find_last_not_of(characters);
    text.erase(end == wxString::npos ? 0 : end + 1);
    return text;
}

// A line that holds only a page number: the number alone, or with a
// period after it, written as a whole number is written (no leading zeros).
bool IsBareNumber(const wxString& line)
{
    size_t digits = 0;
    while (digits < line.length() && IsDigit(line[digits]))
        ++digits;
    const wxString number = line.Left(digits);
    const size_t zeros = CountLeading(number, 0, '0');
    const wxString written = zeros == digits ? wxString("0") : number.Mid(zeros);
    return line == written || line == written + ".";
}

// A header line that ends with the page number: "Page" right before the
// number's digits, or two spaces (a title with its page number set off).
bool EndsWithPageNumber(const wxString& line)
{
    if (line.empty())
        return false;
    size_t end = line.length();
    if (line.Last() == '.' && end >= 2 && IsDigit(line[end - 2]))
        --end;
    else if (!IsDigit(line.Last()))
        return false;
    size_t before = end - 1;
    while (before > 1 && IsDigit(line[before]))
        --before;
    if (before >= 4 && line.Mid(before - 4, 4).CmpNoCase("Page") == 0)
        return true;
    return before >= 2 && line[before - 1] == ' ' && line[before - 2] == ' ';
}

}  // namespace

// ---- Lines from positioned pieces

void PdfLineBuilder::AddPiece(wxString text, double x, double y, double width, double font_size)
{
    text = CleanPiece(text);
    if (text.empty())
        return;
    const double height = std::abs(font_size);
    const double font_width = std::abs(font_size);
    const double dy = std::abs(y - m_last_y);
    wxString separator;
    if (dy > 1.5 * height) {
        separator = "\n\n";
    } else if (dy > 0.5 * height) {
        const wxString line = TrimText(m_current, true);
        const wxString piece = TrimText(text, true);
        const size_t length = m_current.length();
        if (length >= 2 && m_current.Last() == '-' && IsLetter(m_current[length - 2]) &&
            IsLetter(text[0])) {
            // A word hyphenated at the line's end goes on, hyphen and all.
        } else if (line.StartsWith("(") && !line.EndsWith(")") && !piece.StartsWith("(") &&
                   piece.EndsWith(")")) {
            // A parenthetical goes on; its words keep the space between them.
            if (!m_current.EndsWith(" ") && !text.StartsWith(" "))
                text.Prepend(' ');
        } else {
            separator = "\n";
        }
    } else if (y < m_last_y + 0.25 * height) {
        if (dy < 0.25 * height) {
            const double gap = x - (m_last_x + m_last_width);
            if (gap > 0.5 * font_width) {
                separator = "\t";
            } else if (gap >= 0.025) {
                text.Prepend(' ');
            } else if (x < m_last_x + m_last_width - 5 * font_width || (m_last_x > x && y == m_last_y)) {
                if (!TrimText(text, true).empty())
                    separator = "\n\n";
            }
        } else {
            separator = "\n\n";
            m_upward_shift_line = static_cast<int>(m_lines.size()) + (m_current.empty() ? 0 : 1);
        }
    }
    m_last_x = x;
    m_last_y = y;
    m_last_width = width;
    // A revision asterisk drawn on its own is no text of the script.
    if (text == "*")
        return;
    if (separator.empty()) {
        m_current += text;
        return;
    }
    // A page's text never starts with line breaks.
    if (m_lines.empty() && m_current.empty())
        separator.clear();
    RemovePageFurniture();
    m_current = separator + text;
}

void PdfLineBuilder::RemovePageFurniture()
{
    if (m_current.empty())
        return;
    const size_t breaks = CountLeading(m_current, 0, '\n');
    const size_t tabs = CountLeading(m_current, breaks, '\t');
    wxString line = SanitizeText(WithoutTrailing(m_current.Mid(breaks + tabs), " \t\n\r\v\f"));
    m_current.clear();

    bool page_number = false;
    if (line == "*" || line == "(CONTINUED)" || line == "(MORE)" || line.Left(10) == "CONTINUED:") {
        line.clear();
    } else if (!line.empty() && IsDigit(line[0])) {
        if (IsBareNumber(line))
            line.clear();
    } else if (EndsWithPageNumber(line)) {
        page_number = true;
        line.clear();
    }
    if (page_number && !m_lines.empty() &&
        static_cast<int>(m_lines.size()) - 1 == m_upward_shift_line)
        m_lines.RemoveAt(m_lines.size() - 1);

    const wxString leading(breaks, '\n');
    if (m_lines.empty()) {
        m_lines.Add(leading + line);
        return;
    }
    wxString& last = m_lines.Last();
    const size_t last_breaks = CountLeading(last, 0, '\n');
    const wxString lower = line.Lower();
    if (line == "(") {
        last.insert(last_breaks, "(");
    } else if (line == ")") {
        last += ")";
    } else if (line == "( )" || line == "(\t)") {
        last.insert(last_breaks, "(");
        last += ")";
    } else if (lower == "(cont'd)" || lower == wxString::FromUTF8("(cont\xE2\x80\x99" "d)")) {
        // The continuation mark under a character name goes.
    } else if (line.EndsWith("*")) {
        line.RemoveLast();
        m_lines.Add(leading + WithoutTrailing(line, " \t\n\r\v\f"));
    } else if (tabs > 0) {
        // A piece set off by a wide gap joins its line; on a line that holds
        // nothing yet (a scene number went) it starts the text itself.
        if (last_breaks < last.length())
            last += " ";
        last += line;
    } else {
        m_lines.Add(leading + line);
    }
}

wxString PdfLineBuilder::FinishPage()
{
    RemovePageFurniture();
    wxString text;
    if (!m_lines.empty()) {
        for (const wxString& line : m_lines)
            text += WithoutTrailing(line, " \t");
        text += "\n\n";
    }
    m_lines.clear();
    m_last_x = m_last_y = m_last_width = 0;
    return text;
}

// ---- Pieces from Poppler's words

void PdfPieceGatherer::AddWord(const PdfWord& word)
{
    if (word.text.empty())
        return;
    const double size = word.font_size;
    const double gap = word.left - m_right;
    const bool same_piece = !m_text.empty() && std::abs(word.bottom - m_baseline) < 0.25 * size &&
                            std::abs(size - m_font_size) < 0.05 * size &&
                            gap > -0.25 * m_character_width && gap <= 1.5 * m_character_width;
    if (same_piece) {
        if (m_space_after)
            m_text += ' ';
    } else {
        Flush();
        m_left = word.left;
        m_baseline = word.bottom;
        m_font_size = size;
    }
    m_text += word.text;
    m_right = word.right;
    m_space_after = word.space_after;
    m_character_width = (word.right - word.left) / static_cast<double>(word.text.length());
}

void PdfPieceGatherer::Flush()
{
    if (!m_text.empty())
        m_lines.AddPiece(m_text, m_left, m_baseline, m_right - m_left, m_font_size);
    m_text.clear();
}

// ---- The import

namespace {

// Poppler's own messages on a damaged file go to the application log, up
// to a limit: a broken file may repeat one complaint without end.
constexpr int kLoggedPopplerMessages = 100;

struct PageReading {
    PdfLineBuilder lines;
    PdfPieceGatherer pieces{lines};
    wxString text;
    bool page_open = false;
    int logged = 0;
    wxProgressDialog* progress = nullptr;
    int last_progress = -1;

    void EndPage()
    {
        if (!page_open)
            return;
        pieces.Flush();
        text += lines.FinishPage();
        page_open = false;
    }
};

void OnPage(void* closure, int index, int count)
{
    auto& reading = *static_cast<PageReading*>(closure);
    reading.EndPage();
    reading.page_open = true;
    if (reading.progress == nullptr || count <= 0)
        return;
    const int value = 65 + (25 * index) / count;
    if (value == reading.last_progress)
        return;
    reading.last_progress = value;
    if (value <= 80)
        reading.progress->Update(value, _("Finding text and layout..."));
    else
        reading.progress->Update(value);
}

void OnWord(void* closure, const PdfTextWord* word)
{
    auto& reading = *static_cast<PageReading*>(closure);
    const PdfWord added{ReplaceInvalidCharacters(wxString::FromUTF8(word->text)),
                        word->left,
                        word->right,
                        word->bottom,
                        word->font_size,
                        word->space_after != 0};
    // A box that is no number places nothing.
    for (double value : {added.left, added.right, added.bottom, added.font_size}) {
        if (!std::isfinite(value))
            return;
    }
    reading.pieces.AddWord(added);
}

void OnLog(void* closure, const char* message)
{
    auto& reading = *static_cast<PageReading*>(closure);
    if (reading.logged < kLoggedPopplerMessages)
        AppLog("PDFImporter: " + ReplaceInvalidCharacters(wxString::FromUTF8(message)));
    else if (reading.logged == kLoggedPopplerMessages)
        AppLog("PDFImporter: further messages on this file are not logged");
    ++reading.logged;
}

}  // namespace

PDFImporter::PDFImporter(Screenplay& screenplay, const wxString& file_name, const wxString& text_module)
    : Importer(screenplay, file_name), m_text_module(text_module)
{
}

PDFImporter::~PDFImporter()
{
    delete m_progress;
}

wxString PDFImporter::ExtractText(const std::string& bytes)
{
    auto* read = FindModuleFunctionAs<ReadPdfTextFunction>(kPdfTextModule, kReadPdfTextName);
    return read != nullptr ? ReadText(read, bytes, nullptr) : wxString();
}

wxString PDFImporter::ReadText(ReadPdfTextFunction* read, const std::string& bytes, wxProgressDialog* progress)
{
    PageReading reading;
    reading.progress = progress;
    const PdfTextSink sink{&reading, &OnPage, &OnWord, &OnLog};
    const int result = read(bytes.data(), bytes.size(), &sink);
    reading.EndPage();
    if (result == kPdfTextLocked)
        AppLog("PDFImporter: the file is protected by a password; its text cannot be read");
    else if (result != kPdfTextRead)
        AppLog("PDFImporter: the file is no PDF that can be read");
    return reading.text;
}

bool PDFImporter::Import()
{
    // A file larger than any PDF the reader takes (it counts in 32 bits) is
    // left unread and read as one without text.
    std::string bytes;
    const wxULongLong size = wxFileName::GetSize(m_file_name);
    if ((size == wxInvalidSize || size <= INT32_MAX) && !ReadWholeFile(m_file_name, bytes))
        return false;
    if (PdfStreamShowsMoreThan(bytes, kMaxPdfShownBytesPerStream)) {
        ReportRefusedFile(_("One of its pages shows more text than any page of a script."));
        return false;
    }
    // Without its reader the file's text is unknown, not missing.
    auto* read = FindModuleFunctionAs<ReadPdfTextFunction>(m_text_module, kReadPdfTextName);
    if (read == nullptr) {
        ShowMessageBox(wxString::Format(_("Unable to import '%s'.\n\nThe program's PDF reader (%s) could not "
                                          "be loaded; the log says why."),
                                        m_file_name, m_text_module),
                       _("Import Screenplay PDF"), wxOK | wxICON_EXCLAMATION);
        if (m_document != nullptr)
            m_document->failure_reported = true;
        return false;
    }

    DocumentView* view = m_document != nullptr ? m_document->GetView() : nullptr;
    wxWindow* window = view != nullptr ? view->GetWindow() : nullptr;
    if (window != nullptr) {
        m_progress = new wxProgressDialog(_("Import PDF Screenplay"), _("Importing..."), 100,
                                          wxGetTopLevelParent(window),
                                          wxPD_APP_MODAL | wxPD_AUTO_HIDE);
        m_progress->Update(0, _("De-PDF-ifying..."));
    }
    const wxString text = ReadText(read, bytes, m_progress);
    bool succeeded = false;
    if (!text.empty()) {
        if (m_progress != nullptr)
            m_progress->Update(90, _("Rebuilding document..."));
        FormattedTextImporter formatted(*m_screenplay, wxString());
        formatted.ImportFormattedText(text);
        if (m_progress != nullptr)
            m_progress->Update(100);
        succeeded = true;
    }
    delete m_progress;
    m_progress = nullptr;
    if (window != nullptr)
        window->SetFocus();

    if (!succeeded) {
        ShowMessageBox(wxString::Format(_("Unable to import '%s'.\n\nSome PDFs do not contain "
                                          "recoverable text."),
                                        m_file_name),
                       _("Import Screenplay PDF"), wxOK | wxICON_EXCLAMATION);
        if (m_document != nullptr)
            m_document->failure_reported = true;
    }
    return succeeded;
}
