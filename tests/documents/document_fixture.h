// What the document tests share: documents on the test view, a script with
// something of everything the file carries, the entries of a saved archive
// and the outside zip tools.
#pragma once

#include "fixtures/screenplay_builder.h"
#include "fixtures/test_document_view.h"
#include "documents/document.h"
#include "harness/modal_answers.h"
#include "harness/wx_test_environment.h"
#include "model/paragraph.h"
#include "model/titlepage.h"

#include <gtest/gtest.h>
#include <wx/sstream.h>
#include <wx/utils.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// The cafe image's name goes beyond ASCII, so entry names travel as UTF-8.
inline wxString CafeImageName()
{
    return wxString::FromUTF8("caf\xC3\xA9.png");
}

inline TextLeaf ImageRun(const wxString& name)
{
    TextLeaf leaf(" ", ScriptStyle());
    leaf.EditFormat().set_mask |= kStyleImage;
    leaf.image_name = name;
    leaf.scale = 1000;
    return leaf;
}

// Image files travel as bytes; the document never decodes them.
inline void WriteTestImage(const wxString& path, unsigned char shade)
{
    std::string bytes = "\x89PNG\r\n\x1a\n";
    for (int k = 0; k < 300; ++k)
        bytes += static_cast<char>(shade + k * 31);
    wxFileOutputStream out(path);
    out.Write(bytes.data(), bytes.size());
}

// Title page, two images, a note, revised text, locked pages with an
// A-page and a user style.
inline void FillRichDocument(Document& document)
{
    Screenplay& s = *document.GetScreenplay();
    auto made = FillScreenplay(s, {{Element::SceneHeading, "INT. BARN - DAY"},
                                   {Element::Action, "Hay everywhere."},
                                   {Element::Character, "MAEVE"},
                                   {Element::Dialogue, "We start at dawn."},
                                   {Element::Transition, "CUT TO:"}});
    made[1]->AppendLeaf(ImageRun("barn.png"));
    made[1]->AppendLeaf(TextLeaf(" and ", ScriptStyle()));
    made[1]->AppendLeaf(ImageRun(CafeImageName()));
    made[2]->has_note = true;
    made[2]->SetNote("Check the name");
    made[3]->GetLeaf(0)->EditFormat().SetRevision(2);
    s.has_revisions = true;
    s.revision = 2;
    s.pages_locked = true;
    made[3]->SetPageNumber("1A");
    s.a_pages.push_back({"1A", {}, {}, 1, 0, false});
    AddUserStyle(s, "Lyrics", "Dialogue", "Lyrics");
    // Level 0 is no selection a file keeps; a real one reads back as such.
    s.selected_revisions = {2};
    SetBookmarkText("THE BARN", "Title", s.title_page->GetRoot());
    const wxString cache = document.GetCacheFolder();
    WriteTestImage(cache + wxFILE_SEP_PATH + "barn.png", 90);
    WriteTestImage(cache + wxFILE_SEP_PATH + CafeImageName(), 180);
}

inline std::string DocumentXmlOf(Document& document)
{
    wxString text;
    wxStringOutputStream stream(&text);
    document.WriteXml(stream);
    return text.ToStdString(wxConvUTF8);
}

// The first line where two XML texts differ, both sides; empty when equal.
inline std::string FirstXmlDifference(const std::string& a, const std::string& b)
{
    wxArrayString left = wxSplit(wxString::FromUTF8(a), '\n', '\0');
    wxArrayString right = wxSplit(wxString::FromUTF8(b), '\n', '\0');
    for (size_t i = 0; i < std::max(left.size(), right.size()); ++i) {
        const wxString l = i < left.size() ? left[i] : wxString("(end)");
        const wxString r = i < right.size() ? right[i] : wxString("(end)");
        if (l != r)
            return wxString::Format("line %zu:\n%s\n%s", i + 1, l, r).utf8_string();
    }
    return std::string();
}

struct ArchiveEntry {
    wxString name;
    std::string bytes;
};

// The entries of a plain native file, read in order as the loader reads.
inline std::vector<ArchiveEntry> ReadArchiveEntries(const wxString& path)
{
    std::vector<ArchiveEntry> entries;
    wxFileInputStream file(path);
    wxZipInputStream zip(file);
    std::unique_ptr<wxZipEntry> entry;
    while ((entry.reset(zip.GetNextEntry()), entry != nullptr)) {
        std::string bytes;
        char buffer[4096];
        while (zip.Read(buffer, sizeof buffer).LastRead() > 0)
            bytes.append(buffer, zip.LastRead());
        entries.push_back({entry->GetInternalName(), bytes});
    }
    return entries;
}

// Runs a command without a shell; its exit code and standard output.
inline std::pair<int, wxString> RunTool(const wxString& command, const wxString& folder = wxString())
{
    wxArrayString output;
    wxArrayString errors;
    wxExecuteEnv env;
    env.cwd = folder;
    wxGetEnvMap(&env.env);
    const long code = wxExecute(command, output, errors, wxEXEC_SYNC | wxEXEC_NODISABLE, &env);
    wxString text;
    for (const wxString& line : output)
        text += line + "\n";
    return {static_cast<int>(code), text};
}

// The "document.xml" root of a file of that type and version.
inline std::string DocumentRoot(const char* type, const char* version)
{
    return std::string("<document type=\"") + type + "\" version=\"" + version + "\"/>";
}

// A native file whose archive holds the XML as "document.xml", then each
// further entry with a few bytes, written through the given stream.
inline void WriteTestArchiveTo(wxOutputStream& stream, const std::string& xml,
                           const std::vector<wxString>& more = {})
{
    wxZipOutputStream zip(stream);
    zip.PutNextEntry("document.xml");
    zip.Write(xml.data(), xml.size());
    for (const wxString& name : more) {
        zip.PutNextEntry(name);
        zip.Write("data", 4);
    }
}

inline void WriteTestArchive(const wxString& path, const std::string& xml,
                         const std::vector<wxString>& more = {})
{
    wxFileOutputStream file(path);
    WriteTestArchiveTo(file, xml, more);
}

inline void WriteFileBytes(const wxString& path, const std::string& bytes)
{
    wxFileOutputStream out(path);
    out.Write(bytes.data(), bytes.size());
}

class DocumentTest : public ::testing::Test {
protected:
    std::unique_ptr<Document> NewDocument(const wxString& name = "Untitled")
    {
        return std::make_unique<Document>(nullptr, name);
    }
    wxString Path(const wxString& name) const { return m_folder + wxFILE_SEP_PATH + name; }

    ScopedTestDocumentViews m_views;
    wxString m_folder = MakeTestFolder();
};
