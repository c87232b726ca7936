#include "interchange/fdxexport.h"

#include "documents/document.h"
#include "documents/documentnotebook.h"
#include "fdx_test_helpers.h"
#include "fixtures/test_document_view.h"
#include "harness/scoped_pref.h"
#include "harness/string_arrays.h"
#include "interchange/fdxformat.h"
#include "interchange/fdximport.h"

#include <gtest/gtest.h>

#include <wx/sstream.h>
#include <wx/utils.h>
#include <wx/xml/xml.h>

#include <vector>

namespace {

class FDXExportTest : public ::testing::Test {
protected:
    SourceDataFolder resources;
    wxString folder = MakeTestFolder();

    // Exports the screenplay and reads the file back as XML.
    std::unique_ptr<wxXmlDocument> Export(Screenplay& screenplay, const wxString& name = "out.fdx")
    {
        const wxString path = wxFileName(folder, name).GetFullPath();
        FDXExporter exporter(screenplay, path);
        if (!exporter.Run())
            return nullptr;
        auto doc = std::make_unique<wxXmlDocument>();
        if (!doc->Load(path))
            return nullptr;
        return doc;
    }
};

const wxXmlNode* Content(const wxXmlDocument& doc)
{
    return Children(doc.GetRoot(), "Content").at(0);
}

// Each paragraph of the Content as "Type:Number:text" ("Type:*" for a
// dual-dialogue wrapper, whose speakers follow it indented by ">").
std::vector<std::string> Outline(const wxXmlNode* parent, const std::string& indent = "")
{
    std::vector<std::string> out;
    for (const wxXmlNode* p : Children(parent, "Paragraph")) {
        const std::vector<wxXmlNode*> group = Children(p, "DualDialogue");
        if (!group.empty()) {
            out.push_back(indent + "*");
            for (const std::string& line : Outline(group[0], indent + ">"))
                out.push_back(line);
            continue;
        }
        wxString text;
        for (const wxXmlNode* run : Children(p, "Text"))
            text << WrittenText(run);
        out.push_back(indent + std::string(wxString(FDXAttribute(p, "Type") + ":" + FDXAttribute(p, "Number") +
                                                    ":" + text)
                                                   .utf8_str()));
    }
    return out;
}

// A script with every feature the format carries both ways.
std::unique_ptr<Screenplay> FullScript()
{
    auto s = BuildScreenplay({
        {Element::SceneHeading, "EXT. LIGHTHOUSE - NIGHT"},
        {Element::Action, ""},
        {Element::Character, "MARA"},
        {Element::Parenthetical, "shouting"},
        {Element::Dialogue, "Who turned it off?"},
        {Element::Character, "TOM"},
        {Element::Dialogue, "Not me."},
        {Element::Character, "ELLIS"},
        {Element::Dialogue, "Nor me."},
        {Element::Transition, "CUT TO:"},
        {Element::SceneHeading, "INT. LAMP ROOM - CONTINUOUS"},
        {Element::Shot, "ON THE BULB"},
        {Element::NormalText, "Row, row the boat"},
        {Element::NormalText, "THE END"},
    });
    Screenplay& script = *s;
    const int32_t lyrics = AddUserStyle(script, "Lyrics", "Normal Text");
    ScriptStyle& song = *script.styles[static_cast<size_t>(lyrics)];
    song.align = kAlignCentre;
    song.slant = kSlantItalic;
    song.leftindent = 254;
    song.rightindent = 381;
    song.spacebefore = 1.0;
    song.set_mask |= kStyleAlign | kStyleSlant | kStyleLeftIndent | kStyleRightIndent | kStyleSpaceBefore;
    ScriptStyle& scene = *script.styles[kSceneHeading];
    scene.numbering = true;
    scene.number_locked = true;
    scene.weight = kWeightBold;
    scene.spacebefore = 2.0;
    script.styles[kDialogue]->leftindent = 635;
    script.styles[kDialogue]->rightindent = 381;

    std::vector<Paragraph*> p = ChainOf(script.root);
    p[0]->SetNumber("1");
    p[0]->SetSynopsis("The keeper\nfinds the lamp dark.");
    p[0]->has_synopsis = true;
    p[10]->SetNumber("2");
    ScriptStyle bold, italic, underline, strike, red, face, revised;
    bold.weight = kWeightBold;
    italic.slant = kSlantItalic;
    underline.underline = 1;
    strike.AddEffects(kEffectStrikethrough);
    red.SetTextColour(wxColour(255, 0, 0));
    red.SetBackgroundColour(wxColour(255, 255, 0));
    face.SetFaceName("Nimbus Sans");
    face.size = 14;
    face.set_mask |= kStyleSize;
    revised.SetRevision(2);
    SetRun(*p[1], {{"Waves ", ScriptStyle()}, {"hit", bold}, {" the ", ScriptStyle()}, {"rocks", italic},
                   {"; the ", ScriptStyle()}, {"lamp", underline}, {" is ", ScriptStyle()},
                   {"OFF", strike}, {" now.", revised}});
    p[1]->SetNote("Check the tide.\n\nAnd the lamp.");
    p[1]->has_note = true;
    SetRun(*p[4], {{"Who ", red}, {"turned", face}, {" it off?", ScriptStyle()}});
    for (Paragraph* speaker : {p[5], p[7]}) {
        speaker->style.Change([&](ScriptStyle& changed) {
            changed.dualdialogue = true;
            changed.set_mask |= kStyleDualDialogue;
        });
    }
    p[9]->style.Change([&](ScriptStyle& changed) {
        changed.pagebreakbefore = true;
        changed.set_mask |= kStylePageBreakBefore;
    });
    p[11]->style.Change([&](ScriptStyle& changed) {
        changed.leftindent = 127;
        changed.rightindent = 254;
        changed.align = kAlignRight;
        changed.set_mask |= kStyleLeftIndent | kStyleRightIndent | kStyleAlign;
    });
    p[12]->style.Change([&](ScriptStyle& changed) { changed.SetBaseStyle(song); });
    p[13]->style.Change([&](ScriptStyle& changed) {
        changed.align = kAlignCentre;
        changed.set_mask |= kStyleAlign;
    });

    // The sections beside the script, so that they travel together with
    // it: marks and locked pages at text positions that the title page,
    // the dual dialogue and the added parentheses must not shift, tags on
    // runs that also carry styles, the header and footer, the MORE and
    // CONT'D settings and the word lists. (A dual-dialogue exchange counts
    // as a whole in the file's positions: marks inside one cannot travel.)
    script.revision = 2;
    p[1]->SetMarkBy(6, 1, wxString());
    p[3]->SetMarkBy(4, 2, wxString());
    p[12]->SetMarkBy(0, 1, wxString());
    script.pages_locked = true;
    p[0]->SetPageNumber("1");
    p[9]->SetPageNumber("1A");
    p[11]->SetPageNumber("2");
    script.tag_categories.emplace_back("Lamps", "#336699", "keeper-lamps");
    for (const size_t run : {0u, 1u}) {
        ScriptStyle& format = p[4]->GetLeaf(run)->EditFormat();
        format.tag_label = "lamp";
        format.tag_category = "keeper-lamps";
        format.set_mask |= kStyleTag;
    }
    script.page_header = "Page #";
    script.page_footer = "{filename} {scene}";
    script.header_first_page = false;
    script.more_text = "(MORE...)";
    script.dialogue_continues = false;
    script.characters = Strings({"MARA", "TOM", "ELLIS"});
    script.locations = Strings({"LIGHTHOUSE", "LAMP ROOM"});
    script.ignored = Strings({"Ellis"});

    script.SetTitlePageFields({{"Title", "THE KEEPER"}, {"Author", "Ada Quill"}});
    script.page_width = 2100;
    script.page_height = 2970;
    script.margin_top = 254;
    script.margin_bottom = 254;
    script.margin_left = 381;
    script.margin_right = 254;
    script.break_on_sentences = false;
    script.normal_linesperinch = 6.5;
    return s;
}

void ExpectSameStyle(const ScriptStyle& a, const ScriptStyle& b, const std::string& where)
{
    EXPECT_EQ(a.name, b.name) << where;
    EXPECT_EQ(a.font, b.font) << where;
    EXPECT_EQ(a.size, b.size) << where;
    EXPECT_EQ(a.weight, b.weight) << where;
    EXPECT_EQ(a.slant, b.slant) << where;
    EXPECT_EQ(a.underline != 0, b.underline != 0) << where;
    EXPECT_EQ((a.effects & kEffectAllCaps) != 0, (b.effects & kEffectAllCaps) != 0) << where;
    EXPECT_EQ(a.align, b.align) << where;
    EXPECT_EQ(a.leftindent, b.leftindent) << where;
    EXPECT_EQ(a.rightindent, b.rightindent) << where;
    EXPECT_EQ(a.spacebefore, b.spacebefore) << where;
    EXPECT_EQ(a.linespacing, b.linespacing) << where;
    EXPECT_EQ(a.pagebreakbefore, b.pagebreakbefore) << where;
}

// What a paragraph holds that the format carries: element, own overrides,
// number, note, synopsis and each run's text and character styles.
void ExpectSameParagraph(const Paragraph& a, const Paragraph& b, const std::string& where)
{
    EXPECT_EQ(ElementOf(a), ElementOf(b)) << where;
    EXPECT_EQ(a.style->GetBaseStyle()->name, b.style->GetBaseStyle()->name) << where;
    const uint32_t own = kStyleAlign | kStyleLeftIndent | kStyleRightIndent | kStylePageBreakBefore |
                         kStyleDualDialogue;
    EXPECT_EQ(a.style->set_mask & own, b.style->set_mask & own) << where;
    EXPECT_EQ(a.style->align, b.style->align) << where;
    EXPECT_EQ(a.style->leftindent, b.style->leftindent) << where;
    EXPECT_EQ(a.style->rightindent, b.style->rightindent) << where;
    EXPECT_EQ(a.style->pagebreakbefore, b.style->pagebreakbefore) << where;
    EXPECT_EQ(a.style->dualdialogue, b.style->dualdialogue) << where;
    EXPECT_EQ(a.Extras().number, b.Extras().number) << where;
    EXPECT_EQ(a.has_note, b.has_note) << where;
    EXPECT_EQ(a.Extras().note, b.Extras().note) << where;
    EXPECT_EQ(a.has_synopsis, b.has_synopsis) << where;
    EXPECT_EQ(a.Extras().synopsis, b.Extras().synopsis) << where;
    ASSERT_EQ(a.GetLeafCount(), b.GetLeafCount()) << where;
    for (size_t i = 0; i < a.GetLeafCount(); ++i) {
        const TextLeaf& x = *a.GetLeaf(i);
        const TextLeaf& y = *b.GetLeaf(i);
        const std::string run = where + " run " + std::to_string(i);
        EXPECT_EQ(x.text, y.text) << run;
        const uint32_t carried = kStyleColour | kStyleBackground | kStyleFace | kStyleSize | kStyleRevision;
        EXPECT_EQ(x.format->set_mask & carried, y.format->set_mask & carried) << run;
        EXPECT_EQ(x.format->weight, y.format->weight) << run;
        EXPECT_EQ(x.format->slant, y.format->slant) << run;
        EXPECT_EQ(x.format->underline != 0, y.format->underline != 0) << run;
        EXPECT_EQ(x.format->effects & kEffectStrikethrough, y.format->effects & kEffectStrikethrough) << run;
        EXPECT_EQ(x.format->color, y.format->color) << run;
        EXPECT_EQ(x.format->bgcolor, y.format->bgcolor) << run;
        EXPECT_EQ(x.format->font, y.format->font) << run;
        EXPECT_EQ(x.format->size, y.format->size) << run;
        EXPECT_EQ(x.format->revision, y.format->revision) << run;
    }
}

void ExpectSameChain(Paragraph* a, Paragraph* b, const std::string& which)
{
    const std::vector<Paragraph*> x = ChainOf(a);
    const std::vector<Paragraph*> y = ChainOf(b);
    ASSERT_EQ(x.size(), y.size()) << which;
    for (size_t i = 0; i < x.size(); ++i)
        ExpectSameParagraph(*x[i], *y[i], which + " paragraph " + std::to_string(i));
}

TEST_F(FDXExportTest, ExportThenImportGivesTheSameScriptFieldByField)
{
    std::unique_ptr<Screenplay> original = FullScript();
    const wxString path = wxFileName(folder, "Keeper.fdx").GetFullPath();
    FDXExporter exporter(*original, path);
    ASSERT_TRUE(exporter.Run());
    EXPECT_TRUE(WellFormed(path));

    auto copy = std::make_unique<Screenplay>(nullptr);
    FDXImporter importer(*copy, path);
    ASSERT_TRUE(importer.Run());
    ExpectSameChain(original->root, copy->root, "script");
    ExpectSameChain(original->title_page->GetRoot(), copy->title_page->GetRoot(), "title page");
    ASSERT_EQ(original->styles.size(), copy->styles.size());
    for (size_t i = 0; i < original->styles.size(); ++i)
        ExpectSameStyle(*original->styles[i], *copy->styles[i], "style " + std::to_string(i));
    EXPECT_TRUE(copy->styles[kSceneHeading]->numbering && copy->styles[kSceneHeading]->number_locked);
    const PageLayoutSettings& a = original->GetPageLayout();
    const PageLayoutSettings& b = copy->GetPageLayout();
    EXPECT_EQ(a.page_width, b.page_width);
    EXPECT_EQ(a.page_height, b.page_height);
    EXPECT_EQ(a.margin_top, b.margin_top);
    EXPECT_EQ(a.margin_bottom, b.margin_bottom);
    EXPECT_EQ(a.margin_left, b.margin_left);
    EXPECT_EQ(a.margin_right, b.margin_right);
    EXPECT_EQ(a.break_on_sentences, b.break_on_sentences);
    EXPECT_EQ(a.normal_linesperinch, b.normal_linesperinch);

    EXPECT_EQ(copy->revision, original->revision);
    EXPECT_TRUE(copy->pages_locked);
    const std::vector<Paragraph*> x = ChainOf(original->root);
    const std::vector<Paragraph*> y = ChainOf(copy->root);
    for (size_t i = 0; i < x.size() && i < y.size(); ++i) {
        const std::string where = "paragraph " + std::to_string(i);
        ASSERT_EQ(x[i]->Extras().marks.size(), y[i]->Extras().marks.size()) << where;
        for (size_t m = 0; m < x[i]->Extras().marks.size(); ++m) {
            EXPECT_EQ(x[i]->Extras().marks[m].at, y[i]->Extras().marks[m].at) << where;
            EXPECT_EQ(x[i]->Extras().marks[m].revision, y[i]->Extras().marks[m].revision) << where;
        }
        EXPECT_EQ(x[i]->Extras().page_number, y[i]->Extras().page_number) << where;
        for (size_t r = 0; r < x[i]->GetLeafCount() && r < y[i]->GetLeafCount(); ++r) {
            EXPECT_EQ(x[i]->GetLeaf(r)->format->tag_label, y[i]->GetLeaf(r)->format->tag_label) << where;
            EXPECT_EQ(x[i]->GetLeaf(r)->format->tag_category, y[i]->GetLeaf(r)->format->tag_category) << where;
        }
    }
    ASSERT_EQ(copy->tag_categories.size(), original->tag_categories.size());
    EXPECT_EQ(copy->tag_categories.back().name, "Lamps");
    EXPECT_EQ(copy->page_header, original->page_header);
    EXPECT_EQ(copy->page_footer, "{Filename} {Scene}");
    EXPECT_EQ(copy->header_first_page, original->header_first_page);
    EXPECT_EQ(copy->more_text, original->more_text);
    EXPECT_EQ(copy->dialogue_continues, original->dialogue_continues);
    EXPECT_EQ(copy->characters, original->characters);
    EXPECT_EQ(copy->locations, original->locations);
    EXPECT_EQ(copy->ignored, original->ignored);
}

TEST_F(FDXExportTest, ContentHoldsTheScriptWithDualDialogueGroupedAndParenthesesAdded)
{
    std::unique_ptr<Screenplay> script = FullScript();
    auto doc = Export(*script);
    ASSERT_NE(doc, nullptr);
    const std::vector<std::string> expected = {
        "Scene Heading:1:EXT. LIGHTHOUSE - NIGHT",
        "Action::Waves hit the rocks; the lamp is OFF now.",
        "Character::MARA",
        "Parenthetical::(shouting)",
        "Dialogue::Who turned it off?",
        "*",
        ">Character::TOM",
        ">Dialogue::Not me.",
        ">Character::ELLIS",
        ">Dialogue::Nor me.",
        "Transition::CUT TO:",
        "Scene Heading:2:INT. LAMP ROOM - CONTINUOUS",
        "Shot::ON THE BULB",
        "Lyrics::Row, row the boat",
        "General::THE END",
    };
    EXPECT_EQ(Outline(Content(*doc)), expected);
    // The dual-dialogue wrapper is a general paragraph, as Final Draft
    // writes it.
    EXPECT_EQ(FDXAttribute(Children(Content(*doc), "Paragraph").at(5), "Type"), "General");
    // Sections stay in the template's order and its comment stays out.
    wxXmlDocument model;
    ASSERT_TRUE(model.Load(FDXTemplatePath()));
    std::vector<wxString> names, template_names;
    for (const wxXmlNode* child : Children(doc->GetRoot(), wxString()))
        names.push_back(child->GetName());
    for (const wxXmlNode* child : Children(model.GetRoot(), wxString()))
        template_names.push_back(child->GetName());
    EXPECT_EQ(std::count(names.begin(), names.end(), "ElementSettings"), 9);
    std::erase(names, "ElementSettings");
    std::erase(template_names, "ElementSettings");
    EXPECT_EQ(names, template_names);
    EXPECT_EQ(names.front(), "Content");
    for (const wxXmlNode* node = doc->GetDocumentNode()->GetChildren(); node != nullptr; node = node->GetNext())
        EXPECT_NE(node->GetType(), wxXML_COMMENT_NODE);
}

TEST_F(FDXExportTest, TheUserStylesFollowTheTemplatesLastElementSettings)
{
    auto script = BuildScreenplay({{Element::Action, "x"}});
    AddUserStyle(*script, "Lyrics", "Normal Text");
    AddUserStyle(*script, "Song", "Normal Text");
    auto doc = Export(*script);
    ASSERT_NE(doc, nullptr);
    std::vector<wxString> order;
    for (const wxXmlNode* child : Children(doc->GetRoot(), wxString())) {
        order.push_back(child->GetName() == "ElementSettings" ? FDXAttribute(child, "Type") : child->GetName());
    }
    const std::vector<wxString> expected = {"Content", "TitlePage", "HeaderAndFooter", "MoresAndContinueds",
                                            "TagData", "SmartType", "SpellCheckIgnoreLists", "Cast",
                                            "General",  "Scene Heading", "Action",
                                            "Character", "Parenthetical", "Dialogue", "Transition", "Shot",
                                            "Lyrics", "Song", "PageLayout"};
    // The sections after the page layout are not the user styles' concern.
    ASSERT_GE(order.size(), expected.size());
    order.resize(expected.size());
    EXPECT_EQ(order, expected);
    // Each is the "General" element filled for the style, its "Behavior" kept.
    const wxXmlNode* song = Children(doc->GetRoot(), "ElementSettings")[9];
    EXPECT_EQ(Children(song, "Behavior").size(), 1u);
}

TEST_F(FDXExportTest, AnA4ScriptReplacesTheTemplatesPageSize)
{
    const struct {
        int32_t width, height;
        const char* page_height;
        const char* page_width;
    } cases[] = {{2100, 2970, "11.69", "8.26"}, {2159, 2794, "11.00", "8.50"}};
    for (const auto& c : cases) {
        auto script = BuildScreenplay({{Element::Action, "x"}});
        script->page_width = c.width;
        script->page_height = c.height;
        auto doc = Export(*script);
        ASSERT_NE(doc, nullptr);
        const wxXmlNode* layout = Children(doc->GetRoot(), "PageLayout").at(0);
        const std::vector<wxXmlNode*> sizes = Children(layout, "PageSize");
        ASSERT_EQ(sizes.size(), 1u) << c.width;
        EXPECT_EQ(FDXAttribute(sizes[0], "Height"), c.page_height);
        EXPECT_EQ(FDXAttribute(sizes[0], "Width"), c.page_width);
    }
}

TEST_F(FDXExportTest, PageLayoutAndElementSettingsAreWrittenInTheFormatsUnits)
{
    ScopedPref quotes("Smart quotes", false);
    auto script = BuildScreenplay({{Element::NormalText, ""}});
    script->margin_top = 254;
    script->margin_bottom = 190;
    script->margin_left = 381;
    script->normal_linesperinch = 6.0;
    script->styles[kNormalText]->leftindent = 0;
    script->styles[kAction]->font = "Nimbus Sans";
    auto doc = Export(*script);
    ASSERT_NE(doc, nullptr);
    const wxXmlNode* layout = Children(doc->GetRoot(), "PageLayout").at(0);
    EXPECT_EQ(FDXAttribute(layout, "TopMargin"), "72");
    EXPECT_EQ(FDXAttribute(layout, "BottomMargin"), "54");
    EXPECT_EQ(FDXAttribute(layout, "DocumentLeading"), "Normal") << "the template's stays for 6 lines an inch";
    EXPECT_EQ(FDXAttribute(layout, "UsesSmartQuotes"), "No");
    const std::vector<wxXmlNode*> settings = Children(doc->GetRoot(), "ElementSettings");
    const wxXmlNode* general = settings[0];
    EXPECT_EQ(FDXAttribute(Children(general, "FontSpec")[0], "Font"), kFDXDefaultFace);
    EXPECT_EQ(FDXAttribute(Children(general, "ParagraphSpec")[0], "LeftIndent"), "1.50");
    EXPECT_EQ(FDXAttribute(Children(settings[2], "FontSpec")[0], "Font"), "Nimbus Sans");
    // An empty Normal Text paragraph: "General", aligned left, holding one
    // empty text as Final Draft's own files do.
    const wxXmlNode* p = Children(Content(*doc), "Paragraph").at(0);
    EXPECT_EQ(FDXAttribute(p, "Alignment"), "Left");
    ASSERT_EQ(Children(p, "Text").size(), 1u);
    EXPECT_EQ(WrittenText(Children(p, "Text")[0]), "");
}

TEST_F(FDXExportTest, LockedSceneNumbersKeepLeftOutScenesAsOmittedPlaceholders)
{
    const struct {
        std::vector<const char*> numbers;
        bool autoomit;
        std::vector<std::string> expected;
    } cases[] = {
        {{"1", "2", "5"}, true, {"1:A", "2:B", "3:OMITTED", "4:OMITTED", "5:C"}},
        {{"1", "2", "5"}, false, {"1:A", "2:B", "5:C"}},
        {{"2", "3", "4"}, true, {"1:OMITTED", "2:A", "3:B", "4:C"}},
        {{"1", "2", "5000"}, true, {"1:A", "2:B", "5000:C"}},
    };
    for (const auto& c : cases) {
        auto script = BuildScreenplay({{Element::SceneHeading, "A"}, {Element::SceneHeading, "B"},
                                       {Element::SceneHeading, "C"}});
        ScriptStyle& scene = *script->styles[kSceneHeading];
        scene.numbering = scene.number_locked = true;
        scene.autoomit = c.autoomit;
        scene.number_start = "1";
        std::vector<Paragraph*> chain = ChainOf(script->root);
        for (size_t i = 0; i < chain.size(); ++i)
            chain[i]->SetNumber(c.numbers[i]);
        auto doc = Export(*script);
        ASSERT_NE(doc, nullptr);
        std::vector<std::string> seen;
        for (const std::string& line : Outline(Content(*doc)))
            seen.push_back(line.substr(line.find(':') + 1));
        EXPECT_EQ(seen, c.expected) << c.numbers.back();
    }
}

TEST_F(FDXExportTest, ParenthesesAreAddedOnlyWhereTheTextLacksThem)
{
    ScriptStyle bold;
    bold.weight = kWeightBold;
    const struct {
        std::vector<std::pair<wxString, ScriptStyle>> runs;
        const char* text;
    } cases[] = {
        {{{"beat", ScriptStyle()}}, "(beat)"},
        {{{"(beat)", ScriptStyle()}}, "(beat)"},
        {{{"(a ", ScriptStyle()}, {"long beat)", bold}}, "(a long beat)"},
        {{{"a ", ScriptStyle()}, {"long beat", bold}}, "(a long beat)"},
    };
    for (const auto& c : cases) {
        auto script = BuildScreenplay({{Element::Parenthetical, ""}});
        SetRun(*script->root, c.runs);
        auto doc = Export(*script);
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(Outline(Content(*doc)).at(0), std::string("Parenthetical::") + c.text);
    }
}

TEST_F(FDXExportTest, HiddenNotesAndSynopsesAreNotWritten)
{
    auto script = BuildScreenplay({{Element::SceneHeading, "INT. A"}, {Element::Action, "b"}});
    for (Paragraph* p : ChainOf(script->root)) {
        p->SetNote("kept");
        p->SetSynopsis("kept");
        p->has_note = p->has_synopsis = true;
    }
    const struct {
        bool hide_notes, hide_synopsis;
        size_t notes, summaries;
    } cases[] = {{false, false, 2, 1}, {true, false, 0, 1}, {false, true, 2, 0}};
    for (const auto& c : cases) {
        script->hide_notes = c.hide_notes;
        script->hide_synopsis = c.hide_synopsis;
        auto doc = Export(*script);
        ASSERT_NE(doc, nullptr);
        size_t notes = 0, summaries = 0;
        for (const wxXmlNode* p : Children(Content(*doc), "Paragraph")) {
            notes += Children(p, "ScriptNote").size();
            for (const wxXmlNode* properties : Children(p, "SceneProperties"))
                summaries += Children(properties, "Summary").size();
        }
        EXPECT_EQ(notes, c.notes);
        EXPECT_EQ(summaries, c.summaries) << "a synopsis only on a scene heading";
    }
}

TEST_F(FDXExportTest, AFailedExportWritesNothingAndLeavesTheTargetAlone)
{
    auto script = BuildScreenplay({{Element::Action, "x"}});
    const wxString target = WriteTestFile("kept.fdx", "old contents");
    const wxString templates = wxFileName(MakeTestFolder(), "templates").GetFullPath();
    ASSERT_TRUE(wxFileName::Mkdir(templates));
    const wxString template_path = wxFileName(templates, "Final Draft.fdx.template").GetFullPath();
    const char* templates_cases[] = {
        nullptr,
        "not xml",
        "<Script><Content/></Script>",
        "<FinalDraft><PageLayout/></FinalDraft>",
    };
    const wxString data = wxFileName(templates).GetPath();
    for (const char* text : templates_cases) {
        if (text != nullptr)
            wxFile(template_path, wxFile::write).Write(wxString(text));
        const wxString previous = SetProgramDataFolder(data);
        FDXExporter exporter(*script, target);
        EXPECT_FALSE(exporter.Run()) << (text ? text : "missing template");
        SetProgramDataFolder(previous);
        EXPECT_EQ(ReadFileBytes(target), "old contents");
    }
    // A target in a folder that does not exist.
    const wxString nowhere = wxFileName(folder + "/missing", "x.fdx").GetFullPath();
    FDXExporter exporter(*script, nowhere);
    EXPECT_FALSE(exporter.Run());
    EXPECT_FALSE(wxFileName::FileExists(nowhere));
}

TEST_F(FDXExportTest, TheDocumentsEntryPointsNameTheFormat)
{
    ScopedTestDocumentViews views;
    Document document(nullptr, "Keeper");
    FillScreenplay(*document.GetScreenplay(), {{Element::Action, "The lamp."}});
    const wxString bare = wxFileName(folder, "Keeper").GetFullPath();
    ASSERT_TRUE(document.ExportAsFDX(bare));
    EXPECT_TRUE(wxFileName::FileExists(bare + ".fdx"));
    EXPECT_FALSE(wxFileName::FileExists(bare));
    const wxString other = wxFileName(folder, "Keeper.xml").GetFullPath();
    ASSERT_TRUE(document.ExportAsFDX(other));
    EXPECT_TRUE(wxFileName::FileExists(other)) << "any extension stands";

    for (const char* extension : {"fdx", "FDX", "fdxt", "Fdxt"})
        EXPECT_TRUE(FindImportFunction(extension) == &Document::ImportFDX) << extension;
    Document imported(nullptr, "Imported");
    ASSERT_TRUE(imported.ImportFDX(bare + ".fdx"));
    EXPECT_EQ(imported.GetScreenplay()->root->GetText(), "The lamp.");
}

}  // namespace

