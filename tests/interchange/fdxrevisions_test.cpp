#include "fdx_test_helpers.h"
#include "foundation/colours.h"
#include "harness/scoped_pref.h"
#include "interchange/fdxexport.h"
#include "interchange/fdxformat.h"
#include "interchange/fdximport.h"

#include <gtest/gtest.h>

#include <wx/xml/xml.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

class FDXRevisionsTest : public ::testing::Test {
protected:
    SourceDataFolder resources;
    wxString folder = MakeTestFolder();

    wxString ExportFile(Screenplay& screenplay)
    {
        const wxString path = wxFileName(folder, "out.fdx").GetFullPath();
        FDXExporter exporter(screenplay, path);
        EXPECT_TRUE(exporter.Run());
        return path;
    }
    std::unique_ptr<wxXmlDocument> Export(Screenplay& screenplay)
    {
        auto doc = std::make_unique<wxXmlDocument>();
        EXPECT_TRUE(doc->Load(ExportFile(screenplay)));
        return doc;
    }
    std::unique_ptr<Screenplay> ImportFile(const wxString& path, uint32_t revision = 0)
    {
        auto screenplay = std::make_unique<Screenplay>(nullptr);
        screenplay->revision = revision;
        FDXImporter importer(*screenplay, path);
        EXPECT_TRUE(importer.Run());
        return screenplay;
    }
    std::unique_ptr<Screenplay> Import(const std::string& bytes, uint32_t revision = 0)
    {
        return ImportFile(WriteTestFile("in.fdx", bytes), revision);
    }
};

const wxXmlNode* Section(const wxXmlDocument& doc, const char* name)
{
    return Children(doc.GetRoot(), name).at(0);
}

std::string Utf8(const wxString& text)
{
    return std::string(text.utf8_str());
}

// The paragraph's marks in offset order as "at:level" joined by ",".
std::string Marks(const Paragraph& p)
{
    ParagraphMarkArray marks = p.Extras().marks;
    std::sort(marks.begin(), marks.end(), [](const auto& a, const auto& b) { return a.at < b.at; });
    std::string out;
    for (const ParagraphMark& mark : marks)
        out += (out.empty() ? "" : ",") + std::to_string(mark.at) + ":" + std::to_string(mark.revision);
    return out;
}

// One attribute of each child element of that name, joined by ",".
std::string EachAttribute(const wxXmlNode* parent, const char* child, const char* attribute)
{
    std::string out;
    bool first = true;
    for (const wxXmlNode* node : Children(parent, child)) {
        out += (first ? "" : ",") + Utf8(FDXAttribute(node, attribute));
        first = false;
    }
    return out;
}

// The attribute names of an element in their order, joined by ",".
std::string AttributeNames(const wxXmlNode* element)
{
    std::string out;
    for (const wxXmlAttribute* a = element->GetAttributes(); a != nullptr; a = a->GetNext())
        out += (out.empty() ? "" : ",") + Utf8(a->GetName());
    return out;
}

void SetLevels(Screenplay& s, const std::vector<std::tuple<const char*, int32_t, const char*>>& levels)
{
    s.revision_names.assign(1, "Unrevised");
    s.revision_color_indices.assign(1, 0);
    s.revision_marks.assign(1, "*");
    for (const auto& [name, colour, mark] : levels) {
        s.revision_names.Add(name);
        s.revision_color_indices.push_back(colour);
        s.revision_marks.Add(mark);
    }
}

void MakeDual(Paragraph& character)
{
    character.style.Change([&](ScriptStyle& changed) {
        changed.dualdialogue = true;
        changed.set_mask |= kStyleDualDialogue;
    });
}

