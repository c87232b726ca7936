// Helpers of the HTML, EPUB, Celtx and Adobe Story tests: outside tools
// that judge a written file, zip archives written from entries, and the
// runs of a paragraph as marked text.
#pragma once

#include "interchange_helpers.h"

#include <wx/arrstr.h>
#include <wx/utils.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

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
