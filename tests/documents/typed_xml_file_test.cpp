// Typed XML files as the revision-set and tag-set files use them: the files
// both readers refuse without touching the caller's list, and the files
// they read.
#include "documents/typedxmlfile.h"
#include "reports/tagset.h"
#include "revisions/revisionset.h"

#include <gtest/gtest.h>

#include <wx/ffile.h>
#include <wx/filename.h>

#include <string>
#include <vector>

namespace {

enum class SetFileOutcome { kRead, kNotXml, kWrongKind };

// One kind of set file: its reader over a list of names, and the text of a
// file of that kind around a list.
struct SetFileKind {
    const char* name;
    SetFileOutcome (*read)(const wxString& path, std::vector<std::string>& names);
    std::string (*file)(const std::string& list);
};

std::vector<std::string> NamesOf(const wxArrayString& names)
{
    std::vector<std::string> out;
    for (const wxString& name : names)
        out.push_back(name.utf8_string());
    return out;
}

SetFileOutcome ReadRevisionNames(const wxString& path, std::vector<std::string>& names)
{
    RevisionList levels;
    for (const std::string& name : names) {
        levels.names.Add(wxString::FromUTF8(name));
        levels.colour_indexes.push_back(1);
        levels.marks.Add("*");
    }
    const RevisionSetRead read = ReadRevisionSetFile(path, levels);
    names = NamesOf(levels.names);
    return read == RevisionSetRead::kRead     ? SetFileOutcome::kRead
           : read == RevisionSetRead::kNotXml ? SetFileOutcome::kNotXml
                                              : SetFileOutcome::kWrongKind;
}

SetFileOutcome ReadTagNames(const wxString& path, std::vector<std::string>& names)
{
    TagCategoryArray categories;
    for (const std::string& name : names)
        categories.emplace_back(wxString::FromUTF8(name), "#FF0000", "uuid-" + name);
    const TagSetRead read = ReadTagSetFile(path, categories);
    names.clear();
    for (const TagCategory& category : categories)
        names.push_back(category.name.utf8_string());
    return read == TagSetRead::kRead     ? SetFileOutcome::kRead
           : read == TagSetRead::kNotXml ? SetFileOutcome::kNotXml
                                         : SetFileOutcome::kWrongKind;
}

const SetFileKind kSetFileKinds[] = {
    {"revision set", ReadRevisionNames,
     [](const std::string& list) {
         return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<document type=\"Orvane revision set\" version=\"1\">" +
                list + "</document>";
     }},
    {"tag set", ReadTagNames,
     [](const std::string& list) {
         return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<document type=\"Orvane tag set\" version=\"1\">" +
                list + "</document>";
     }},
};

// A one-entry list of the kind whose root type is in the text.
std::string OneEntryList(const SetFileKind& kind)
{
    return kind.read == ReadRevisionNames
               ? "<revision_colors><revision_color name=\"Read\" color_index=\"2\"/></revision_colors>"
               : "<tag_categories><tag_category name=\"Read\" color=\"#00FF00\" uuid=\"u\" show=\"true\"/>"
                 "</tag_categories>";
}

std::string EmptyList(const SetFileKind& kind)
{
    return kind.read == ReadRevisionNames ? "<revision_colors/>" : "<tag_categories/>";
}

TEST(TypedXmlFile, BothSetFilesRefuseTheSameFilesAndKeepTheList)
{
    enum class Setup { kText, kMissing, kFolder };
    struct Case {
        const char* name;
        Setup setup;
        // The file's text from the kind's own text around a list.
        std::string (*text)(const SetFileKind& kind);
        SetFileOutcome outcome;
        std::vector<std::string> names;  // the list afterwards
    };
    const Case cases[] = {
        {"missing file", Setup::kMissing, nullptr, SetFileOutcome::kNotXml, {"Kept"}},
        {"unreadable: a folder stands there", Setup::kFolder, nullptr, SetFileOutcome::kNotXml, {"Kept"}},
        {"empty file", Setup::kText, [](const SetFileKind&) { return std::string(); }, SetFileOutcome::kNotXml,
         {"Kept"}},
        {"damaged: cut off inside the list", Setup::kText,
         [](const SetFileKind& kind) {
             const std::string whole = kind.file(OneEntryList(kind));
             return whole.substr(0, whole.size() - 30);
         },
         SetFileOutcome::kNotXml, {"Kept"}},
        {"damaged: not XML", Setup::kText, [](const SetFileKind&) { return std::string("Blue, Pink\n"); },
         SetFileOutcome::kNotXml, {"Kept"}},
        {"another kind of file", Setup::kText,
         [](const SetFileKind& kind) { return "<document type=\"Orvane script\">" + OneEntryList(kind) + "</document>"; },
         SetFileOutcome::kWrongKind, {"Kept"}},
        {"no list", Setup::kText, [](const SetFileKind& kind) { return kind.file("<other/>"); }, SetFileOutcome::kRead,
         {"Kept"}},
        {"an empty list", Setup::kText, [](const SetFileKind& kind) { return kind.file(EmptyList(kind)); },
         SetFileOutcome::kRead, {}},
        {"the last of two lists", Setup::kText,
         [](const SetFileKind& kind) { return kind.file(EmptyList(kind) + OneEntryList(kind)); },
         SetFileOutcome::kRead, {"Read"}},
    };
    const wxString base = wxFileName::CreateTempFileName("typed-xml");
    for (const SetFileKind& kind : kSetFileKinds) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + ": " + c.name);
            const wxString path = base + ".set";
            if (c.setup == Setup::kText) {
                const std::string text = c.text(kind);
                wxFFile file(path, "wb");
                ASSERT_EQ(file.Write(text.data(), text.size()), text.size());
            } else if (c.setup == Setup::kFolder) {
                ASSERT_TRUE(wxFileName::Mkdir(path));
            }
            std::vector<std::string> names = {"Kept"};
            EXPECT_EQ(kind.read(path, names), c.outcome);
            EXPECT_EQ(names, c.names);
            if (c.setup == Setup::kFolder)
                wxFileName::Rmdir(path);
            else
                wxRemoveFile(path);
        }
    }
    wxRemoveFile(base);
}

// Only the tag set bounds its size; a revision set that large is read, and
// refused here only because it is no XML.
TEST(TypedXmlFile, OnlyTheTagSetRefusesAHugeFileAsAnotherKind)
{
    const wxString path = wxFileName::CreateTempFileName("typed-xml-huge");
    {
        wxFFile huge(path, "wb");
        ASSERT_TRUE(huge.Seek(9 * 1024 * 1024));
        ASSERT_TRUE(huge.Write(wxString("x")));
    }
    std::vector<std::string> names = {"Kept"};
    EXPECT_EQ(ReadTagNames(path, names), SetFileOutcome::kWrongKind);
    EXPECT_EQ(ReadRevisionNames(path, names), SetFileOutcome::kNotXml);
    EXPECT_EQ(names, std::vector<std::string>{"Kept"});
    wxRemoveFile(path);
}

}  // namespace