namespace {

// The runs of a written paragraph as "text[Style]" joined by "|".
std::string WrittenRuns(const wxXmlNode* paragraph)
{
    wxString out;
    for (const wxXmlNode* run : Children(paragraph, "Text")) {
        if (!out.empty())
            out << '|';
        out << WrittenText(run);
        const wxString style = run->GetAttribute("Style");
        if (!style.empty())
            out << '[' << style << ']';
    }
    return std::string(out.utf8_str());
}

TEST_F(FDXExportTest, CapitalsAndTheFilesContinuedSpellingGoBackOutAsTheyCameIn)
{
    const std::string paragraphs =
        "<Paragraph Type=\"Scene Heading\"><Text>INT. YARD - DAY</Text></Paragraph>"
        "<Paragraph Type=\"Character\"><Text>MARA</Text></Paragraph>"
        "<Paragraph Type=\"Dialogue\"><Text>Go.</Text></Paragraph>"
        "<Paragraph Type=\"Action\"><Text Style=\"Bold+AllCaps\">quiet</Text><Text> now</Text></Paragraph>"
        "<Paragraph Type=\"Character\"><Text>MARA (CONT'D)</Text></Paragraph>"
        "<Paragraph Type=\"Dialogue\"><Text>Still here.</Text></Paragraph>"
        "<Paragraph Type=\"Scene Heading\"><Text>EXT. Mast farm - nIGHT</Text></Paragraph>"
        "<Paragraph Type=\"Character\"><Text>Person6</Text></Paragraph>";
    auto screenplay = std::make_unique<Screenplay>(nullptr);
    FDXImporter importer(*screenplay, WriteTestFile("in.fdx", FDXFile("", paragraphs)));
    ASSERT_TRUE(importer.Run());
    ASSERT_TRUE(screenplay->styles[kSceneHeading]->HasEffect(kEffectAllCaps));
    ASSERT_TRUE(screenplay->styles[kCharacter]->HasEffect(kEffectAllCaps));

    // The capitals are the run's style; its text is as written.
    const std::vector<Paragraph*> chain = ChainOf(screenplay->root);
    ASSERT_EQ(chain.size(), 8u);
    EXPECT_EQ(chain[3]->GetText(), "quiet now");
    EXPECT_NE(chain[3]->GetLeaf(0)->format->effects & kEffectAllCaps, 0u);
    EXPECT_EQ(chain[4]->GetText(), "MARA");
    EXPECT_EQ(screenplay->cont_text, "(CONT'D)");

    const auto doc = Export(*screenplay);
    ASSERT_NE(doc, nullptr);
    const std::vector<wxXmlNode*> written = Children(Content(*doc), "Paragraph");
    ASSERT_EQ(written.size(), 8u);
    EXPECT_EQ(WrittenRuns(written[3]), "quiet[Bold+AllCaps]| now");
    // An all-caps element shows capitals; the file keeps the typed text.
    EXPECT_EQ(WrittenRuns(written[6]), "EXT. Mast farm - nIGHT");
    EXPECT_EQ(WrittenRuns(written[7]), "Person6");
    const wxXmlNode* mores = Children(doc->GetRoot(), "MoresAndContinueds").at(0);
    EXPECT_EQ(Children(mores, "DialogueBreaks").at(0)->GetAttribute("DialogueTop"), "(CONT'D)");
}

}  // namespace

