#include "interchange/importer.h"

#include "documents/document.h"
#include "foundation/messagebox.h"
#include "foundation/textutil.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/scriptchange.h"
#include "model/selection.h"
#include "model/titlepage.h"
#include "model/viewerservices.h"

#include <wx/convauto.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>
#include <string>

Importer::Importer(Screenplay& screenplay, const wxString& file_name)
    : m_file_name(file_name), m_document(screenplay.GetDocument()), m_screenplay(&screenplay)
{
}

bool Importer::Run()
{
    m_screenplay->SetTitlePageFields({});
    return Import();
}

Exporter::Exporter(Screenplay& screenplay, const wxString& file_name)
    : m_file_name(file_name), m_document(screenplay.GetDocument()), m_screenplay(&screenplay)
{
}

bool Exporter::Run()
{
    m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::PaintingHeld));
    m_screenplay->SuspendTitlePage();
    const bool result = Export();
    if (m_screenplay->title_page != nullptr)
        m_screenplay->title_page->ApplyState();
    m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::PaintingResumed));
    // The title page is back: the page lines follow it again.
    m_screenplay->changes.Publish(ScriptChange::PagesLaidOutFrom(1));
    return result;
}

TextImporter::TextImporter(Screenplay& screenplay, const wxString& file_name)
    : Importer(screenplay, file_name)
{
}

wxString DecodeTextBytes(const std::string& bytes)
{
    if (bytes.empty())
        return wxString();
    const wxConvAuto conv(wxFONTENCODING_ISO8859_1);
    wxString text(bytes.data(), conv, bytes.size());
    // A byte-order mark of a wider encoding over bytes that do not follow
    // it decodes to nothing: every byte is then a Latin-1 character.
    if (text.empty())
        text = wxString(bytes.data(), wxConvISO8859_1, bytes.size());
    return ReplaceInvalidCharacters(text);
}

bool ReadWholeFile(const wxString& file_name, std::string& bytes, size_t limit)
{
    bytes.clear();
    if (!wxFileExists(file_name))
        return false;
    wxLogNull quiet;  // an unreadable file is a result, not a message box
    wxFile file;
    if (!file.Open(file_name))
        return false;
    char buffer[65536];
    for (ssize_t got; (got = file.Read(buffer, sizeof buffer)) != 0;) {
        if (got == wxInvalidOffset || static_cast<size_t>(got) > limit - bytes.size())
            return false;
        bytes.append(buffer, static_cast<size_t>(got));
    }
    return true;
}

namespace {

// An upper bound of the lines that splitting gives: the array of lines
// grows by a few thousand at a time, so that the lines of a large file
// would be copied over and over without it.
template <typename Iterator>
size_t CountLineEnds(Iterator first, Iterator last)
{
    return static_cast<size_t>(std::count_if(first, last, [](auto c) { return c == '\n' || c == '\r'; }));
}

// One character of well-formed UTF-8 at bytes[i] (no overlong form, no
// surrogate, nothing past U+10FFFF): its value and length, or 0 for a
// malformed sequence.
size_t DecodeUtf8At(const std::string& bytes, size_t i, uint32_t& value)
{
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(bytes[k]); };
    const uint8_t lead = byte(i);
    size_t length = 0;
    uint32_t least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        least = 0x10000;
    } else {
        return 0;
    }
    if (bytes.size() - i < length)
        return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (byte(i + k) & 0x3F);
    }
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    return length;
}

// The common case in one pass over the bytes: UTF-8 text (after an optional
// byte-order mark) is decoded and split into lines as DecodeTextBytes and
// SplitTextLines would. False for anything else (not well-formed UTF-8, or
// holding a NUL), which is left to them.
bool SplitUtf8Lines(const std::string& bytes, wxArrayString& lines)
{
    size_t i = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    std::wstring line;
    lines.clear();
    lines.reserve(CountLineEnds(bytes.begin(), bytes.end()) + 1);
    const size_t size = bytes.size();
    while (i < size) {
        const uint8_t c = static_cast<uint8_t>(bytes[i]);
        if (c == '\n' || c == '\r') {
            lines.Add(wxString(line.data(), line.size()));
            line.clear();
            i += c == '\r' && i + 1 < size && bytes[i + 1] == '\n' ? 2 : 1;
            continue;
        }
        // A NUL may start a byte-order mark of UTF-32 as well as mark
        // binary data: the general reading tells which.
        if (c == 0)
            return false;
        if (c < 0x80) {
            line.push_back(static_cast<wchar_t>(c));
            ++i;
            continue;
        }
        uint32_t value = 0;
        const size_t length = DecodeUtf8At(bytes, i, value);
        if (length == 0)
            return false;
        line.push_back(static_cast<wchar_t>(value));
        i += length;
    }
    if (!line.empty())
        lines.Add(wxString(line.data(), line.size()));
    return true;
}

}  // namespace

