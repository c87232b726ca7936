#include "model/screenplay.h"

#include "fixtures/screenplay_builder.h"
#include "foundation/publisher.h"
#include "model/paragraph.h"
#include "model/scriptchange.h"
#include "model/titlepage.h"

#include <gtest/gtest.h>

namespace {

// A list panel: shows the screenplay's names as they were when it was last
// told the lists changed.
class ListPanel {
public:
    explicit ListPanel(Screenplay& screenplay)
        : m_subscription(screenplay.changes.Subscribe([this, &screenplay](const ScriptChange& change) {
              if (change.kind != ScriptChange::Kind::Lists)
                  return;
              characters = screenplay.characters;
              locations = screenplay.locations;
              ++refreshes;
          }))
    {
    }

    wxArrayString characters;
    wxArrayString locations;
    int refreshes = 0;

private:
    Subscription m_subscription;
};

wxArrayString Names(std::initializer_list<const char*> names)
{
    wxArrayString list;
    for (const char* name : names)
        list.Add(name);
    return list;
}

TEST(CharacterName, CueTextGivesTheBareName)
{
    Screenplay screenplay(nullptr);
    struct Case {
        const char* cue;
        const char* name;
    };
    const Case cases[] = {
        {"ANNA", "ANNA"},
        {"  ANNA (V.O.)  ", "ANNA"},
        {"ANNA (CONT'D) (O.S.)", "ANNA"},
        {"ANNA\nsecond line", "ANNA"},
        {"ANNA(V.O.)", "ANNA(V.O.)"},
        {"DR. BEN SMITH", "DR. BEN SMITH"},
        {"", ""},
        {"   ", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(screenplay.GetCharacterName(wxString::FromUTF8(c.cue)), c.name) << c.cue;
}

TEST(SceneLocation, HeadingGivesTheLocationWithoutIntroAndTime)
{
    Screenplay screenplay(nullptr);
    struct Case {
        const char* heading;
        const char* location;
    };
    const Case cases[] = {
        {"INT. HOUSE - DAY", "HOUSE"},
        {"  ext. garden - night  ", "garden"},
        {"INT. HOUSE - KITCHEN - DAY", "HOUSE - KITCHEN"},
        {"INT./EXT. CAR - MOVING - DAY", "CAR - MOVING"},
        {"INT.. HALL", "HALL"},
        {"INT HALL - DAY", "INT HALL"},
        {"HOUSE", "HOUSE"},
        {"INT. HOUSE\nsecond line - DAY", "HOUSE"},
        {"INT.", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(screenplay.GetSceneLocation(wxString::FromUTF8(c.heading)), c.location) << c.heading;

    screenplay.scene_time_separator.clear();
    EXPECT_EQ(screenplay.GetSceneLocation("INT. HOUSE - DAY"), "HOUSE - DAY");
}

TEST(SceneLocation, TheLongerOfTwoMatchingIntrosIsRemoved)
{
    Screenplay screenplay(nullptr);
    screenplay.scene_intros = Names({"INT", "INT./EXT", "EXT"});
    EXPECT_EQ(screenplay.GetSceneLocation("INT./EXT. CAR - DAY"), "CAR");
    EXPECT_EQ(screenplay.GetSceneLocation("INT. CAR - DAY"), "CAR");
}

TEST(ListsAnnounced, AddCharacterRefusesEmptyAndPresentNames)
{
    FakeViewer view;
    Screenplay screenplay(&view);
    ListPanel panel(screenplay);
    EXPECT_TRUE(screenplay.AddCharacter("ANNA"));
    EXPECT_EQ(panel.characters, Names({"ANNA"})) << "the subscribed list shows the new name";
    EXPECT_EQ(panel.refreshes, 1);
    ASSERT_EQ(screenplay.character_data.size(), 1u);
    EXPECT_EQ(screenplay.character_data[0].name, "ANNA");

    EXPECT_FALSE(screenplay.AddCharacter("anna"));
    EXPECT_FALSE(screenplay.AddCharacter(""));
    EXPECT_EQ(screenplay.characters, Names({"ANNA"}));
    EXPECT_EQ(panel.refreshes, 1) << "a refused name announces nothing";
    EXPECT_FALSE(screenplay.IsModified()) << "adding a name while typing is no change";
}

TEST(ListsAnnounced, AddLocationRefusesEmptyAndPresentNames)
{
    FakeViewer view;
    Screenplay screenplay(&view);
    ListPanel panel(screenplay);
    EXPECT_TRUE(screenplay.AddLocation("HOUSE"));
    EXPECT_FALSE(screenplay.AddLocation("House"));
    EXPECT_FALSE(screenplay.AddLocation(""));
    EXPECT_EQ(screenplay.locations, Names({"HOUSE"}));
    EXPECT_EQ(panel.locations, Names({"HOUSE"}));
    EXPECT_EQ(panel.refreshes, 1);
    EXPECT_TRUE(screenplay.character_data.empty());
}

TEST(ListsAnnounced, CollectCharactersKeepsTheFirstFormOfEachName)
{
    FakeViewer view;
    auto screenplay = BuildScreenplay({{Element::SceneHeading, "INT. HOUSE - DAY"},
                                       {Element::Character, "ANNA (V.O.)"},
                                       {Element::Dialogue, "Hello."},
                                       {Element::Character, "Ben"},
                                       {Element::Character, ""},
                                       {Element::Character, "anna"},
                                       {Element::Character, "BEN (O.S.)"},
                                       {Element::Action, "CARL waits."}},
                                      &view);
    screenplay->characters = Names({"OLD NAME"});
    ListPanel panel(*screenplay);
    screenplay->CollectCharacters();
    EXPECT_EQ(screenplay->characters, Names({"ANNA", "Ben"}));
    ASSERT_EQ(screenplay->character_data.size(), 2u);
    EXPECT_EQ(screenplay->character_data[1].name, "Ben");
    EXPECT_TRUE(screenplay->IsModified()) << "a rebuild marks the document modified";
    EXPECT_EQ(panel.characters, Names({"ANNA", "Ben"})) << "the name gone from the script leaves the panel";
    EXPECT_EQ(panel.refreshes, 1) << "one announcement for the whole rebuild";
}

TEST(ListsAnnounced, CollectLocationsAddsEachLocationOnce)
{
    FakeViewer view;
    auto screenplay = BuildScreenplay({{Element::SceneHeading, "INT. HOUSE - DAY"},
                                       {Element::Action, "EXT. NOT A HEADING - DAY"},
                                       {Element::SceneHeading, "EXT. GARDEN - NIGHT"},
                                       {Element::SceneHeading, "int. house - night"},
                                       {Element::SceneHeading, "INT. - DAY"}},
                                      &view);
    ListPanel panel(*screenplay);
    screenplay->CollectLocations();
    EXPECT_EQ(screenplay->locations, Names({"HOUSE", "GARDEN"}));
    EXPECT_EQ(panel.locations, Names({"HOUSE", "GARDEN"}));
    EXPECT_EQ(panel.refreshes, 1);
    EXPECT_TRUE(screenplay->IsModified());
}

TEST(ListsAnnounced, RebuildingWhileTheTitlePageIsShownReadsTheScript)
{
    FakeViewer view;
    auto screenplay = BuildScreenplay({{Element::SceneHeading, "INT. HOUSE - DAY"},
                                       {Element::Character, "ANNA"}},
                                      &view);
    screenplay->title_page->SetOpen(true);
    Paragraph* title_root = screenplay->root;
    SetParagraph(*screenplay, title_root, Element::Character, "TITLE PERSON");

    screenplay->CollectCharacters();
    screenplay->CollectLocations();
    EXPECT_EQ(screenplay->characters, Names({"ANNA"}));
    EXPECT_EQ(screenplay->locations, Names({"HOUSE"}));
    EXPECT_FALSE(screenplay->IsShowingScript()) << "the title page is shown again";
    EXPECT_EQ(screenplay->root, title_root);
}

TEST(CharacterList, RetainedCharactersKeepTheirPlaceAndData)
{
    auto screenplay = BuildScreenplay({{Element::Character, "ANNA"},
                                       {Element::Character, "CARL"}});
    auto record = [](const char* name, const char* gender, bool retain) {
        CharacterData data;
        data.name = name;
        data.gender = gender;
        data.espeak_voice = "en+f3";
        data.retain = retain;
        return data;
    };
    screenplay->characters = Names({"ANNA", "BEN", "CARL", "DORA"});
    screenplay->character_data = {record("ANNA", "female", false), record("BEN", "male", true),
                                  record("Carl", "male", false), record("DORA", "female", false)};

    screenplay->CollectCharacters();
    EXPECT_EQ(screenplay->characters, Names({"ANNA", "BEN", "CARL"}));
    ASSERT_EQ(screenplay->character_data.size(), 3u);
    EXPECT_EQ(screenplay->character_data[1].name, "BEN");
    EXPECT_EQ(screenplay->character_data[1].gender, "male");
    EXPECT_EQ(screenplay->character_data[1].espeak_voice, "en+f3");
    EXPECT_TRUE(screenplay->character_data[1].retain);
    EXPECT_EQ(screenplay->character_data[2].name, "Carl") << "the record found keeps its name";
    EXPECT_EQ(screenplay->character_data[2].gender, "male");
}

// A name with blanks round it (a cue typed "WILL ", a list entry read so)
// is the same character as the name without them.
TEST(CharacterList, NamesAreComparedWithoutTheBlanksRoundThem)
{
    auto screenplay = BuildScreenplay({{Element::Character, "WILL"}, {Element::Character, "ANNA "}});
    CharacterData will;
    will.name = "WILL ";
    will.retain = true;
    screenplay->character_data = {will};
    screenplay->CollectCharacters();
    EXPECT_EQ(screenplay->characters, Names({"WILL", "ANNA"}));
    EXPECT_FALSE(screenplay->AddCharacter("ANNA  "));
    EXPECT_EQ(screenplay->characters.size(), 2u);
}

TEST(CharacterList, RetainedCharacterBeyondTheListIsAppended)
{
    Screenplay screenplay(nullptr);
    CharacterData kept;
    kept.name = "ZOE";
    kept.retain = true;
    CharacterData dropped;
    dropped.name = "YURI";
    screenplay.character_data = {dropped, dropped, kept};
    screenplay.characters = Names({"ANNA"});
    screenplay.UpdateCharacterList();
    EXPECT_EQ(screenplay.characters, Names({"ANNA", "ZOE"}));
    ASSERT_EQ(screenplay.character_data.size(), 2u);
    EXPECT_EQ(screenplay.character_data[0].name, "ANNA");
    EXPECT_FALSE(screenplay.character_data[0].retain);
    EXPECT_EQ(screenplay.character_data[1].name, "ZOE");
}

// Letters beyond ASCII match without case too, and of two records under
// one name the first gives the data.
TEST(CharacterList, CaseBeyondAsciiAndTheFirstOfTwoRecords)
{
    auto screenplay = BuildScreenplay({{Element::Character, "\xc3\x89MILE"},
                                       {Element::Character, "\xc3\xa9mile (V.O.)"},
                                       {Element::Character, "CARL"},
                                       {Element::SceneHeading, "INT. CAF\xc3\x89 - DAY"},
                                       {Element::SceneHeading, "EXT. caf\xc3\xa9 - NIGHT"}});
    CharacterData first;
    first.name = "carl";
    first.gender = "male";
    CharacterData second;
    second.name = "Carl ";
    second.gender = "female";
    screenplay->character_data = {first, second};
    screenplay->CollectCharacters();
    screenplay->CollectLocations();
    const wxArrayString characters = wxSplit(wxString::FromUTF8("\xc3\x89MILE,CARL"), ',', '\0');
    EXPECT_EQ(screenplay->characters, characters);
    EXPECT_EQ(screenplay->locations, wxSplit(wxString::FromUTF8("CAF\xc3\x89"), ',', '\0'));
    ASSERT_EQ(screenplay->character_data.size(), 2u);
    EXPECT_EQ(screenplay->character_data[1].gender, "male");
}

}  // namespace
