// The sections of a Final Draft XML file beside the script: header and
// footer, mores and continueds, tag data, word lists, ignored words, cast.
#include "documents/document.h"
#include "fdx_test_helpers.h"
#include "harness/string_arrays.h"
#include "fixtures/test_document_view.h"
#include "interchange/fdxexport.h"
#include "interchange/fdxformat.h"
#include "interchange/fdximport.h"
#include "interchange/fdxtags.h"
#include "model/paginator.h"

#include <gtest/gtest.h>

#include <wx/xml/xml.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// One element parsed from XML text, kept with its document.
class ParsedElement {
public:
    explicit ParsedElement(const std::string& xml)
    {
        EXPECT_EQ(LoadFDXBytes(xml, m_doc, true), FDXLoad::kLoaded) << xml;
    }
    wxXmlNode* get() const { return m_doc.GetRoot(); }
    operator wxXmlNode*() const { return get(); }

private:
    wxXmlDocument m_doc;
};

// The element's children as "T:text" for a "Text", "L:type" for a
// "DynamicLabel", joined by "|".
std::string HeaderOutline(const wxXmlNode* paragraph)
{
    wxString out;
    for (const wxXmlNode* child : Children(paragraph, wxString())) {
        if (!out.empty())
            out << '|';
        if (child->GetName() == "Text")
            out << "T:" << WrittenText(child);
        else
            out << "L:" << FDXAttribute(child, "Type");
    }
    return std::string(out.utf8_str());
}

// The texts of the element's children of that name, joined by "|".
std::string Words(const wxXmlNode* parent, const wxString& name)
{
    wxString out;
    for (const wxXmlNode* child : Children(parent, name)) {
        if (!out.empty())
            out << '|';
        out << WrittenText(child);
    }
    return std::string(out.utf8_str());
}

// The element's attributes as "name=value", in order.
std::vector<std::string> Attributes(const wxXmlNode* element)
{
    std::vector<std::string> out;
    for (const wxXmlAttribute* a = element->GetAttributes(); a != nullptr; a = a->GetNext())
        out.push_back(std::string((a->GetName() + "=" + a->GetValue()).utf8_str()));
    return out;
}

std::string Joined(const wxArrayString& list)
{
    return std::string(wxJoin(list, '|', '\0').utf8_str());
}

class FDXSectionsTest : public ::testing::Test {
protected:
    SourceDataFolder resources;
    std::unique_ptr<Screenplay> script = BuildScreenplay({{Element::Action, "x"}});
    FDXExporter exporter{*script, "unused.fdx"};
    FDXImporter importer{*script, "unused.fdx"};
};

TEST_F(FDXSectionsTest, HeaderTextBecomesTextRunsAndDynamicLabels)
{
    const struct {
        const char* header;
        const char* expected;
    } cases[] = {
        {"Page #.", "T:Page |L:Page #|T:."},
        {"\\#1 \\\\", "T:#1 \\"},
        {"{date} {mm/dd/yy}", "L:Date|T: |L:Date"},
        {"{pagerevision}{PageColor}*", "L:Collated Revisions|L:Collated Revisions|L:Collated Revisions"},
        {"** @", "L:Active Revision|T: |L:Date"},
        {"{scenes}{FileName}", "L:Scene #|L:File Name"},
        {"Draft {title}", "T:Draft "},
        {"{page}12 of", "L:Page #|T: of"},
        {"{page}123", "L:Page #|T:3"},
        {"a { b", "T:a { b"},
        {"a{}b", "T:a{b"},
        {"end\\", "T:end"},
        {"", ""},
    };
    for (const auto& c : cases) {
        ParsedElement element("<HeaderAndFooter><Header><Paragraph><Text>old</Text></Paragraph><Other/>"
                              "<Paragraph/></Header><Footer><Paragraph/></Footer></HeaderAndFooter>");
        script->page_header = wxString::FromUTF8(c.header);
        script->page_footer = "Footer";
        exporter.WriteHeaderAndFooter(element);
        const wxXmlNode* header = Children(element, "Header").at(0);
        const std::vector<wxXmlNode*> paragraphs = Children(header, "Paragraph");
        EXPECT_EQ(HeaderOutline(paragraphs.at(0)), c.expected) << c.header;
        EXPECT_EQ(HeaderOutline(paragraphs.at(1)), c.expected) << "every paragraph gets the text";
        EXPECT_EQ(Children(header, "Other").size(), 1u);
        EXPECT_EQ(HeaderOutline(Children(Children(element, "Footer").at(0), "Paragraph").at(0)), "T:Footer");
        EXPECT_EQ(FDXAttribute(element, "HeaderVisible"), c.header[0] != '\0' ? "Yes" : "No") << c.header;
    }
}

