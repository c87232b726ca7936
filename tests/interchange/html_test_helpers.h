// Helpers of the HTML, EPUB, Celtx and Adobe Story tests: outside tools
// that judge a written file, zip archives written from entries, and the
// runs of a paragraph as marked text.
#pragma once

#include "interchange_helpers.h"

#include "interchange/fdximport.h"
#include "interchange/fountainimport.h"

#include <wx/arrstr.h>
#include <wx/filefn.h>
#include <wx/utils.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// What the tool wrote to its error output, or "exit N" when it failed
// without a word; empty when it ran clean.
inline std::string ToolComplaints(const std::vector<const char*>& arguments)
{
    std::vector<const char*> argv = arguments;
    argv.push_back(nullptr);
    wxArrayString output;
    wxArrayString errors;
    wxString command;
    for (const char* a : arguments)
        command << '"' << a << "\" ";
    const long status = wxExecute(command, output, errors, wxEXEC_SYNC | wxEXEC_NOEVENTS);
    std::string said;
    for (const wxString& line : errors)
        said += std::string(line.utf8_str()) + "\n";
    if (said.empty() && status != 0)
        said = "exit " + std::to_string(status);
    return said;
}

// The hand-written Final Draft and Fountain files of the exchange tests,
// by name, and one of them read as a script.
inline std::vector<const char*> HandWrittenFixtures()
{
    return {"short_script.fdx", "kept_across.fdx", "round_trip.fdx", "features.fountain"};
}

inline std::unique_ptr<Screenplay> ReadFixture(const char* name)
{
    auto screenplay = std::make_unique<Screenplay>(nullptr);
    const wxString path = SourceTreePath(wxString("tests/interchange/fixtures/") + name);
    std::unique_ptr<Importer> importer;
    if (path.EndsWith(".fountain"))
        importer = std::make_unique<FountainImporter>(*screenplay, path);
    else
        importer = std::make_unique<FDXImporter>(*screenplay, path);
    EXPECT_TRUE(importer->Run()) << name;
    return screenplay;
}

inline bool TidyInstalled()
{
    return wxFileExists("/usr/bin/tidy");
}

// The errors HTML Tidy finds in the page (its warnings are not errors),
// with what it said; empty when it found none.
inline std::string TidyErrors(const wxString& path)
{
    wxArrayString output;
    wxArrayString said;
    const wxString command = wxString::Format("/usr/bin/tidy -quiet -errors \"%s\"", path);
    // 0: clean, 1: warnings only, 2: errors.
    const long status = wxExecute(command, output, said, wxEXEC_SYNC | wxEXEC_NOEVENTS);
    if (status == 0 || status == 1)
        return {};
    return "exit " + std::to_string(status) + "\n" + std::string(wxJoin(said, '\n').utf8_str());
}

inline const char kEpubCheck[] = "/usr/share/java/epubcheck.jar";

inline bool EpubCheckInstalled()
{
    return wxFileExists(kEpubCheck) && wxFileExists("/usr/bin/java");
}

// What epubcheck reports of the book when it finds an error; empty when
// it finds none.
inline std::string EpubCheckErrors(const wxString& path)
{
    const wxString checker = kEpubCheck;
    wxArrayString output;
    wxArrayString said;
    const long status = wxExecute(wxString::Format("/usr/bin/java -jar \"%s\" \"%s\"", checker, path),
                                  output, said, wxEXEC_SYNC | wxEXEC_NOEVENTS);
    if (status == 0)
        return {};
    return std::string((wxJoin(output, '\n') + "\n" + wxJoin(said, '\n')).utf8_str());
}

// Whether libxml2's HTML parser reads the page without an error.
inline std::string HtmlParserComplaints(const wxString& path)
{
    const wxScopedCharBuffer file = path.utf8_str();
    return ToolComplaints({"/usr/bin/xmllint", "--html", "--noout", file.data()});
}

using ZipEntries = std::vector<std::pair<wxString, std::string>>;

// Writes the entries, in order, as a zip archive at path.
inline wxString WriteZip(const wxString& path, const ZipEntries& entries)
{
    wxFFileOutputStream file(path, "wb");
    wxZipOutputStream zip(file, -1, wxConvUTF8);
    for (const auto& [name, bytes] : entries) {
        zip.PutNextEntry(name);
        zip.Write(bytes.data(), bytes.size());
    }
    zip.Close();
    return path;
}

// The script as (element, marked text) pairs: runs and their formats.
inline std::vector<std::pair<int, std::string>> DescribeMarkedScript(const Screenplay& screenplay)
{
    std::vector<std::pair<int, std::string>> out;
    for (const Paragraph* p = screenplay.root; p != nullptr; p = p->GetNext())
        out.emplace_back(ElementOf(*p), std::string(p->ToMarkedText().utf8_str()));
    return out;
}
