#include "interchange/importer.h"

#include "foundation/mainwindow.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/titlepage.h"
#include "model/viewerservices.h"

#include <wx/convauto.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/textfile.h>

Importer::Importer(Screenplay& screenplay, const wxString& file_name)
    : m_file_name(file_name), m_document(screenplay.GetDocument()), m_screenplay(&screenplay)
{
}

Exporter::Exporter(Screenplay& screenplay, const wxString& file_name)
    : m_file_name(file_name), m_document(screenplay.GetDocument()), m_screenplay(&screenplay)
{
}

bool Exporter::Run()
{
    ViewerServices* view = m_screenplay->viewer;
    if (view != nullptr)
        view->SetPainting(false);
    m_screenplay->SuspendTitlePage();
    const bool result = Export();
    if (m_screenplay->title_page != nullptr)
        m_screenplay->title_page->ApplyState();
    if (view != nullptr)
        view->SetPainting(true);
    if (MainWindowServices* frame = GetMainWindow())
        frame->RefreshNavigatorPageInfo();
    return result;
}

TextImporter::TextImporter(Screenplay& screenplay, const wxString& file_name)
    : Importer(screenplay, file_name)
{
}

bool ReadTextFileLines(const wxString& file_name, wxArrayString& lines)
{
    lines.clear();
    if (!wxFileExists(file_name))
        return false;
    wxLogNull quiet;  // an unreadable file is a false result, not a message box
    wxTextFile file;
    const wxConvAuto conv(wxFONTENCODING_ISO8859_1);
    if (!file.Open(file_name, conv))
        return false;
    for (size_t i = 0; i < file.GetLineCount(); ++i)
        lines.Add(file.GetLine(i));
    return true;
}

ScriptStyle MakeElementStyle(Screenplay& screenplay, int element)
{
    ScriptStyle style(&screenplay);
    style.SetBaseStyle(*screenplay.styles[static_cast<size_t>(element)]);
    return style;
}

bool TextImporter::ReadTextFile()
{
    m_text.clear();
    wxArrayString lines;
    if (!ReadTextFileLines(m_file_name, lines))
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
    if (screenplay.viewer != nullptr) {
        const ScriptPosition start(screenplay.root, 0);
        screenplay.viewer->SetCaretPosition(start);
        screenplay.viewer->SetSelectionRange(ScriptRange(start));
    }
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

void DeleteParagraphs(std::vector<Paragraph*>& paragraphs)
{
    for (Paragraph* p : paragraphs)
        delete p;
    paragraphs.clear();
}

void PasteParagraphsAtStart(Screenplay& screenplay, std::vector<Paragraph*>& paragraphs,
                            bool leading)
{
    if (paragraphs.empty())
        return;
    Paragraph* target = screenplay.root;
    size_t next = 0;
    if (leading && target != nullptr) {
        target->InsertLeaves(paragraphs[0]->runs, 0);
        target->MergeLeaves();
        delete paragraphs[0];
        next = 1;
    }
    // Linking renumbers the rest of the chain each time; number once.
    screenplay.bulk_loading = true;
    Paragraph* after = leading ? target : nullptr;
    for (size_t i = next; i < paragraphs.size(); ++i) {
        Paragraph* p = paragraphs[i];
        if (after != nullptr)
            after->InsertAfter(p);
        else if (target != nullptr)
            target->InsertBefore(p);
        else
            screenplay.SetRoot(p);
        after = p;
    }
    screenplay.bulk_loading = false;
    paragraphs.clear();
    if (screenplay.root != nullptr)
        screenplay.root->RenumberFrom(0, true);
}

namespace {

wxString UnescapeMarkup(wxString text)
{
    text.Replace("&lt;", "<");
    text.Replace("&gt;", ">");
    text.Replace("&amp;", "&");
    return text;
}

// Applies one tag to the format; other tags have no effect.
void ApplyTag(const wxString& tag, ScriptStyle& format)
{
    if (tag == "<b>" || tag == "</b>") {
        format.weight = tag == "<b>" ? kWeightBold : kWeightNormal;
        format.set_mask = tag == "<b>" ? format.set_mask | kStyleWeight : format.set_mask & ~kStyleWeight;
    } else if (tag == "<i>" || tag == "</i>") {
        format.slant = tag == "<i>" ? kSlantItalic : kSlantUpright;
        format.set_mask = tag == "<i>" ? format.set_mask | kStyleSlant : format.set_mask & ~kStyleSlant;
    } else if (tag == "<u>" || tag == "</u>") {
        format.underline = tag == "<u>" ? 1 : 0;
        format.set_mask = tag == "<u>" ? format.set_mask | kStyleUnderline
                                        : format.set_mask & ~kStyleUnderline;
    }
}

}  // namespace

void SetRunsFromMarkedText(Paragraph& paragraph, const wxString& marked)
{
    paragraph.runs.Clear();
    paragraph.marks.clear();
    ScriptStyle format(nullptr, 0);
    TextLeaf* last = paragraph.runs.Add(TextLeaf(wxString(), format));
    wxString pending;
    const size_t length = marked.length();
    size_t i = 0;
    while (i < length) {
        const wxUniChar c = marked[i];
        if (c != '<') {
            pending += c;
            ++i;
            continue;
        }
        const size_t close = marked.find('>', i);
        const size_t end = close == wxString::npos ? length : close + 1;
        const wxString tag = marked.substr(i, end - i);
        i = end;
        if (tag == "<br/>" || tag == "<br>") {
            pending += '\n';
            continue;
        }
        last->text = UnescapeMarkup(pending);
        if (!pending.empty())
            last = paragraph.runs.Add(TextLeaf(wxString(), format));
        pending.clear();
        ApplyTag(tag, format);
        last->format = format;
    }
    last->text = UnescapeMarkup(pending);
}