TEST_F(FDXSectionsTest, HeaderAndFooterAttributesAreSetInOrder)
{
    ParsedElement element("<HeaderAndFooter StartingPage=\"9\" Extra=\"kept\"/>");
    script->page_header.clear();
    script->page_footer = "#";
    script->header_first_page = true;
    script->footer_first_page = false;
    script->pagenumber_start = "4A";
    exporter.WriteHeaderAndFooter(element);
    const std::vector<std::string> expected = {"Extra=kept",         "HeaderFirstPage=Yes", "HeaderVisible=No",
                                               "FooterFirstPage=No", "FooterVisible=Yes",   "StartingPage=4A"};
    EXPECT_EQ(Attributes(element), expected);
}

TEST_F(FDXSectionsTest, HeaderIsReadFromParagraphsAndLabelsWithLiteralCharactersKept)
{
    const struct {
        const char* paragraphs;
        const char* expected;
    } cases[] = {
        {"<Paragraph><Text>A</Text></Paragraph><Paragraph><Text>B</Text></Paragraph>", "A     B"},
        {"<Paragraph><Text>\t</Text><Text>x</Text><Text>\t</Text><Text>y</Text></Paragraph>", "x     y"},
        {"<Paragraph><Text>Page </Text><DynamicLabel Type=\"Page #\"/><Text>.</Text></Paragraph>", "Page #."},
        {"<Paragraph><DynamicLabel Type=\"Date\"/><DynamicLabel Type=\"File Name\"/>"
         "<DynamicLabel Type=\"Collated Revisions\"/><DynamicLabel Type=\"Active Revision\"/>"
         "<DynamicLabel Type=\"Scene #\"/><DynamicLabel Type=\"Other\"/><DynamicLabel/></Paragraph>",
         "@{Filename}{PageColor}{Revision}{Scene}"},
        // Text that the program would read as fields stays text.
        {"<Paragraph><Text>Draft #3 {x} a*b @ \\</Text></Paragraph>", "Draft \\#3 \\{x} a\\*b \\@ \\\\"},
        {"<Paragraph><Text/><Skipped>z</Skipped><Text>k</Text></Paragraph><Other/>", "k"},
        {"<Paragraph/><Paragraph><Text>k</Text></Paragraph>", "k"},
    };
    for (const auto& c : cases) {
        TreeElement element(std::string("<HeaderAndFooter HeaderVisible=\"Yes\"><Header>") + c.paragraphs +
                            "</Header></HeaderAndFooter>");
        script->page_header = "old";
        importer.ReadHeaderAndFooter(element);
        EXPECT_EQ(script->page_header, wxString::FromUTF8(c.expected)) << c.paragraphs;
    }
}

TEST_F(FDXSectionsTest, HeaderVisibilityFirstPageFlagsAndStartingPageAreRead)
{
    const struct {
        const char* attributes;
        const char* header;
        const char* footer;
        bool header_first, footer_first;
        const char* start;
    } cases[] = {
        {"HeaderVisible=\"No\" FooterVisible=\"Yes\" HeaderFirstPage=\"Yes\" StartingPage=\"7\"", "keep", "F",
         true, false, "7"},
        {"HeaderVisible=\"yes\" FooterFirstPage=\"Yes\"", "keep", "keep", false, true, "1"},
        {"HeaderVisible=\"Yes\" FooterVisible=\"Yes\" StartingPage=\"\"", "H", "F", false, false, ""},
    };
    for (const auto& c : cases) {
        TreeElement element(std::string("<HeaderAndFooter ") + c.attributes +
                            "><Header><Paragraph><Text>H</Text></Paragraph></Header>"
                            "<Footer><Paragraph><Text>F</Text></Paragraph></Footer></HeaderAndFooter>");
        script->page_header = script->page_footer = "keep";
        script->header_first_page = script->footer_first_page = true;
        script->pagenumber_start = "5";
        importer.ReadHeaderAndFooter(element);
        EXPECT_EQ(script->page_header, c.header) << c.attributes;
        EXPECT_EQ(script->page_footer, c.footer) << c.attributes;
        EXPECT_EQ(script->header_first_page, c.header_first) << c.attributes;
        EXPECT_EQ(script->footer_first_page, c.footer_first) << c.attributes;
        EXPECT_EQ(script->pagenumber_start, c.start) << c.attributes;
    }
}

