#include "model/scriptstyle.h"

#include "model/screenplay.h"
#include "prefs/prefs.h"
#include "xml_fixtures.h"

#include <gtest/gtest.h>

namespace {

class StyleXmlTest : public ::testing::Test {
protected:
    wxXmlNode* Saved(const ScriptStyle& style, bool omit_fonts = false)
    {
        m_node.reset(NewElement("style"));
        style.Save(m_node.get(), omit_fonts);
        return m_node.get();
    }
    ScriptStyle Loaded(const wxString& xml)
    {
        ParsedXml parsed = ParseXml(xml);
        ScriptStyle style(&m_screenplay, 0);
        style.Load(parsed.root());
        return style;
    }

    DocumentViewer m_viewer;
    Screenplay m_screenplay{&m_viewer, &m_viewer};
    std::unique_ptr<wxXmlNode> m_node;
};

TEST_F(StyleXmlTest, EmptyStyleWritesNoAttributes)
{
    EXPECT_EQ(Saved(ScriptStyle(&m_screenplay, 0))->GetAttributes(), nullptr);
}

TEST_F(StyleXmlTest, RunFormatWritesRevisionTagThenBoldInOrder)
{
    ScriptStyle format(&m_screenplay, 0);
    format.weight = kWeightBold;
    format.set_mask |= kStyleWeight;
    format.SetRevision(2);
    format.revision_by = "Dana";
    const TagCategory& category = m_screenplay.tag_categories.at(0);
    format.tag_label = "knife";
    format.tag_category = category.uuid;
    format.set_mask |= kStyleTag;
    wxXmlNode* node = Saved(format);
    EXPECT_EQ(AttributeNames(node), "revision revision_by tag_label tag_category bold");
    EXPECT_EQ(node->GetAttribute("bold"), "1");

    m_screenplay.is_template = true;
    EXPECT_EQ(AttributeNames(Saved(format)), "revision tag_label tag_category bold");
    m_screenplay.is_template = false;

    format.tag_category = "not-a-category";
    EXPECT_EQ(AttributeNames(Saved(format)), "revision revision_by bold");
}

TEST_F(StyleXmlTest, ElementStyleRoundTripsEveryAttribute)
{
    ScriptStyle style = *m_screenplay.styles[kCharacter];
    style.link = "https://example.org";
    style.set_mask |= kStyleLink | kStyleColour | kStyleBackground | kStyleUnderline | kStyleSlant |
                      kStyleLineSpacing | kStyleColumn | kStyleAlign | kStyleDualDialogue | kStyleNumbering;
    style.color = wxColour(0x12, 0xAB, 0xEF);
    style.bgcolor = wxColour(255, 255, 0);
    style.underline = 1;
    style.slant = kSlantItalic;
    style.linespacing = 1.5;
    style.column = 2;
    style.align = kAlignRight;
    style.dualdialogue = true;
    style.numbering = true;
    style.number_mode = uint32_t{kNumberModeBA2} | kNumberModeSkipIO;
    style.number_reset_after = 3;
    style.AddEffects(kEffectStrikethrough);
    wxXmlNode* node = Saved(style);
    EXPECT_EQ(node->GetAttribute("color"), "#12ABEF");
    EXPECT_EQ(node->GetAttribute("number_mode"), "BA2");
    EXPECT_EQ(node->GetAttribute("align"), "right");

    ScriptStyle read(&m_screenplay, 0);
    read.Load(ParseXml(node).root());
    EXPECT_EQ(read, style);
    EXPECT_EQ(read.set_mask, style.set_mask | kStyleName);
    EXPECT_EQ(read.name, "Character");
    EXPECT_EQ(read.builtin_index, kCharacter);
    EXPECT_EQ(read.number_mode, uint32_t{kNumberModeBA2} | kNumberModeSkipIO);
    EXPECT_EQ(read.effects, style.effects);
}

TEST_F(StyleXmlTest, OmitFontsLeavesOnlyTheFace)
{
    ScriptStyle style = *m_screenplay.styles[kNormalText];
    style.set_mask |= kStyleFace | kStyleSize;
    EXPECT_TRUE(Saved(style, true)->HasAttribute("size"));
    EXPECT_FALSE(Saved(style, true)->HasAttribute("font"));
    EXPECT_TRUE(Saved(style, false)->HasAttribute("font"));
}

TEST_F(StyleXmlTest, ReadingTablesOfWords)
{
    struct Case {
        const char* xml;
        int32_t align;
        uint32_t number_mode;
        ScriptFontStyle slant;
    } cases[] = {
        {"<s align='left' italic='1'/>", kAlignLeft, 0, kSlantItalic},
        {"<s align='RIGHT' italic='2' number_mode='1AB'/>", kAlignLeft, 0, kSlantUpright},
        {"<s align='center' number_mode='xiv' number_skip_io='true'/>", kAlignCentre,
         uint32_t{kNumberModeLowerRoman} | kNumberModeSkipIO, kSlantUpright},
        {"<s align='justify' number_mode='ABC'/>", kAlignJustify, 0, kSlantUpright},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        ScriptStyle style = Loaded(c.xml);
        EXPECT_EQ(style.align, c.align);
        EXPECT_EQ(style.number_mode, c.number_mode);
        EXPECT_EQ(style.slant, c.slant);
    }
}

TEST_F(StyleXmlTest, NumberingAbsentAtVersion40ClearsTheSkipBit)
{
    ScriptStyle style(&m_screenplay, 0);
    style.number_mode = uint32_t{kNumberModeAB2} | kNumberModeSkipIO;
    ParsedXml parsed = ParseXml("<s size='14'/>");
    style.Load(parsed.root());
    EXPECT_EQ(style.number_mode, 0u);
    EXPECT_FALSE(style.IsSet(kStyleNumbering));
}

TEST_F(StyleXmlTest, OldVersionsUseTheirOwnNames)
{
    m_viewer.document_version = 19;
    ScriptStyle bold(&m_screenplay, 0);
    bold.weight = kWeightBold;
    bold.slant = kSlantItalic;
    bold.basestyle = "Action";
    bold.style_tab_before = "Dialogue";
    bold.style_tab_after = "Action";
    bold.set_mask |= kStyleWeight | kStyleSlant;
    wxXmlNode* node = Saved(bold);
    EXPECT_EQ(AttributeNames(node), "basestylename style_tab weight italic");
    EXPECT_EQ(node->GetAttribute("weight"), "700");
    EXPECT_EQ(node->GetAttribute("italic"), "93");

    ScriptStyle read = Loaded("<s style_tab='Dialogue' bold='1' weight='700' italic='93' basestyle='X'/>");
    EXPECT_EQ(read.style_tab_before, "Dialogue");
    EXPECT_EQ(read.style_tab_after, "Dialogue");
    EXPECT_EQ(read.weight, kWeightNormal);  // a "bold" attribute below version 20 is not bold
    EXPECT_EQ(read.slant, kSlantItalic);
    EXPECT_EQ(read.basestyle, "");
}

TEST_F(StyleXmlTest, OldEffectsWordForBuiltinElements)
{
    m_viewer.document_version = 19;
    ScriptStyle heading = *m_screenplay.styles[kSceneHeading];
    heading.AddEffects(kEffectAllCaps);
    EXPECT_EQ(Saved(heading)->GetAttribute("effects"), "0");
    ScriptStyle normal = *m_screenplay.styles[kNormalText];
    normal.AddEffects(kEffectAllCaps);
    EXPECT_EQ(Saved(normal)->GetAttribute("effects"), "1");
}

TEST_F(StyleXmlTest, Version12EffectBecomesDualDialogue)
{
    m_viewer.document_version = 12;
    ScriptStyle style = Loaded("<s effects='1025'/>");
    EXPECT_TRUE(style.dualdialogue);
    EXPECT_TRUE(style.IsSet(kStyleDualDialogue));
    EXPECT_EQ(style.effects, 1u);
    EXPECT_TRUE(style.IsSet(kStyleEffects));
}

TEST_F(StyleXmlTest, FalseDualDialogueIsNotWritten)
{
    ScriptStyle style(&m_screenplay, 0);
    style.set_mask |= kStyleDualDialogue;
    style.dualdialogue = false;
    EXPECT_FALSE(Saved(style)->HasAttribute("dualdialogue"));
}

TEST_F(StyleXmlTest, MissingFaceSubstitutionKeepsTheRequestedName)
{
    ScriptStyle user = Loaded("<s font='No Such Face Anywhere'/>");
    EXPECT_EQ(user.font, "No Such Face Anywhere");
    EXPECT_TRUE(user.requested_font.empty());

    ScriptStyle courier = Loaded("<s font='Courier Missing Face'/>");
    EXPECT_EQ(courier.requested_font, "Courier Missing Face");
    EXPECT_EQ(courier.font, GetPrefs().GetString("Default font"));
    EXPECT_EQ(Saved(courier)->GetAttribute("font"), "Courier Missing Face");
}

TEST_F(StyleXmlTest, DamagedValuesNeverBreakReading)
{
    ScriptStyle style = Loaded(
        "<s size='99999999999999999999' leftindent='-99999999999999' color='#zz' bgcolor=''"
        " spacebefore='abc' builtin='x' underline=' 7q' revision='-3' unknown='1'/>");
    EXPECT_EQ(style.size, INT32_MAX);
    EXPECT_EQ(style.leftindent, INT32_MIN);
    EXPECT_FALSE(style.IsSet(kStyleColour));
    EXPECT_FALSE(style.IsSet(kStyleBackground));
    EXPECT_EQ(style.spacebefore, 0.0);
    EXPECT_EQ(style.underline, 7);
}

}  // namespace