TEST_F(FDXRevisionsTest, MarksLevelsLockedPagesAndNotesSurviveExportThenImport)
{
    auto original = BuildScreenplay({
        {Element::SceneHeading, "INT. ROOM - DAY"},
        {Element::Action, "He waits."},
        {Element::Character, "ANNA"},
        {Element::Dialogue, "Now."},
        {Element::Character, "BEN"},
        {Element::Dialogue, "Later."},
        {Element::Action, "A clock \xF0\x9F\x95\x90 ticks on and on."},
        {Element::Parenthetical, "beat"},
        {Element::Action, ""},
        {Element::Action, "End."},
    });
    Screenplay& s = *original;
    SetLevels(s, {{"Blue", 1, "*"}, {"Pink Revision", 2, "+"}, {"Tangerine", 9, "#"}, {"Final", 0, "!"}});
    s.revision = 3;
    s.show_revisions = kShowRevisionsAll;
    s.pages_locked = true;
    std::vector<Paragraph*> p = ChainOf(s.root);
    p[0]->SetPageNumber("1");
    p[1]->SetMarkBy(0, 1, "Ada");
    p[1]->SetMarkBy(9, 2, "Ada");
    p[1]->SetNote("Check\n\nthis");
    p[1]->has_note = true;
    MakeDual(*p[2]);
    MakeDual(*p[4]);
    p[2]->SetPageNumber("1A");
    // After the clock, whose one character takes two units in the file.
    p[6]->SetPageNumber("2");
    p[6]->SetMarkBy(10, 4, wxString());
    p[6]->page_break = true;
    p[6]->break_at = 15;
    p[6]->SetBreakOnto("2A");
    p[7]->SetMarkBy(0, 3, wxString());
    p[7]->SetMarkBy(4, 1, wxString());
    p[8]->SetPageNumber("3");
    ScriptStyle revised;
    revised.SetRevision(4);
    SetRun(*p[9], {{"En", ScriptStyle()}, {"d.", revised}});
    p[9]->SetMarkBy(2, 2, wxString());

    const wxString path = ExportFile(s);
    EXPECT_TRUE(WellFormed(path));
    std::unique_ptr<Screenplay> copy = ImportFile(path);

    EXPECT_EQ(copy->revision, 3u);
    EXPECT_EQ(copy->show_revisions, kShowRevisionsAll);
    EXPECT_TRUE(copy->pages_locked);
    ASSERT_EQ(copy->revision_names.size(), s.revision_names.size());
    for (size_t level = 1; level < s.revision_names.size(); ++level) {
        EXPECT_EQ(copy->revision_names[level], s.revision_names[level]) << level;
        EXPECT_EQ(copy->revision_color_indices[level], s.revision_color_indices[level]) << level;
        EXPECT_EQ(copy->revision_marks[level], s.revision_marks[level]) << level;
    }
    std::vector<Paragraph*> q = ChainOf(copy->root);
    ASSERT_EQ(q.size(), p.size());
    for (size_t i = 0; i < p.size(); ++i) {
        const std::string where = "paragraph " + std::to_string(i);
        EXPECT_EQ(q[i]->GetText(), p[i]->GetText()) << where;
        EXPECT_EQ(Marks(*q[i]), Marks(*p[i])) << where;
        for (const ParagraphMark& mark : q[i]->Extras().marks)
            EXPECT_TRUE(mark.edited_by.empty()) << where;
        EXPECT_EQ(q[i]->Extras().page_number, p[i]->Extras().page_number) << where;
        EXPECT_EQ(q[i]->page_break, p[i]->page_break) << where;
        EXPECT_EQ(q[i]->break_at, p[i]->break_at) << where;
        EXPECT_EQ(q[i]->Extras().break_onto, p[i]->Extras().break_onto) << where;
        EXPECT_EQ(q[i]->has_note, p[i]->has_note) << where;
        EXPECT_EQ(q[i]->Extras().note, p[i]->Extras().note) << where;
        ASSERT_EQ(q[i]->GetLeafCount(), p[i]->GetLeafCount()) << where;
        for (size_t r = 0; r < p[i]->GetLeafCount(); ++r)
            EXPECT_EQ(q[i]->GetLeaf(r)->format->revision, p[i]->GetLeaf(r)->format->revision) << where;
    }
}