TEST_F(FDXSectionsTest, MoresAndContinuedsAreWrittenIntoTheTemplatesElements)
{
    ParsedElement element("<MoresAndContinueds><FontSpec Size=\"12\"/><DialogueBreaks DialogueTop=\"x\" Keep=\"1\"/>"
                          "<SceneBreaks/></MoresAndContinueds>");
    script->dialogue_continues = false;
    script->dialogue_pagebreaks = true;
    script->more_text = "(MORE)";
    script->cont_text = "(cont'd)";
    script->scenes_continue = false;
    script->continued_text = "CONTINUED";
    exporter.WriteMoresAndContinueds(element);
    const std::vector<std::string> dialogue = {"Keep=1",          "AutomaticCharacterContinueds=No",
                                               "BottomOfPage=Yes", "TopOfNext=Yes",
                                               "DialogueBottom=(MORE)", "DialogueTop=(cont'd)"};
    EXPECT_EQ(Attributes(Children(element, "DialogueBreaks").at(0)), dialogue);
    const std::vector<std::string> scene = {"ContinuedNumber=No", "SceneBottomOfPage=No", "SceneTopOfNext=No",
                                            "SceneBottom=(CONTINUED)", "SceneTop=CONTINUED:"};
    EXPECT_EQ(Attributes(Children(element, "SceneBreaks").at(0)), scene);
    EXPECT_EQ(Attributes(Children(element, "FontSpec").at(0)), std::vector<std::string>{"Size=12"});

    ParsedElement bare("<MoresAndContinueds/>");
    exporter.WriteMoresAndContinueds(bare);
    EXPECT_TRUE(Children(bare, wxString()).empty()) << "nothing is created";
}

TEST_F(FDXSectionsTest, MoresAndContinuedsAreReadExactlyAndOnlyWhatThePartsCarry)
{
    const struct {
        const char* children;
        bool continues, pagebreaks;
        const char* more;
        bool scenes;
    } cases[] = {
        {"<DialogueBreaks AutomaticCharacterContinueds=\"Yes\" BottomOfPage=\"No\" TopOfNext=\"Yes\" "
         "DialogueBottom=\"(more)\" DialogueTop=\"(X)\"/>",
         true, true, "(more)", true},
        {"<DialogueBreaks AutomaticCharacterContinueds=\"YES\" DialogueBottom=\"\"/>"
         "<SceneBreaks SceneBottomOfPage=\"No\" SceneTopOfNext=\"Yes\"/>",
         false, false, "", true},
        {"<SceneBreaks ContinuedNumber=\"Yes\" SceneBottom=\"(X)\"/>", true, true, "keep", false},
        {"<DialogueBreaks BottomOfPage=\"Yes\"/><Other/>", false, true, "keep", true},
    };
    for (const auto& c : cases) {
        TreeElement element(std::string("<MoresAndContinueds>") + c.children + "</MoresAndContinueds>");
        script->dialogue_continues = script->dialogue_pagebreaks = script->scenes_continue = true;
        script->more_text = "keep";
        script->cont_text = "(cont'd)";
        script->continued_text = "CONTINUED";
        importer.ReadMoresAndContinueds(element);
        EXPECT_EQ(script->dialogue_continues, c.continues) << c.children;
        EXPECT_EQ(script->dialogue_pagebreaks, c.pagebreaks) << c.children;
        EXPECT_EQ(script->more_text, c.more) << c.children;
        EXPECT_EQ(script->scenes_continue, c.scenes) << c.children;
        EXPECT_EQ(script->cont_text, "(cont'd)") << c.children;
        EXPECT_EQ(script->continued_text, "CONTINUED") << c.children;
    }
}

TEST(FDXTagCategoryMapTest, MapsTheDefaultCategoriesBothWaysAndPassesOthersThrough)
{
    size_t rows = 0;
    for (const StringPair* row = TagCategoryUuidMap; row->first[0] != '\0'; ++row, ++rows) {
        EXPECT_EQ(MapTagCategoryUuidForward(row->first), row->second);
        EXPECT_EQ(MapTagCategoryUuidBackward(row->second), row->first);
    }
    EXPECT_EQ(rows, 22u);
    for (const char* other : {"", "user-category", "01FC9642-84FF-4366-B37C-A3068DEE57E8"}) {
        EXPECT_EQ(MapTagCategoryUuidForward(other), other);
        EXPECT_EQ(MapTagCategoryUuidBackward(other), other);
    }
    // Every default category of a new script is in the table.
    auto script = std::make_unique<Screenplay>(nullptr);
    ASSERT_EQ(script->tag_categories.size(), 22u);
    for (size_t i = 0; i < script->tag_categories.size(); ++i)
        EXPECT_EQ(script->tag_categories[i].uuid, TagCategoryUuidMap[i].first) << i;
}

