// What the printing tests share beside the script view fixture: a
// temporary folder for output files, and the command-line PDF tools run
// with an argument vector.
#pragma once

#include "harness/modal_answers.h"
#include "model/layout_fake_viewer.h"
#include "model/layoutcell.h"
#include "model/pageinfo.h"
#include "model/paginator.h"
#include "view/view_fixture.h"

#include <wx/dir.h>
#include <wx/app.h>
#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/process.h>
#include <wx/regex.h>
#include <wx/sstream.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The script view fixture whose view's timers stop before its document
// goes: the view itself is destroyed later, at idle time, and a disk check
// in between would read the document that is gone.
struct PrintingView : ViewFixture {
    using ViewFixture::ViewFixture;
    ~PrintingView()
    {
        view->GetDiskChangeTimer().Stop();
        view->GetAutosaveTimer().Stop();
    }
    PrintingView(const PrintingView&) = delete;
    PrintingView& operator=(const PrintingView&) = delete;
};

// Changes the paper of the view's script and lays it out again on it.
inline void SetPaper(ViewFixture& fixture, int width, int height)
{
    fixture.script().page_width = width;
    fixture.script().page_height = height;
    fixture.view->SetupMetrics();
    fixture.script().paginator->Reset();
    fixture.script().paginator->Finish();
}

// A fresh folder below the temporary folder, removed with its files.
class TempFolder {
public:
    TempFolder()
    {
        const wxString base = wxFileName::CreateTempFileName("orvane-print");
        wxRemoveFile(base);
        wxFileName::Mkdir(base, 0700);
        path = base;
    }
    ~TempFolder() { wxFileName::Rmdir(path, wxPATH_RMDIR_RECURSIVE); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    wxString File(const wxString& name) const { return path + wxFILE_SEP_PATH + name; }

    wxString path;
};

// Runs a program with its arguments, without a shell; its standard output
// lines, and its exit code.
struct ToolResult {
    long code = -1;
    wxString output;
};

inline ToolResult RunTool(const std::vector<wxString>& arguments)
{
    std::vector<wxWCharBuffer> buffers;
    std::vector<const wchar_t*> argv;
    for (const wxString& a : arguments)
        buffers.push_back(a.wc_str());
    for (const wxWCharBuffer& b : buffers)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    wxProcess process;
    process.Redirect();
    ToolResult result;
    result.code = wxExecute(argv.data(), wxEXEC_SYNC | wxEXEC_NODISABLE, &process);
    if (wxInputStream* out = process.GetInputStream()) {
        wxStringOutputStream text(nullptr, wxConvUTF8);
        out->Read(text);
        result.output = text.GetString();
    }
    return result;
}

// The page count pdfinfo reads from a PDF file; -1 when it reads none.
inline long PdfPageCount(const wxString& path)
{
    const ToolResult info = RunTool({"pdfinfo", path});
    wxRegEx pages("Pages:[ \t]+([0-9]+)");
    long count = -1;
    if (pages.Matches(info.output))
        pages.GetMatch(info.output, 1).ToLong(&count);
    return count;
}

// The page size pdfinfo reads ("612 x 792 pts (letter)"); empty when none.
inline wxString PdfPageSize(const wxString& path)
{
    const ToolResult info = RunTool({"pdfinfo", path});
    wxRegEx size("Page size:[ \t]+([^\n]+)");
    return size.Matches(info.output) ? size.GetMatch(info.output, 1) : wxString();
}

// The text pdftotext reads from one page of a PDF file.
inline wxString PdfPageText(const wxString& path, int page)
{
    const wxString n = wxString::Format("%d", page);
    return RunTool({"pdftotext", "-raw", "-f", n, "-l", n, path, "-"}).output;
}

inline wxString ReadWholeFile(const wxString& path)
{
    wxFFile file(path, "rb");
    wxString text;
    if (file.IsOpened())
        file.ReadAll(&text, wxConvISO8859_1);
    return text;
}

// The text of a string with every white-space character taken out.
inline wxString WithoutSpace(const wxString& text)
{
    wxString result;
    for (const wxUniChar c : text)
        if (!wxIsspace(c))
            result += c;
    return result;
}

// The text of a laid-out page's cells, without white space: what a PDF of
// the page must read as.
inline wxString LaidOutText(Screenplay& script, uint32_t page)
{
    wxString text;
    const LayoutArray& cells = script.paginator->GetPage(page)->layout;
    for (size_t i = 0; i < cells.GetCount(); ++i)
        if (cells[i].ImageName().empty())
            text += GetCellText(cells[i]);
    return WithoutSpace(text);
}

// Answers a file dialog with the path: the toolkit's dialog only gives the
// path back once it has been shown.
inline int AnswerFileDialog(wxDialog& dialog, const wxString& path)
{
    auto* files = dynamic_cast<wxFileDialog*>(&dialog);
    if (files == nullptr)
        return wxID_CANCEL;
    files->Show();
    TakeChooserPath(*files, path);
    files->Hide();
    return wxID_OK;
}