// Each case's last paragraph has a mark at its start; the file places it at
// the text position that every paragraph before it adds up to, and reading
// the file puts it back.
TEST_F(FDXRevisionsTest, TextPositionsCountWhatTheFileHoldsBeforeEachParagraph)
{
    const struct {
        const char* what;
        std::vector<FixtureParagraph> script;
        int32_t offset;
    } cases[] = {
        {"two paragraphs of 10 and 5", {{Element::Action, "0123456789"}, {Element::Action, "01234"}, {Element::Action, "x"}}, 17},
        {"added parentheses", {{Element::Parenthetical, "beat"}, {Element::Action, "x"}}, 7},
        {"parentheses in the text", {{Element::Parenthetical, "(beat)"}, {Element::Action, "x"}}, 7},
        {"a dual-dialogue exchange",
         {{Element::Character, "A"}, {Element::Dialogue, "yes"}, {Element::Character, "B"}, {Element::Dialogue, "no"},
          {Element::Action, "x"}},
         3},
        {"a character beyond the basic plane", {{Element::Action, "\xF0\x9F\x95\x90!"}, {Element::Action, "x"}}, 4},
        {"a mark in a parenthetical sits after its parenthesis", {{Element::Parenthetical, "beat"}}, 1},
    };
    for (const auto& c : cases) {
        auto script = std::make_unique<Screenplay>(nullptr);
        std::vector<Paragraph*> p = FillScreenplay(*script, c.script);
        if (c.script.size() > 2 && c.script[2].element == Element::Character) {
            MakeDual(*p[0]);
            MakeDual(*p[2]);
        }
        p.back()->SetMarkBy(0, 1, wxString());
        script->SetTitlePageFields({{"Title", "UNCOUNTED"}});
        script->title_page->GetRoot()->SetMarkBy(0, 1, wxString());
        const wxString path = ExportFile(*script);
        wxXmlDocument doc;
        ASSERT_TRUE(doc.Load(path));
        EXPECT_EQ(EachAttribute(Section(doc, "DeletedText"), "DeletedTextLocation", "Offset"),
                  std::to_string(c.offset))
            << c.what;
        std::unique_ptr<Screenplay> copy = ImportFile(path);
        EXPECT_EQ(Marks(*ChainOf(copy->root).back()), "0:1") << c.what;
    }
}

TEST_F(FDXRevisionsTest, OmittedPlaceholdersAndOmittedScenesCountAsTheirFixedLengths)
{
    auto script = BuildScreenplay({{Element::SceneHeading, "A"}, {Element::SceneHeading, "C"}, {Element::Action, "x"}});
    ScriptStyle& scene = *script->styles[kSceneHeading];
    scene.numbering = scene.number_locked = scene.autoomit = true;
    scene.number_start = "1";
    std::vector<Paragraph*> p = ChainOf(script->root);
    p[0]->SetNumber("1");
    p[1]->SetNumber("3");
    p[2]->SetMarkBy(0, 1, wxString());
    auto doc = Export(*script);
    // "A" and its line end, the placeholder of scene 2, "C" and its end.
    EXPECT_EQ(EachAttribute(Section(*doc, "DeletedText"), "DeletedTextLocation", "Offset"), "12");

    // An omitted scene's hidden text counts 2, whatever its length, and
    // takes nothing anchored in the script.
    std::unique_ptr<Screenplay> read = Import(FDXFile(
        "<DeletedText><DeletedTextLocation Offset=\"5\" RevisionID=\"1\"/></DeletedText>"
        "<LockedPages><LockedPage PageNumber=\"4\" Position=\"0\"/></LockedPages>",
        "<Paragraph Type=\"Scene Heading\"><Text>AB</Text><OmittedScene>"
        "<Paragraph Type=\"Action\"><Text>a long hidden action</Text></Paragraph></OmittedScene></Paragraph>"
        "<Paragraph Type=\"Action\"><Text>xy</Text></Paragraph>"));
    std::vector<Paragraph*> q = ChainOf(read->root);
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(q[0]->Extras().page_number, "4");
    ASSERT_NE(q[0]->Nested().omitted, nullptr);
    EXPECT_TRUE(q[0]->Nested().omitted->Extras().page_number.empty());
    EXPECT_TRUE(q[0]->Nested().omitted->Extras().marks.empty());
    EXPECT_EQ(Marks(*q[1]), "0:1") << "AB, the scene's 2 and a line end come before xy";
}