TEST_F(FDXSectionsTest, TagsShareADefinitionPerLabelAndCategoryAndAreWrittenAfterTheTemplatesChildren)
{
    script->tag_categories = {TagCategory("Props", "#FF0000", TagCategoryUuidMap[4].first),
                              TagCategory("Mine", "not a colour", "user-uuid")};
    EXPECT_EQ(exporter.AddTag("lamp", TagCategoryUuidMap[4].first), 1);
    EXPECT_EQ(exporter.AddTag("lamp", TagCategoryUuidMap[4].first), 2);
    EXPECT_EQ(exporter.AddTag("lamp", "user-uuid"), 3);
    EXPECT_EQ(exporter.AddTag("boat", TagCategoryUuidMap[4].first), 4);
    ParsedElement element("<TagData><TagCategories/></TagData>");
    exporter.WriteTagData(element);
    EXPECT_EQ(Children(element, "TagCategories").size(), 2u) << "the template's stays";

    const std::vector<wxXmlNode*> categories = Children(Children(element, "TagCategories").at(1), "TagCategory");
    ASSERT_EQ(categories.size(), 2u);
    EXPECT_EQ(FDXAttribute(categories[0], "Color"), "#FFFF00000000");
    EXPECT_EQ(FDXAttribute(categories[0], "Id"), TagCategoryUuidMap[4].second);
    EXPECT_EQ(FDXAttribute(categories[0], "Name"), "Props");
    EXPECT_EQ(FDXAttribute(categories[0], "Number"), "1");
    EXPECT_EQ(FDXAttribute(categories[0], "Style"), "Bold");
    EXPECT_EQ(FDXAttribute(categories[1], "Color"), "#000000000000");
    EXPECT_EQ(FDXAttribute(categories[1], "Id"), "user-uuid");
    EXPECT_EQ(FDXAttribute(categories[1], "Number"), "2");

    const std::vector<wxXmlNode*> definitions =
        Children(Children(element, "TagDefinitions").at(0), "TagDefinition");
    ASSERT_EQ(definitions.size(), 3u);
    const struct {
        const char* cat_id;
        const char* label;
    } expected[] = {{TagCategoryUuidMap[4].second, "lamp"}, {"user-uuid", "lamp"}, {TagCategoryUuidMap[4].second, "boat"}};
    for (size_t i = 0; i < definitions.size(); ++i) {
        EXPECT_EQ(FDXAttribute(definitions[i], "CatId"), expected[i].cat_id) << i;
        EXPECT_EQ(FDXAttribute(definitions[i], "Label"), expected[i].label) << i;
        EXPECT_EQ(FDXAttribute(definitions[i], "Number"), wxString::Format("%zu", i + 1));
        const wxString id = FDXAttribute(definitions[i], "Id");
        EXPECT_EQ(id, id.Lower());
        EXPECT_EQ(id.length(), 36u);
    }
    const std::vector<wxXmlNode*> tags = Children(Children(element, "Tags").at(0), "Tag");
    ASSERT_EQ(tags.size(), 4u);
    const size_t definition_of_tag[] = {0, 0, 1, 2};
    for (size_t i = 0; i < tags.size(); ++i) {
        EXPECT_EQ(FDXAttribute(tags[i], "Number"), wxString::Format("%zu", i + 1));
        EXPECT_EQ(Words(tags[i], "DefId"), FDXAttribute(definitions[definition_of_tag[i]], "Id").utf8_string());
    }
}