namespace {

// A file's title-page tab stops, scene colours and the script notes it
// lists out of their order in the text come in, go back out and come in
// again the same.
class FDXKeptAcrossTest : public FDXExportTest {
protected:
    std::unique_ptr<Screenplay> Read(const wxString& path)
    {
        auto screenplay = std::make_unique<Screenplay>(nullptr);
        FDXImporter importer(*screenplay, path);
        EXPECT_TRUE(importer.Run()) << path;
        return screenplay;
    }

    static std::vector<std::string> TitleLines(Screenplay& s)
    {
        std::vector<std::string> lines;
        for (const Paragraph* p : ChainOf(s.title_page->GetRoot()))
            lines.push_back(std::string(p->GetText().utf8_str()));
        return lines;
    }
};

TEST_F(FDXKeptAcrossTest, TitlePageTabStopsSceneColoursAndNotesSurviveImportExportImport)
{
    const wxString fixture = SourceTreePath("tests/interchange/fixtures/kept_across.fdx");
    const std::vector<std::string> title = {
        "THE KEEPER",
        // A left stop at 5.00 inches is column 35 of a paragraph that
        // begins at 1.50.
        "Draft" + std::string(30, ' ') + "May 1",
        // From 1.00: a left stop at column 20, a right stop whose text ends
        // at column 60.
        "Ada Quill" + std::string(11, ' ') + "(555) 0100" + std::string(25, ' ') + "Agent",
    };
    const auto check = [&title](Screenplay& s, const std::string& which) {
        EXPECT_EQ(TitleLines(s), title) << which;
        const std::vector<Paragraph*> chain = ChainOf(s.root);
        ASSERT_EQ(chain.size(), 4u) << which;
        EXPECT_EQ(chain[0]->Extras().synopsis_color, StyleColour(0, 255, 0)) << which;
        EXPECT_EQ(chain[3]->Extras().synopsis_color, DefaultSynopsisColour()) << which;
        // The script's text holds no tab: it stands as a blank.
        EXPECT_EQ(chain[2]->GetText(), "MARA KEEPER") << which;
        // Each note is on the paragraph its range begins in, though the file
        // lists the later one first.
        EXPECT_EQ(chain[0]->Extras().note, "Which lighthouse?") << which;
        EXPECT_EQ(chain[1]->Extras().note, "Check the tide tables.") << which;
        EXPECT_FALSE(chain[2]->has_note || chain[3]->has_note) << which;
    };
    std::unique_ptr<Screenplay> imported = Read(fixture);
    check(*imported, "imported");

    std::unique_ptr<wxXmlDocument> doc = Export(*imported, "kept.fdx");
    ASSERT_NE(doc, nullptr);
    // The written title page holds tabs and their stops, measured from the
    // page's edge.
    const wxXmlNode* page = Children(doc->GetRoot(), "TitlePage").at(0);
    const std::vector<wxXmlNode*> lines = Children(Children(page, "Content").at(0), "Paragraph");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(Children(lines[0], "Tabstops").empty());
    wxString draft;
    for (const wxXmlNode* run : Children(lines[1], "Text"))
        draft << WrittenText(run);
    EXPECT_EQ(draft, "Draft\tMay 1");
    std::vector<wxString> positions;
    for (const wxXmlNode* line : {lines[1], lines[2]}) {
        const std::vector<wxXmlNode*> stops = Children(line, "Tabstops");
        ASSERT_EQ(stops.size(), 1u);
        for (const wxXmlNode* stop : Children(stops[0], "Tabstop"))
            positions.push_back(FDXAttribute(stop, "Position") + FDXAttribute(stop, "Type"));
    }
    EXPECT_EQ(positions, (std::vector<wxString>{"5.00Left", "3.00Left", "6.50Left"}));
    // Only the scene whose colour was chosen carries one.
    std::vector<wxString> colours;
    for (const wxXmlNode* p : Children(Content(*doc), "Paragraph")) {
        for (const wxXmlNode* properties : Children(p, "SceneProperties"))
            colours.push_back(FDXAttribute(properties, "Color"));
    }
    EXPECT_EQ(colours, (std::vector<wxString>{"#0000FFFF0000", ""}));

    check(*Read(wxFileName(folder, "kept.fdx").GetFullPath()), "imported again");
}


// The whole document body as indented XML, one element a line, so that a
// difference names its line.
wxString DocumentBody(Screenplay& s)
{
    wxXmlNode root(wxXML_ELEMENT_NODE, "document");
    s.Save(&root);
    wxXmlDocument document;
    document.SetRoot(new wxXmlNode(root));
    wxString text;
    wxStringOutputStream stream(&text);
    document.Save(stream, 1);
    return text;
}

// The document body's lines, but for the document's identity (new with
// every import) and its style sheet, whose styles the file gives in full
// once written: those the file left out come back set to what they were.
std::vector<wxString> BodyLines(Screenplay& s)
{
    std::vector<wxString> lines;
    for (const wxString& line : wxSplit(DocumentBody(s), '\n', '\0')) {
        const wxString trimmed = wxString(line).Trim(false);
        if (!trimmed.StartsWith("<info ") && !trimmed.StartsWith("<style name="))
            lines.push_back(line);
    }
    return lines;
}

// Hand-written files: whatever the first import makes of each, the export
// writes and the second import reads back the same, paragraph by paragraph,
// element by element, run by run, with the title page, the styles and the
// document's settings.
TEST_F(FDXKeptAcrossTest, ImportExportImportGivesTheSameDocument)
{
    for (const char* name : {"short_script.fdx", "kept_across.fdx", "round_trip.fdx"}) {
        std::unique_ptr<Screenplay> first = Read(SourceTreePath(wxString("tests/interchange/fixtures/") + name));
        const wxString path = wxFileName(folder, wxString("again-") + name).GetFullPath();
        FDXExporter exporter(*first, path);
        ASSERT_TRUE(exporter.Run()) << name;
        EXPECT_TRUE(WellFormed(path)) << name;
        std::unique_ptr<Screenplay> second = Read(path);

        const std::vector<wxString> before = BodyLines(*first);
        const std::vector<wxString> after = BodyLines(*second);
        size_t line = 0;
        while (line < before.size() && line < after.size() && before[line] == after[line])
            ++line;
        EXPECT_EQ(std::string((line < before.size() ? before[line] : wxString("(end)")).utf8_str()),
                  std::string((line < after.size() ? after[line] : wxString("(end)")).utf8_str()))
            << name << ": the first line that differs, " << line + 1;
        if (wxString(name) == "round_trip.fdx") {
            // A paragraph's own spacing, where it differs from its element's.
            const std::vector<Paragraph*> chain = ChainOf(second->root);
            ASSERT_GE(chain.size(), 3u);
            EXPECT_FALSE(chain[1]->style->IsSet(kStyleSpaceBefore | kStyleLineSpacing));
            EXPECT_EQ(chain[2]->style->spacebefore, 3.0);
            EXPECT_EQ(chain[2]->style->linespacing, 2.0);
        }
        ASSERT_EQ(first->styles.size(), second->styles.size()) << name;
        for (size_t i = 0; i < first->styles.size(); ++i)
            ExpectSameStyle(*first->styles[i], *second->styles[i], name + (" style " + std::to_string(i)));
    }
}

}  // namespace