TEST_F(FDXRevisionsTest, TheRevisionsSectionHoldsTheLevelsAndHowTheyAreShown)
{
    const struct {
        uint32_t revision;
        int32_t show;
        long colours_pref;
        const char* attributes;
    } cases[] = {
        {0, kShowRevisionsCurrent, 0, "0,No,Active,No,No,No"},
        {2, kShowRevisionsAll, 3, "2,Yes,All,Yes,Yes,Yes"},
        {1, kShowRevisionsPage, 2, "1,Yes,Active,No,No,No"},
    };
    for (const auto& c : cases) {
        ScopedPref colours("Revision colors", c.colours_pref);
        auto script = BuildScreenplay({{Element::Action, "x"}});
        SetLevels(*script, {{"Blue", 1, "*"}, {"Second", 5, "+"}, {"Third", 0, ""}});
        script->revision = c.revision;
        script->show_revisions = c.show;
        auto doc = Export(*script);
        const wxXmlNode* revisions = Section(*doc, "Revisions");
        EXPECT_EQ(AttributeNames(revisions), "ActiveSet,RevisionMode,RevisionsShown,ShowAllMarks,ShowAllSets,ShowPageColor");
        std::string values;
        for (const wxXmlAttribute* a = revisions->GetAttributes(); a != nullptr; a = a->GetNext())
            values += (values.empty() ? "" : ",") + Utf8(a->GetValue());
        EXPECT_EQ(values, c.attributes);
        const std::vector<wxXmlNode*> levels = Children(revisions, "");
        ASSERT_EQ(levels.size(), 3u);
        EXPECT_EQ(AttributeNames(levels[0]), "Color,ID,Mark,Name,PageColor,Style");
        EXPECT_EQ(EachAttribute(revisions, "Revision", "ID"), "1,2,3");
        EXPECT_EQ(EachAttribute(revisions, "Revision", "Name"), "Blue,Second,Third");
        EXPECT_EQ(EachAttribute(revisions, "Revision", "Mark"), "*,+,");
        EXPECT_EQ(EachAttribute(revisions, "Revision", "Style"), ",,");
        EXPECT_EQ(FDXAttribute(levels[1], "Color"), FormatFDXColor(GetRevisionTextColourByIndex(5)));
        EXPECT_EQ(FDXAttribute(levels[1], "PageColor"), FormatFDXColor(GetRevisionColour(5)));
    }

    // Only the unrevised level: the section keeps its attributes and no
    // level is written.
    auto script = BuildScreenplay({{Element::Action, "x"}});
    SetLevels(*script, {});
    auto doc = Export(*script);
    EXPECT_TRUE(Children(Section(*doc, "Revisions"), "").empty());
    EXPECT_EQ(FDXAttribute(Section(*doc, "Revisions"), "ActiveSet"), "0");
}

