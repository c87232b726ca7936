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

TextFileRead ReadTextFileLines(const wxString& file_name, wxArrayString& lines)
{
    lines.clear();
    std::string bytes;
    if (!ReadWholeFile(file_name, bytes, kMaxImportTextBytes))
        return IsFileLargerThan(file_name, kMaxImportTextBytes) ? TextFileRead::kTooLarge
                                                                 : TextFileRead::kUnreadable;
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