TEST_F(FDXSectionsTest, TagDataReplacesTheCategoriesAndResolvesTagsForTheRuns)
{
    TreeElement element(
        "<TagData>"
        "<TagCategories>"
        "<TagCategory Color=\"#FFFF00000000\" Id=\"c3\" Name=\"Third\" Number=\"3\"/>"
        "<TagCategory Color=\"bad\" Id=\"01fc9642-84ff-4366-b37c-a3068dee57e8\" Name=\"Cast\" Number=\"1\"/>"
        "<NotACategory Name=\"x\"/>"
        "<TagCategory Name=\"Second\" Number=\"2\"/>"
        "</TagCategories>"
        "<TagDefinitions>"
        "<TagDefinition CatId=\"01fc9642-84ff-4366-b37c-a3068dee57e8\" Id=\"d1\" Label=\"MARA\"/>"
        "<AnyName CatId=\"c3\" Id=\"d2\" Label=\"first\"/>"
        "<TagDefinition CatId=\"c3\" Id=\"d2\" Label=\"lamp\"/>"
        "</TagDefinitions>"
        "<Tags>"
        "<Tag Number=\"2\"><DefId>d1</DefId></Tag>"
        "<Tag><DefId>none</DefId><DefId>d2</DefId></Tag>"
        "<Tag Number=\"2\"><DefId>d2</DefId></Tag>"
        "<Tag Number=\"7\"><DefId>missing</DefId></Tag>"
        "<Tag Number=\"8\"><DefId/></Tag>"
        "</Tags>"
        "</TagData>");
    importer.ReadTagData(element);
    const TagCategoryArray& categories = script->tag_categories;
    ASSERT_EQ(categories.size(), 3u);
    EXPECT_EQ(categories[0].name, "Cast");
    EXPECT_EQ(categories[0].uuid, TagCategoryUuidMap[0].first);
    EXPECT_EQ(categories[0].color, "#000000");
    EXPECT_EQ(categories[1].name, "Second");
    EXPECT_FALSE(categories[1].uuid.empty()) << "a category without id gets a new uuid";
    EXPECT_EQ(categories[2].name, "Third");
    EXPECT_EQ(categories[2].uuid, "c3");
    EXPECT_EQ(categories[2].color, "#FF0000");
    for (const TagCategory& category : categories)
        EXPECT_TRUE(category.show);

    const struct {
        const char* number;
        bool tagged;
        const char* label;
        const char* category;
    } cases[] = {
        {"2", true, "MARA", "8f6683ce-091e-4bdf-8328-ffb77e533f72"},  // the first tag of the number
        {"1", true, "lamp", "c3"},                                     // no "Number" is 1; the last DefId
        {"7", true, "", ""},                                           // no definition: empty texts
        {"8", true, "", ""},
        {"0", false, "", ""},
        {"3", false, "", ""},
        {"", false, "", ""},
        {"-2", false, "", ""},
        {"99999999999999", false, "", ""},
    };
    for (const auto& c : cases) {
        ScriptStyle format;
        importer.ApplyTagNumber(format, c.number);
        EXPECT_EQ(format.IsSet(kStyleTag), c.tagged) << c.number;
        EXPECT_EQ(format.tag_label, c.label) << c.number;
        EXPECT_EQ(format.tag_category, c.category) << c.number;
    }

    TreeElement empty("<TagData><Tags/></TagData>");
    FDXImporter other(*script, "unused.fdx");
    other.ReadTagData(empty);
    EXPECT_TRUE(script->tag_categories.empty()) << "reading tag data always empties the categories";
}

TEST_F(FDXSectionsTest, WordListsReplaceTheTemplatesAndFollowItsOtherChildren)
{
    script->characters = Strings({"MARA", "TOM"});
    script->extensions = Strings({"V.O."});
    script->scene_intros = Strings({"INT.", "EXT.", "I/E"});
    script->locations = Strings({"LIGHTHOUSE"});
    script->scene_times = Strings({"DAY", "NIGHT"});
    script->transitions = Strings({"CUT TO:"});
    script->scene_time_separator = " - ";
    ParsedElement element("<SmartType><Locations><Location>old</Location></Locations><Keep/>"
                          "<Locations/></SmartType>");
    exporter.WriteSmartType(element);
    std::vector<wxString> names;
    for (const wxXmlNode* child : Children(element, wxString()))
        names.push_back(child->GetName());
    const std::vector<wxString> expected = {"Keep",      "Characters", "Extensions", "SceneIntros",
                                            "Locations", "TimesOfDay", "Transitions"};
    EXPECT_EQ(names, expected);
    const wxXmlNode* intros = Children(element, "SceneIntros").at(0);
    EXPECT_EQ(Words(intros, "SceneIntro"), "INT|EXT|I/E");
    EXPECT_EQ(FDXAttribute(intros, "Separator"), ". ");
    const wxXmlNode* times = Children(element, "TimesOfDay").at(0);
    EXPECT_EQ(Words(times, "TimeOfDay"), "DAY|NIGHT");
    EXPECT_EQ(FDXAttribute(times, "Separator"), " - ");
    EXPECT_FALSE(Children(element, "Characters").at(0)->HasAttribute("Separator"));
    EXPECT_EQ(Words(Children(element, "Characters").at(0), "Character"), "MARA|TOM");
    EXPECT_EQ(Words(Children(element, "Locations").at(0), "Location"), "LIGHTHOUSE");
}