TEST_F(FDXRevisionsTest, ReadLevelsTakeTheirColourFromTheNameAndTheActiveLevelOnlyWhenItExists)
{
    const std::string levels = "<Revision ID=\"7\" Name=\"Blue and Pink\" Mark=\"+\" Color=\"#FFFF00000000\"/>"
                               "<Revision Name=\"Tangerine\"/><Note/><Revision Mark=\"\"/><Revision Name=\"Gold\"/>";
    const struct {
        const char* attributes;
        uint32_t before;
        uint32_t revision;
        int32_t show;
    } cases[] = {
        {"RevisionMode=\"Yes\" ActiveSet=\"2\" ShowAllSets=\"Yes\"", 1, 2, kShowRevisionsAll},
        {"RevisionMode=\"yes\" ActiveSet=\"2\" ShowAllSets=\"yes\"", 1, 1, kShowRevisionsCurrent},
        {"RevisionMode=\"Yes\"", 1, 0, kShowRevisionsCurrent},
        {"RevisionMode=\"Yes\" ActiveSet=\"4\"", 1, 4, kShowRevisionsCurrent},
        {"RevisionMode=\"Yes\" ActiveSet=\"5\"", 1, 1, kShowRevisionsCurrent},
        {"RevisionMode=\"Yes\" ActiveSet=\"99\"", 3, 3, kShowRevisionsCurrent},
        {"RevisionMode=\"Yes\" ActiveSet=\"-1\"", 3, 3, kShowRevisionsCurrent},
        {"RevisionMode=\"No\" ActiveSet=\"2\"", 9, 0, kShowRevisionsCurrent},
    };
    for (const auto& c : cases) {
        auto screenplay = std::make_unique<Screenplay>(nullptr);
        screenplay->revision = c.before;
        screenplay->show_revisions = kShowRevisionsCurrent;
        screenplay->selected_revisions = {0, 2, 7};
        const wxString mark0 = screenplay->revision_marks[0];
        const wxString name0 = screenplay->revision_names[0];
        FDXImporter importer(*screenplay,
                             WriteTestFile("in.fdx", FDXFile("<Revisions " + std::string(c.attributes) + ">" +
                                                                 levels + "</Revisions>",
                                                             "<Paragraph><Text>x</Text></Paragraph>")));
        ASSERT_TRUE(importer.Run());
        const Screenplay& s = *screenplay;
        EXPECT_EQ(s.revision, c.revision) << c.attributes << " (a level the script lacks is never current)";
        EXPECT_EQ(s.show_revisions, c.show) << c.attributes;
        ASSERT_EQ(s.revision_names.size(), 5u);
        EXPECT_EQ(s.revision_names[0], name0) << "level 0 stays the script's";
        EXPECT_EQ(Utf8(wxJoin(s.revision_names, '|')).substr(s.revision_names[0].length()),
                  "|Blue and Pink|Tangerine||Gold");
        EXPECT_EQ(s.revision_color_indices, (std::vector<int32_t>{0, 1, 9, 0, 0}));
        EXPECT_EQ(Utf8(wxJoin(s.revision_marks, '|')), Utf8(mark0) + "|+|*||*");
        EXPECT_EQ(s.selected_revisions, (std::vector<int32_t>{0, 2})) << "level 7 is gone";
    }
}

TEST_F(FDXRevisionsTest, DeletedTextAndRunLevelsAreKeptOnlyForLevelsTheScriptHas)
{
    std::unique_ptr<Screenplay> s = Import(FDXFile(
        "<DeletedText>"
        "<DeletedTextLocation Offset=\"12\" RevisionID=\"0\"/>"
        "<DeletedTextLocation Offset=\"-1\" RevisionID=\"2\"/>"
        "<DeletedTextLocation RevisionID=\"1\"/>"
        "<DeletedTextLocation Offset=\"0\" RevisionID=\"2\"/>"
        "<DeletedTextLocation Offset=\"1\" RevisionID=\"50\"/>"
        "<DeletedTextLocation Offset=\"2\" RevisionID=\"-3\"/>"
        "<DeletedTextLocation Offset=\"3\"/>"
        "<Other Offset=\"4\" RevisionID=\"1\"/>"
        "<DeletedTextLocation Offset=\"5\" RevisionID=\"1\"/>"
        "<DeletedTextLocation Offset=\"8\" RevisionID=\"2\"/>"
        "<DeletedTextLocation Offset=\"400\" RevisionID=\"1\"/>"
        "</DeletedText>"
        "<Revisions><Revision Name=\"Blue\"/><Revision Name=\"Pink\"/></Revisions>",
        "<Paragraph Type=\"Action\"><Text RevisionID=\"50\">Hel</Text><Text RevisionID=\"2\">lo</Text></Paragraph>"
        "<Paragraph Type=\"Action\"><Text RevisionID=\"-1\">World</Text></Paragraph>"));
    std::vector<Paragraph*> p = ChainOf(s->root);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(Marks(*p[0]), "0:2,5:1") << "a mark at the end belongs to the paragraph";
    EXPECT_EQ(Marks(*p[1]), "2:2") << "Hello and its line end come first; 400 is past the script";
    ASSERT_EQ(p[0]->GetLeafCount(), 2u);
    EXPECT_EQ(p[0]->GetLeaf(0)->format->revision, 0u);
    EXPECT_FALSE(p[0]->GetLeaf(0)->format->IsSet(kStyleRevision));
    EXPECT_EQ(p[0]->GetLeaf(1)->format->revision, 2u);
    EXPECT_EQ(p[1]->GetLeaf(0)->format->revision, 0u);
}

