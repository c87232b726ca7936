#include "model/numbering.h"

#include "foundation/numberlabel.h"
#include "pages_fixture.h"

#include <gtest/gtest.h>

#include <set>

namespace {

wxArrayString SceneAndDialogueLabels(const Screenplay& script)
{
    wxArrayString labels;
    labels.assign(script.styles.size(), wxString());
    labels[kSceneHeading] = "12";
    labels[kDialogue] = "3";
    labels[kCharacter] = "7A";
    return labels;
}

TEST(ElementNumbering, FormatLanguage)
{
    PagesViewer viewer;
    auto script = BuildPaged({}, viewer);
    const wxArrayString labels = SceneAndDialogueLabels(*script);
    const struct {
        const char* format;
        const char* expected;
    } cases[] = {
        {"#", "3"},
        {"#03", "003"},
        {"{Scene Heading}-#", "12-3"},
        {"{scene heading}.#02", "12.03"},
        {"{Scene Heading}#", "12#"},  // the character after a group is taken as it is
        {"\\#", "#"},
        {"{Character}03x", "007Ax"},
        {"{No Such Style}#", "{No Such Style}3"},
        {"(#)", "(3)"},
        {"{Scene Heading", "{Scene Heading"},
        {"x\\", "x\\"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(script->layout.FormatElementNumberCell(c.format, kDialogue, labels), c.expected) << c.format;
}

// Locked scene numbers from 1, shown left as "#.", the scene headings of
// the script taking the numbers in order ("" for a new one).
void LockSceneNumbers(Screenplay& script, const std::vector<std::string>& numbers)
{
    ScriptStyle& scene = *script.styles[kSceneHeading];
    scene.numbering = true;
    scene.number_locked = true;
    scene.number_start = "1";
    scene.number_position = 1;
    scene.number_format = "#.";
    size_t i = 0;
    for (Paragraph* p = script.root; p != nullptr && i < numbers.size(); p = p->GetNext()) {
        if (p->style->IsBuiltinType(kSceneHeading))
            p->SetNumber(wxString::FromUTF8(numbers[i++]));
    }
}

// Paragraphs of scene headings with stored numbers ("" for a new one).
std::unique_ptr<Screenplay> LockedScenes(PagesViewer& viewer, const std::vector<std::string>& numbers)
{
    std::vector<FixtureParagraph> paragraphs;
    for (size_t i = 0; i < numbers.size(); ++i)
        paragraphs.push_back({Element::SceneHeading, "INT. ROOM " + std::to_string(i) + " - DAY"});
    auto script = BuildPaged(paragraphs, viewer);
    LockSceneNumbers(*script, numbers);
    return script;
}

std::vector<std::string> NumberLabels(Screenplay& script)
{
    script.paginator->Finish();
    std::vector<std::string> labels;
    for (Paragraph* p = script.root; p != nullptr; p = p->GetNext())
        labels.push_back(p->Extras().number_label.str().utf8_string());
    return labels;
}

TEST(ElementNumbering, LockedNumbersGiveNewElementsLabelsBetween)
{
    PagesViewer viewer;
    auto script = LockedScenes(viewer, {"12", "", "", "13", ""});
    EXPECT_EQ(NumberLabels(*script), (std::vector<std::string>{"12", "12A", "12B", "13", "14"}));
}

TEST(ElementNumbering, LockedStyleWithoutStoredNumbersLeavesNewElementsUnnumbered)
{
    PagesViewer viewer;
    auto script = LockedScenes(viewer, {"", "", "5"});
    EXPECT_EQ(NumberLabels(*script), (std::vector<std::string>{"", "", "5"}));
}

TEST(ElementNumbering, ManyInsertsBehindOneLockedNumberNeverRepeatALabel)
{
    PagesViewer viewer;
    std::vector<std::string> numbers{"12"};
    for (int i = 0; i < 30; ++i)
        numbers.push_back("");
    numbers.push_back("13");
    auto script = LockedScenes(viewer, numbers);
    const std::vector<std::string> labels = NumberLabels(*script);
    std::set<std::string> unique(labels.begin(), labels.end());
    EXPECT_EQ(unique.size(), labels.size());
    for (size_t i = 1; i < labels.size(); ++i) {
        EXPECT_LT(CompareNumberLabels(wxString::FromUTF8(labels[i - 1]), wxString::FromUTF8(labels[i]), 0), 0)
            << labels[i - 1] << " then " << labels[i];
    }
    EXPECT_EQ(labels[26], "12Z");
    EXPECT_EQ(labels[27], "12ZA");
}

TEST(ElementNumbering, AHugeStoredNumberNeverHangsLayout)
{
    for (const bool autoomit : {false, true}) {
        PagesViewer viewer;
        auto script = LockedScenes(viewer, {"1", "999999999999", "4"});
        script->styles[kSceneHeading]->autoomit = autoomit;
        script->styles[kSceneHeading]->omitted_text = "OMITTED";
        const std::vector<std::string> labels = NumberLabels(*script);
        EXPECT_EQ(labels[1], "999999999999");
        EXPECT_EQ(script->paginator->GetPages().GetCount(), 1u);
    }
}

TEST(ElementNumbering, LeftOutLockedNumbersShowPlaceholdersOnlyWithAutoOmit)
{
    for (const bool autoomit : {true, false}) {
        PagesViewer viewer;
        auto script = LockedScenes(viewer, {"4", "7"});
        script->styles[kSceneHeading]->number_start = "4";
        script->styles[kSceneHeading]->autoomit = autoomit;
        script->styles[kSceneHeading]->omitted_text = "OMITTED";
        script->paginator->Finish();
        const PageInfo& page = *script->paginator->GetPage(1);
        const std::vector<std::string> extras = ExtraTexts(page);
        const auto count = std::count(extras.begin(), extras.end(), std::string("OMITTED"));
        EXPECT_EQ(count, autoomit ? 2 : 0);
        if (autoomit) {
            EXPECT_NE(std::find(extras.begin(), extras.end(), "5."), extras.end());
            EXPECT_NE(std::find(extras.begin(), extras.end(), "6."), extras.end());
        }
        EXPECT_EQ(page.element_numbers.Label(kSceneHeading), "7");
    }
}

// Locked scene numbers, each heading followed by an action line when asked;
// left-out numbers show placeholders.
std::unique_ptr<Screenplay> OmittingScenes(PagesViewer& viewer, const std::vector<int>& numbers, bool actions)
{
    std::vector<FixtureParagraph> paragraphs;
    std::vector<std::string> labels;
    for (int number : numbers) {
        labels.push_back(std::to_string(number));
        paragraphs.push_back({Element::SceneHeading, "INT. ROOM " + labels.back() + " - DAY"});
        if (actions)
            paragraphs.push_back({Element::Action, "Rain."});
    }
    auto script = BuildPaged(paragraphs, viewer);
    LockSceneNumbers(*script, labels);
    script->styles[kSceneHeading]->autoomit = true;
    script->styles[kSceneHeading]->omitted_text = "OMITTED";
    script->page_header.clear();  // its page numbers would read like scene numbers
    return script;
}

TEST(ElementNumbering, PlaceholdersRunOnOverPagesAndEveryParagraphKeepsItsPage)
{
    const struct {
        std::vector<int> numbers;
        bool actions;
        int last;
    } cases[] = {
        {{1, 200, 201}, false, 201},
        {{1, 2, 3, 64, 65, 66}, true, 66},
    };
    for (const auto& c : cases) {
        PagesViewer viewer;
        auto script = OmittingScenes(viewer, c.numbers, c.actions);
        script->paginator->Finish();
        const PageInfoArray& pages = script->paginator->GetPages();
        ASSERT_GT(pages.GetCount(), 2u) << c.last;
        for (Paragraph* p = script->root; p != nullptr; p = p->GetNext()) {
            EXPECT_GE(p->page, 1) << "paragraph " << p->index << " of " << c.last;
            if (p->style->IsBuiltinType(kSceneHeading)) {
                EXPECT_EQ(p->Extras().number_label, p->Extras().number);
            }
        }
        // Every number from 1 to the last stands beside a scene or a
        // placeholder exactly once, in order.
        std::vector<std::string> shown;
        std::vector<std::string> expected;
        int placeholders = 0;
        for (size_t i = 0; i < pages.GetCount(); ++i) {
            for (const std::string& text : ExtraTexts(pages.Item(i))) {
                if (text == "OMITTED")
                    ++placeholders;
                else if (!text.empty() && text.back() == '.')
                    shown.push_back(text);
            }
        }
        for (int n = 1; n <= c.last; ++n)
            expected.push_back(std::to_string(n) + ".");
        EXPECT_EQ(shown, expected) << c.last;
        EXPECT_EQ(placeholders, c.last - static_cast<int>(c.numbers.size())) << c.last;
    }
}

TEST(ElementNumbering, LeftOutNumbersWithoutPlaceholdersNeedRoomForTheNumber)
{
    // At 8 lines an inch a line is 12 pixels, less than the height of a
    // "0" that the room for a left-out number is measured in. 33 actions
    // end at 780 pixels; a heading with 10 blank lines before it still
    // fits below them (at 900 of 918), but a left-out number needs the
    // "0" eleven times over, and the heading starts page 2.
    for (const bool gap : {false, true}) {
        PagesViewer viewer;
        std::vector<FixtureParagraph> paragraphs = Repeat(Element::Action, "Rain.", 33);
        paragraphs.push_back({Element::SceneHeading, "INT. ROOM - DAY"});
        auto script = BuildPaged(paragraphs, viewer);
        script->normal_linesperinch = 8;
        LockSceneNumbers(*script, {gap ? "5" : "1"});
        script->styles[kSceneHeading]->autoomit = false;
        script->styles[kSceneHeading]->spacebefore = 10;
        EXPECT_EQ(DumpBreaks(*script), gap ? "1 0@0..32@4\n2 33@0..33@14\n" : "1 0@0..33@14\n") << gap;
        ASSERT_EQ(script->paginator->GetPages().GetCount(), gap ? 2u : 1u);
        EXPECT_EQ(script->paginator->GetPage(gap ? 2 : 1)->element_numbers.Label(kSceneHeading), gap ? "5" : "1");
    }
}

TEST(ElementNumbering, FreeSceneNumbersCountAcrossPages)
{
    PagesViewer viewer;
    std::vector<FixtureParagraph> paragraphs;
    for (int scene = 0; scene < 3; ++scene) {
        paragraphs.push_back({Element::SceneHeading, "INT. ROOM - DAY"});
        for (int i = 0; i < 20; ++i)
            paragraphs.push_back({Element::Action, "Rain."});
    }
    auto script = BuildPaged(paragraphs, viewer);
    ScriptStyle& scene = *script->styles[kSceneHeading];
    scene.numbering = true;
    scene.number_start = "1";
    scene.number_position = 3;
    scene.number_format = "#";
    script->scenes_continue = true;
    script->paginator->Finish();
    std::vector<std::string> labels;
    for (Paragraph* p = script->root; p != nullptr; p = p->GetNext()) {
        if (!p->Extras().number_label.empty())
            labels.push_back(p->Extras().number_label.str().utf8_string());
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"1", "2", "3"}));
    // The page that starts inside scene 2 shows 2 on both sides of its
    // CONTINUED: line.
    const PageInfo& second = *script->paginator->GetPage(2);
    const std::vector<std::string> extras = ExtraTexts(second);
    const auto top = std::find(extras.begin(), extras.end(), "CONTINUED:");
    ASSERT_NE(top, extras.end());
    ASSERT_GE(top - extras.begin(), 2);
    EXPECT_EQ(*(top - 1), "2");
    EXPECT_EQ(*(top - 2), "2");
}

TEST(ElementNumbering, DialogueNumbersRestartAfterEverySceneHeading)
{
    PagesViewer viewer;
    auto script = BuildPaged({{Element::SceneHeading, "INT. A - DAY"},
                              {Element::Character, "ANN"},
                              {Element::Dialogue, "One."},
                              {Element::Character, "BOB"},
                              {Element::Dialogue, "Two."},
                              {Element::SceneHeading, "INT. B - DAY"},
                              {Element::Character, "ANN"},
                              {Element::Dialogue, "Three."}},
                             viewer);
    ScriptStyle& dialogue = *script->styles[kDialogue];
    dialogue.numbering = true;
    dialogue.number_start = "1";
    dialogue.number_position = 1;
    dialogue.number_reset_after = kSceneHeading;
    script->paginator->Finish();
    std::vector<std::string> labels;
    for (Paragraph* p = script->root; p != nullptr; p = p->GetNext()) {
        if (p->style->IsBuiltinType(kDialogue))
            labels.push_back(p->Extras().number_label.str().utf8_string());
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"1", "2", "1"}));
}

