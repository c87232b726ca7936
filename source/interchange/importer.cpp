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
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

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
    // Room for the whole file at once: grown as it is read, the bytes
    // would be copied again at every step.
    const wxFileOffset length = file.Length();
    if (length > 0)
        bytes.reserve(std::min(static_cast<size_t>(length), limit));
    char buffer[65536];
    for (ssize_t got; (got = file.Read(buffer, sizeof buffer)) != 0;) {
        if (got == wxInvalidOffset || static_cast<size_t>(got) > limit - bytes.size())
            return false;
        bytes.append(buffer, static_cast<size_t>(got));
    }
    return true;
}

namespace {

// The number of lines that splitting gives, so that the array of lines is
// made once at its size: grown line by line it would copy every line it
// holds each time it grows.
template <typename Char>
size_t CountLines(const Char* first, const Char* last)
{
    size_t ends = static_cast<size_t>(std::count(first, last, Char('\n')));
    // A carriage return is rare: on its own it ends a line, before a line
    // feed it is part of the line feed's end.
    for (const Char* p = std::find(first, last, Char('\r')); p != last; p = std::find(p + 1, last, Char('\r'))) {
        if (p + 1 == last || p[1] != Char('\n'))
            ++ends;
    }
    const bool unended = first != last && last[-1] != Char('\n') && last[-1] != Char('\r');
    return ends + (unended ? 1 : 0);
}

// One character of well-formed UTF-8 at p, before last (no overlong form,
// no surrogate, nothing past U+10FFFF): its value and length, or 0 for a
// malformed sequence.
size_t DecodeUtf8At(const uint8_t* p, const uint8_t* last, uint32_t& value)
{
    const uint8_t lead = *p;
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
    if (static_cast<size_t>(last - p) < length)
        return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((p[k] & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (p[k] & 0x3F);
    }
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    return length;
}

// The common case in one pass over the bytes: UTF-8 text (after an optional
// byte-order mark) is decoded and split into lines as DecodeTextBytes and
// SplitTextLines would. False for anything else (not well-formed UTF-8, or
// holding a NUL), which is left to them.
// A line is decoded into a buffer that is kept from line to line and then
// copied once into its string, so each line costs one allocation of its
// own size.
bool SplitUtf8Lines(const std::string& bytes, wxArrayString& lines)
{
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
    const uint8_t* const last = p + bytes.size();
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
        p += 3;
    lines.clear();
    lines.reserve(CountLines(p, last));
    std::vector<wchar_t> line(256);
    while (p != last) {
        size_t length = 0;
        while (p != last) {
            if (length + 8 > line.size())
                line.resize(2 * line.size());
            // Eight bytes at a time while they are plain ASCII text, with
            // no line end, NUL or other control below a carriage return;
            // room for one more character is always left.
            while (last - p >= 8 && length + 8 < line.size()) {
                uint64_t eight = 0;
                std::memcpy(&eight, p, 8);
                constexpr uint64_t kHigh = 0x8080808080808080u;
                if ((eight & kHigh) != 0 || ((eight - 0x0E0E0E0E0E0E0E0Eu) & ~eight & kHigh) != 0)
                    break;
                for (size_t k = 0; k < 8; ++k)
                    line[length + k] = static_cast<wchar_t>(p[k]);
                p += 8;
                length += 8;
            }
            if (p == last)
                break;
            const uint8_t c = *p;
            if (c >= 0x80) {
                uint32_t value = 0;
                const size_t used = DecodeUtf8At(p, last, value);
                if (used == 0)
                    return false;
                line[length++] = static_cast<wchar_t>(value);
                p += used;
                continue;
            }
            if (c <= '\r') {
                if (c == '\n' || c == '\r')
                    break;
                // A NUL may start a byte-order mark of UTF-32 as well as
                // mark binary data: the general reading tells which.
                if (c == 0)
                    return false;
            }
            line[length++] = static_cast<wchar_t>(c);
            ++p;
        }
        lines.Add(wxString());
        lines.Last().assign(line.data(), length);
        if (p != last)
            p += *p == '\r' && p + 1 != last && p[1] == '\n' ? 2 : 1;
    }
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
    const wchar_t* p = text.wc_str();
    const wchar_t* const last = p + text.length();
    lines.reserve(CountLines(p, last));
    while (p != last) {
        const wchar_t* end = p;
        while (end != last && *end != '\n' && *end != '\r')
            ++end;
        lines.Add(wxString());
        lines.Last().assign(p, static_cast<size_t>(end - p));
        p = end;
        if (p != last)
            p += *p == '\r' && p + 1 != last && p[1] == '\n' ? 2 : 1;
    }
    return lines;
}

void PasteAtScriptStart(Screenplay& screenplay, Selection& selection)
{
    ScriptRange range(ScriptPosition(screenplay.root, 0));
    screenplay.PasteSelection(range, selection, nullptr);
}