TEST_F(FDXSectionsTest, WordListsAreReadWithTheSceneIntrosFullStopRestored)
{
    const struct {
        const char* list;
        const char* expected;
    } cases[] = {
        {"<SceneIntros Separator=\". \"><SceneIntro>INT</SceneIntro> <SceneIntro>EXT.</SceneIntro></SceneIntros>",
         "INT.|EXT.."},
        {"<SceneIntros Separator=\".\"><SceneIntro>INT</SceneIntro></SceneIntros>", "INT."},
        {"<SceneIntros Separator=\" - \"><SceneIntro>INT</SceneIntro></SceneIntros>", "INT"},
        {"<SceneIntros><SceneIntro>INT</SceneIntro><SceneIntro/><Any><![CDATA[EXT]]></Any></SceneIntros>",
         "INT|EXT"},
        {"<SceneIntros/>", ""},
    };
    for (const auto& c : cases) {
        TreeElement element(c.list);
        script->scene_intros = Strings({"old"});
        importer.ReadSmartTypeList(element, script->scene_intros);
        EXPECT_EQ(Joined(script->scene_intros), c.expected) << c.list;
    }
}

TEST_F(FDXSectionsTest, SmartTypeReplacesOnlyTheListsItHoldsAndRebuildsTheCharacterData)
{
    script->locations = Strings({"KEEP"});
    script->scene_time_separator = " -- ";
    script->character_data.clear();
    TreeElement element("<SmartType><Characters><Character>MARA</Character><Character>TOM</Character>"
                        "</Characters><TimesOfDay Separator=\"/\"><TimeOfDay>DAWN</TimeOfDay></TimesOfDay>"
                        "<Other><Location>x</Location></Other></SmartType>");
    importer.ReadSmartType(element);
    EXPECT_EQ(Joined(script->characters), "MARA|TOM");
    ASSERT_EQ(script->character_data.size(), 2u);
    EXPECT_EQ(script->character_data[1].name, "TOM");
    EXPECT_EQ(Joined(script->scene_times), "DAWN");
    EXPECT_EQ(Joined(script->locations), "KEEP");
    EXPECT_EQ(script->scene_time_separator, " -- ");
}

TEST_F(FDXSectionsTest, IgnoredWordsAndCastAreWrittenAndTheLastIgnoreListIsRead)
{
    script->ignored = Strings({"Mara", "kerosene"});
    ParsedElement lists("<SpellCheckIgnoreLists><IgnoredWords><Word>old</Word></IgnoredWords><Keep/>"
                        "<IgnoredWords/></SpellCheckIgnoreLists>");
    exporter.WriteSpellCheckIgnoreLists(lists);
    const std::vector<wxXmlNode*> written = Children(lists, wxString());
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0]->GetName(), "Keep");
    EXPECT_EQ(Words(written[1], "Word"), "Mara|kerosene");

    TreeElement read("<SpellCheckIgnoreLists><IgnoredWords><Word>first</Word></IgnoredWords>"
                     "<Other><Word>no</Word></Other>"
                     "<IgnoredWords><Word>a</Word><Word/><Skip>s</Skip><Word>b</Word></IgnoredWords>"
                     "</SpellCheckIgnoreLists>");
    importer.ReadSpellCheckIgnoreLists(read);
    EXPECT_EQ(Joined(script->ignored), "a|b");

    script->characters = Strings({"MARA", "TOM", "ELLIS"});
    ParsedElement cast("<Cast><Member Actor=\"A\" Character=\"B\"/></Cast>");
    exporter.WriteCast(cast);
    const std::vector<wxXmlNode*> members = Children(cast, "Member");
    ASSERT_EQ(members.size(), 4u);
    EXPECT_EQ(FDXAttribute(members[0], "Character"), "B");
    for (size_t i = 1; i < members.size(); ++i) {
        EXPECT_EQ(FDXAttribute(members[i], "Actor"), "Man 1");
        EXPECT_EQ(FDXAttribute(members[i], "Character"), script->characters[i - 1]);
        EXPECT_EQ(members[i]->GetAttributes()->GetName(), "Actor") << "Actor comes first";
    }
    script->characters.clear();
    ParsedElement none("<Cast/>");
    exporter.WriteCast(none);
    EXPECT_TRUE(Children(none, wxString()).empty());
}