TEST(ElementNumbering, LeftNumberStandsBesideTheMarginOrTheIndentedText)
{
    enum Place { kLeftOfMargin, kAtMargin, kLeftOfText };
    const struct {
        int indent;
        const char* format;
        Place place;
    } cases[] = {
        {126, "#", kLeftOfMargin},
        {127, "#", kAtMargin},
        {127, "SCENE #", kLeftOfText},  // at the margin it would come too close to the text
    };
    for (const auto& c : cases) {
        PagesViewer viewer;
        auto script = BuildPaged({{Element::Action, "Rain."}}, viewer);
        ScriptStyle& action = *script->styles[kAction];
        action.numbering = true;
        action.number_start = "1";
        action.number_position = 1;
        action.number_format = c.format;
        action.leftindent = c.indent;
        script->paginator->Finish();
        const PageInfo& page = *script->paginator->GetPage(1);
        const GridMetrics grid = GetGridMetrics(*script);
        const wxString text = wxString(c.format).Left(wxString(c.format).length() - 1) + "1";
        const LayoutCell* number = nullptr;
        for (size_t i = 0; i < page.layout.GetCount(); ++i) {
            if (GetCellText(page.layout[i]) == text && page.layout[i].text_cell == 0)
                number = &page.layout[i];
        }
        ASSERT_NE(number, nullptr) << c.indent << c.format;
        const int sp = number->char_width;
        const int margin = grid.X(script->margin_left);
        const int expected = c.place == kLeftOfMargin ? margin - 2 * sp - number->width
                             : c.place == kAtMargin   ? margin
                                                      : grid.X(script->margin_left + c.indent) - 2 * sp - number->width;
        EXPECT_EQ(number->x, expected) << c.indent << c.format;
    }
}

TEST(ElementNumbering, LeadingNumberSaturates)
{
    EXPECT_EQ(LeadingNumber("12A"), 12);
    EXPECT_EQ(LeadingNumber("A"), 0);
    EXPECT_EQ(LeadingNumber("  -4x"), -4);
    EXPECT_EQ(LeadingNumber("99999999999999999999"), INT32_MAX);

    // Around the plain-digit reading: nine digits, ten, and what follows.
    const struct {
        const char* text;
        int32_t number;
    } cases[] = {
        {"", 0},
        {"7", 7},
        {"007", 7},
        {"0x1A", 0},
        {"+5", 5},
        {"123456789", 123456789},
        {"123456789A", 123456789},
        {"1234567890", 1234567890},
        {"2147483647", INT32_MAX},
        {"2147483648", INT32_MAX},
        {"-2147483649", INT32_MIN},
        {"000000000012", 12},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LeadingNumber(c.text), c.number) << c.text;
}

}  // namespace