TEST_F(FDXRevisionsTest, LockedPagesAreWrittenWithTheirLevelsWhenPageNumbersAreLocked)
{
    auto script = BuildScreenplay({{Element::Action, "one"},
                                   {Element::Action, "two"},
                                   {Element::Action, "same page"},
                                   {Element::Action, "a"},
                                   {Element::Action, "b"},
                                   {Element::Action, "c"},
                                   {Element::Action, "d"}});
    std::vector<Paragraph*> p = ChainOf(script->root);
    const char* labels[] = {"1", "2", "2", "2A", "2B", "3", "A2"};
    for (size_t i = 0; i < p.size(); ++i)
        p[i]->SetPageNumber(labels[i]);
    auto unlocked = Export(*script);
    EXPECT_TRUE(Children(Section(*unlocked, "LockedPages"), "").empty());

    script->pages_locked = true;
    auto doc = Export(*script);
    const wxXmlNode* pages = Section(*doc, "LockedPages");
    EXPECT_EQ(EachAttribute(pages, "LockedPage", "PageNumber"), "1,2,2A,2B,3,A2");
    EXPECT_EQ(EachAttribute(pages, "LockedPage", "LockLevel"), "0,0,1,1,0,0");
    EXPECT_EQ(EachAttribute(pages, "LockedPage", "LevelIndex"), "0,1,0,1,2,3");
    EXPECT_EQ(EachAttribute(pages, "LockedPage", "Position"), "0,4,18,20,22,24");
    EXPECT_EQ(AttributeNames(Children(pages, "LockedPage").at(0)), "LevelIndex,LockLevel,PageNumber,Position");
}

TEST_F(FDXRevisionsTest, LockedPagesGoToTheParagraphsWhereTheyBegin)
{
    std::unique_ptr<Screenplay> s = Import(FDXFile(
        "<LockedPages>"
        "<LockedPage LockLevel=\"0\" LevelIndex=\"5\" PageNumber=\"7A\" Position=\"0\"/>"
        "<LockedPage PageNumber=\"8\"/>"
        "<LockedPage PageNumber=\"\" Position=\"3\"/>"
        "<LockedPage PageNumber=\"9\" Position=\"-2\"/>"
        "<LockedPage PageNumber=\"8\" Position=\"9\"/>"
        "<LockedPage PageNumber=\"9\" Position=\"12\"/>"
        "<LockedPage PageNumber=\"10\" Position=\"13\"/>"
        "</LockedPages>",
        "<Paragraph Type=\"Action\"><Text>Hello</Text></Paragraph>"
        "<Paragraph Type=\"Action\"><Text>World</Text></Paragraph>"
        "<Paragraph Type=\"Action\"/>"
        "<Paragraph Type=\"Action\"><Text>End</Text></Paragraph>"));
    std::vector<Paragraph*> p = ChainOf(s->root);
    ASSERT_EQ(p.size(), 4u);
    EXPECT_TRUE(s->pages_locked);
    EXPECT_EQ(p[0]->Extras().page_number, "7A") << "its level attributes change nothing";
    EXPECT_FALSE(p[0]->page_break);
    EXPECT_TRUE(p[1]->Extras().page_number.empty());
    EXPECT_TRUE(p[1]->page_break) << "page 8 begins inside World";
    EXPECT_EQ(p[1]->break_at, 3);
    EXPECT_EQ(p[1]->Extras().break_onto, "8");
    EXPECT_EQ(p[2]->Extras().page_number, "9") << "an empty paragraph can begin a page";
    EXPECT_EQ(p[3]->Extras().page_number, "10");

    std::unique_ptr<Screenplay> none = Import(FDXFile("<LockedPages/>", "<Paragraph><Text>x</Text></Paragraph>"));
    EXPECT_FALSE(none->pages_locked);
}