// A script with every section's data set away from the defaults.
std::unique_ptr<Screenplay> SectionsScript()
{
    auto s = BuildScreenplay({{Element::SceneHeading, "INT. LAMP ROOM - NIGHT"},
                              {Element::Action, "The lamp and the boat."},
                              {Element::Character, "MARA"},
                              {Element::Dialogue, "The lamp again."}});
    Screenplay& script = *s;
    script.page_header = "Page # of {Page}, draft \\#2 @ \\{x} \\* a\\\\b";
    script.page_footer = "{filename} ** * {scene}";
    script.header_first_page = true;
    script.footer_first_page = false;
    script.pagenumber_start = "3";
    script.dialogue_continues = false;
    script.dialogue_pagebreaks = false;
    script.more_text = "(MORE...)";
    script.scenes_continue = true;
    script.tag_categories.emplace_back("Lamps", "#123456", "user-category-uuid");
    script.characters = Strings({"MARA", "TOM"});
    script.extensions = Strings({"V.O.", "O.S."});
    script.scene_intros = Strings({"INT.", "EXT."});
    script.locations = Strings({"LAMP ROOM"});
    script.scene_times = Strings({"NIGHT", "LATER"});
    script.transitions = Strings({"FADE OUT."});
    script.ignored = Strings({"Ellis", "kerosene"});

    std::vector<Paragraph*> p = ChainOf(script.root);
    const auto tag = [&](Paragraph& paragraph, size_t start, size_t length, const wxString& label,
                         const wxString& category) {
        const wxString text = paragraph.GetText();
        ScriptStyle tagged;
        tagged.tag_label = label;
        tagged.tag_category = category;
        tagged.set_mask |= kStyleTag;
        TextLeaves leaves;
        for (const auto& [piece, format] : {std::pair(text.Left(start), ScriptStyle()),
                                            std::pair(text.Mid(start, length), tagged),
                                            std::pair(text.Mid(start + length), ScriptStyle())}) {
            if (!piece.empty())
                leaves.Add(TextLeaf(piece, format));
        }
        paragraph.SetLeaves(leaves);
    };
    tag(*p[1], 4, 4, "lamp", "user-category-uuid");
    tag(*p[2], 0, 4, "MARA", script.tag_categories[0].uuid);
    tag(*p[3], 4, 4, "lamp", "user-category-uuid");
    return s;
}

TEST_F(FDXSectionsTest, EverySectionSurvivesExportThenImportFieldByField)
{
    std::unique_ptr<Screenplay> original = SectionsScript();
    const wxString path = wxFileName(MakeTestFolder(), "Sections.fdx").GetFullPath();
    FDXExporter writer(*original, path);
    ASSERT_TRUE(writer.Run());
    EXPECT_TRUE(WellFormed(path));

    auto copy = std::make_unique<Screenplay>(nullptr);
    copy->cont_text = "(cont.)";
    copy->continued_text = "CONT";
    FDXImporter reader(*copy, path);
    ASSERT_TRUE(reader.Run());

    EXPECT_EQ(copy->page_header, "Page # of #, draft \\#2 @ \\{x} \\* a\\\\b");
    EXPECT_EQ(copy->page_footer, "{Filename} {Revision} {PageColor} {Scene}");
    EXPECT_EQ(copy->header_first_page, original->header_first_page);
    EXPECT_EQ(copy->footer_first_page, original->footer_first_page);
    EXPECT_EQ(copy->pagenumber_start, original->pagenumber_start);
    EXPECT_EQ(copy->dialogue_continues, original->dialogue_continues);
    EXPECT_EQ(copy->dialogue_pagebreaks, original->dialogue_pagebreaks);
    EXPECT_EQ(copy->more_text, original->more_text);
    EXPECT_EQ(copy->scenes_continue, original->scenes_continue);
    // The continued texts are the file's, not what the reader had.
    EXPECT_EQ(copy->cont_text, original->cont_text);
    EXPECT_EQ(copy->continued_text, original->continued_text);

    ASSERT_EQ(copy->tag_categories.size(), original->tag_categories.size());
    for (size_t i = 0; i < copy->tag_categories.size(); ++i) {
        const TagCategory& a = original->tag_categories[i];
        const TagCategory& b = copy->tag_categories[i];
        EXPECT_EQ(a.name, b.name) << i;
        EXPECT_EQ(a.uuid, b.uuid) << i;
        EXPECT_EQ(a.color.Upper(), b.color.Upper()) << i;
    }
    const std::vector<Paragraph*> a = ChainOf(original->root);
    const std::vector<Paragraph*> b = ChainOf(copy->root);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        ASSERT_EQ(a[i]->GetLeafCount(), b[i]->GetLeafCount()) << i;
        for (size_t k = 0; k < a[i]->GetLeafCount(); ++k) {
            const ScriptStyle& x = a[i]->GetLeaf(k)->format;
            const ScriptStyle& y = b[i]->GetLeaf(k)->format;
            EXPECT_EQ(a[i]->GetLeaf(k)->text, b[i]->GetLeaf(k)->text) << i << ":" << k;
            EXPECT_EQ(x.IsSet(kStyleTag), y.IsSet(kStyleTag)) << i << ":" << k;
            EXPECT_EQ(x.tag_label, y.tag_label) << i << ":" << k;
            EXPECT_EQ(x.tag_category, y.tag_category) << i << ":" << k;
        }
    }

    for (const auto list : {&Screenplay::characters, &Screenplay::extensions, &Screenplay::scene_intros,
                            &Screenplay::locations, &Screenplay::scene_times, &Screenplay::transitions,
                            &Screenplay::ignored})
        EXPECT_EQ(Joined((*copy).*list), Joined((*original).*list));

    // The file holds the cast and numbers each tagged run's tag.
    wxXmlDocument doc;
    ASSERT_TRUE(doc.Load(path));
    const std::vector<wxXmlNode*> cast = Children(Children(doc.GetRoot(), "Cast").at(0), "Member");
    EXPECT_EQ(cast.size(), 2u);
    std::vector<wxString> numbers;
    for (const wxXmlNode* p : Children(Children(doc.GetRoot(), "Content").at(0), "Paragraph")) {
        for (const wxXmlNode* run : Children(p, "Text")) {
            if (run->HasAttribute("TagNumber"))
                numbers.push_back(FDXAttribute(run, "TagNumber"));
        }
    }
    EXPECT_EQ(numbers, (std::vector<wxString>{"1", "2", "3"}));
    EXPECT_EQ(Children(Children(Children(doc.GetRoot(), "TagData").at(0), "TagDefinitions").at(0),
                       "TagDefinition")
                  .size(),
              2u);
}