TextFileRead ReadTextFileLines(const wxString& file_name, wxArrayString& lines)
{
    lines.clear();
    std::string bytes;
    if (!ReadWholeFile(file_name, bytes, kMaxImportTextBytes))
        return IsFileLargerThan(file_name, kMaxImportTextBytes) ? TextFileRead::kTooLarge
                                                                 : TextFileRead::kUnreadable;
    if (SplitUtf8Lines(bytes, lines))
        return TextFileRead::kRead;
    lines.clear();
    const wxString text = DecodeTextBytes(bytes);
    if (text.find(wxUniChar(0)) != wxString::npos)
        return TextFileRead::kNotText;
    lines = SplitTextLines(text);
    return TextFileRead::kRead;
}

bool Importer::ReadImportLines(wxArrayString& lines)
{
    switch (ReadTextFileLines(m_file_name, lines)) {
    case TextFileRead::kRead:
        return true;
    case TextFileRead::kUnreadable:
        return false;
    case TextFileRead::kNotText:
        ReportRefusedFile(_("The file is not a text file: it holds binary data."));
        return false;
    case TextFileRead::kTooLarge:
        ReportRefusedFile(TooLargeReason(kMaxImportTextBytes));
        return false;
    }
    return false;
}

bool IsFileLargerThan(const wxString& file_name, size_t limit)
{
    const wxULongLong size = wxFileName::GetSize(file_name);
    return size != wxInvalidSize && size.GetValue() > limit;
}

wxString TooLargeReason(size_t limit)
{
    return wxString::Format(_("The file is larger than %u MB, more than any script takes."),
                            static_cast<unsigned>(limit / (1024 * 1024)));
}

void Importer::ReportRefusedFile(const wxString& why)
{
    ShowMessageBox(wxString::Format(_("Unable to import document '%s'."), m_file_name) + "\n\n" + why,
                   "Orvane", wxOK | wxICON_WARNING);
    if (m_document != nullptr)
        m_document->failure_reported = true;
}

bool TextImporter::ReadTextFile()
{
    m_text.clear();
    wxArrayString lines;
    if (!ReadImportLines(lines))
        return false;
    for (wxString& line : lines)
        m_text << line.Trim(true).Trim(false) << '\n';
    return true;
}

TextExporter::TextExporter(Screenplay& screenplay, const wxString& file_name)
    : Exporter(screenplay, file_name)
{
}

bool TextExporter::WriteLines()
{
    wxLogNull quiet;  // failure is the result; the caller tells the user
    wxTempFile file;
    if (!file.Open(m_file_name))
        return false;
    for (const wxString& line : m_lines) {
        if (!file.Write(line + '\n', wxConvUTF8)) {
            file.Discard();
            return false;
        }
    }
    return file.Commit();
}

void FinishImport(Screenplay& screenplay)
{
    const ScriptPosition start(screenplay.root, 0);
    screenplay.edit.SetCaret(start);
    screenplay.edit.SetSelection(ScriptRange(start));
    screenplay.CollectCharacters();
    screenplay.CollectLocations();
}

wxArrayString SplitTextLines(const wxString& text)
{
    wxArrayString lines;
    lines.reserve(CountLineEnds(text.wc_str(), text.wc_str() + text.length()) + 1);
    wxString line;
    const size_t length = text.length();
    for (size_t i = 0; i < length; ++i) {
        const wxUniChar c = text[i];
        if (c != '\n' && c != '\r') {
            line += c;
            continue;
        }
        if (c == '\r' && i + 1 < length && text[i + 1] == '\n')
            ++i;
        lines.Add(line);
        line.clear();
    }
    if (!line.empty())
        lines.Add(line);
    return lines;
}

void PasteAtScriptStart(Screenplay& screenplay, Selection& selection)
{
    ScriptRange range(ScriptPosition(screenplay.root, 0));
    screenplay.PasteSelection(range, selection, nullptr);
}