TEST_F(FDXRevisionsTest, ScriptNotesJoinTheNotesOfTheParagraphsTheyAreAnchoredIn)
{
    std::unique_ptr<Screenplay> s = Import(FDXFile(
        "<ScriptNotes>"
        "<ScriptNote><Paragraph><Text>first</Text></Paragraph></ScriptNote>"
        "<ScriptNote Range=\"8,12\"><Paragraph><Text>in </Text><Text>World</Text></Paragraph>"
        "<Paragraph/><Paragraph><Text>second line</Text></Paragraph></ScriptNote>"
        "<ScriptNote Range=\"9\"><Paragraph/></ScriptNote>"
        "<Other Range=\"9\"><Paragraph><Text>skipped</Text></Paragraph></Other>"
        "<ScriptNote Range=\"11,x\"><Paragraph><Text>at the end</Text></Paragraph></ScriptNote>"
        "<ScriptNote Range=\"500\"><Paragraph><Text>past the script</Text></Paragraph></ScriptNote>"
        "</ScriptNotes>",
        "<Paragraph Type=\"Action\"><ScriptNote><Paragraph><Text>own</Text></Paragraph></ScriptNote>"
        "<Text>Hello</Text></Paragraph>"
        "<Paragraph Type=\"Action\"><Text>World</Text></Paragraph>"));
    std::vector<Paragraph*> p = ChainOf(s->root);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_TRUE(p[0]->has_note);
    EXPECT_EQ(p[0]->Extras().note, "own\nfirst");
    EXPECT_TRUE(p[1]->has_note);
    // A note anchored past the script's text stays, with the last paragraph.
    EXPECT_EQ(p[1]->Extras().note, "in World\n\nsecond line\nat the end\npast the script")
        << "an empty line of a note stays";
}

TEST_F(FDXRevisionsTest, EntriesFollowWhatTheTemplatesSectionsAlreadyHold)
{
    const wxString templates = wxFileName(MakeTestFolder(), "templates").GetFullPath();
    ASSERT_TRUE(wxFileName::Mkdir(templates));
    ASSERT_TRUE(wxFile(wxFileName(templates, "Final Draft.fdx.template").GetFullPath(), wxFile::write)
                    .Write(wxString("<FinalDraft><LockedPages><LockedPage PageNumber=\"0\" Position=\"0\"/></LockedPages>"
                                    "<Content/>"
                                    "<DeletedText><DeletedTextLocation Offset=\"1\" RevisionID=\"1\"/></DeletedText>"
                                    "<LockedPages><LockedPage PageNumber=\"0\" Position=\"0\"/></LockedPages>"
                                    "</FinalDraft>")));
    const wxString previous = SetProgramDataFolder(wxFileName(templates).GetPath());
    auto script = BuildScreenplay({{Element::Action, "ab"}, {Element::Action, "cd"}});
    script->pages_locked = true;
    std::vector<Paragraph*> p = ChainOf(script->root);
    p[0]->SetPageNumber("1");
    p[1]->SetPageNumber("2");
    p[1]->SetMarkBy(1, 1, wxString());
    auto doc = Export(*script);
    SetProgramDataFolder(previous);
    EXPECT_TRUE(Children(doc->GetRoot(), "Revisions").empty()) << "a section the template lacks is not written";
    EXPECT_EQ(EachAttribute(Section(*doc, "DeletedText"), "DeletedTextLocation", "Offset"), "1,4");
    const std::vector<wxXmlNode*> locked = Children(doc->GetRoot(), "LockedPages");
    ASSERT_EQ(locked.size(), 2u);
    EXPECT_EQ(EachAttribute(locked[0], "LockedPage", "PageNumber"), "0") << "before the script nothing is known";
    EXPECT_EQ(EachAttribute(locked[1], "LockedPage", "PageNumber"), "0,1,2");
    EXPECT_EQ(EachAttribute(locked[1], "LockedPage", "Position"), "0,0,3");
}

}  // namespace