TEST_F(FDXSectionsTest, TheImportKeepsTheFilesListsOnlyWhenTheFileHasThem)
{
    ScopedTestDocumentViews views;
    const std::string body = "<Paragraph Type=\"Character\"><Text>ELLIS</Text></Paragraph>";
    const struct {
        const char* sections;
        bool finish;
    } cases[] = {
        {"", true},
        {"<SmartType><Characters><Character>MARA</Character></Characters></SmartType>", false},
        {"<SmartType/>", false},
    };
    for (const auto& c : cases) {
        const wxString path = WriteTestFile("lists.fdx", FDXFile(c.sections, body));
        Document document(nullptr, "Lists");
        document.finish_import = true;
        ASSERT_TRUE(document.ImportFDX(path)) << c.sections;
        EXPECT_EQ(document.finish_import, c.finish) << c.sections;
    }
}

TEST_F(FDXSectionsTest, ExtremeValuesFromAFileNeitherCrashNorCorruptThePages)
{
    const std::string sections =
        "<HeaderAndFooter HeaderVisible=\"Yes\" StartingPage=\"99999999999999999999\">"
        "<Header><Paragraph><DynamicLabel Type=\"Page #\"/><Text>\t</Text></Paragraph></Header></HeaderAndFooter>"
        "<MoresAndContinueds><DialogueBreaks DialogueBottom=\"\" BottomOfPage=\"Yes\"/></MoresAndContinueds>"
        "<TagData><TagCategories><TagCategory Number=\"-2147483649\" Color=\"#\"/>"
        "<TagCategory Number=\"99999999999\"/></TagCategories>"
        "<Tags><Tag Number=\"-1\"><DefId>x</DefId></Tag></Tags></TagData>";
    std::string paragraphs;
    for (int i = 0; i < 120; ++i)
        paragraphs += "<Paragraph Type=\"Action\"><Text TagNumber=\"-1\">Line</Text><Text TagNumber=\"4294967297\">"
                      " more.</Text></Paragraph>";
    const wxString path = WriteTestFile("extreme.fdx", FDXFile(sections, paragraphs));
    auto copy = std::make_unique<Screenplay>(nullptr);
    FDXImporter reader(*copy, path);
    ASSERT_TRUE(reader.Run());
    EXPECT_EQ(copy->pagenumber_start, "99999999999999999999");
    EXPECT_EQ(copy->page_header, "#     ");
    EXPECT_TRUE(copy->root->GetLeaf(0)->format->IsSet(kStyleTag));
    EXPECT_FALSE(copy->root->GetLeaf(1)->format->IsSet(kStyleTag));
    ASSERT_EQ(copy->tag_categories.size(), 2u);
    copy->paginator->Finish();
    const size_t pages = copy->paginator->GetPages().GetCount();
    ASSERT_GE(pages, 2u);
    EXPECT_EQ(copy->paginator->GetPages().Item(0).label, "99999999999999999999");
    EXPECT_FALSE(copy->paginator->GetPages().Item(1).label.empty());
}

}  // namespace
