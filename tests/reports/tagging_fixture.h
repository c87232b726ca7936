// The small tagged script of the tagging report, export and dialog tests
// (the comparison with golden files is report_golden.h's).
#pragma once

#include "reports/report_golden.h"

#include "fixtures/screenplay_builder.h"
#include "harness/wx_test_environment.h"
#include "model/textleaf.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>

#include <memory>

// Replaces the paragraph's runs by these texts, each with its tag (label
// and category uuid; both empty for none).
struct TaggedRun {
    const char* text;
    const char* label;
    const char* category;
};

inline void SetTaggedRuns(Paragraph& p, std::initializer_list<TaggedRun> runs)
{
    TextLeaves leaves;
    for (const TaggedRun& run : runs) {
        ScriptStyle format;
        format.tag_label = wxString::FromUTF8(run.label);
        format.tag_category = wxString::FromUTF8(run.category);
        leaves.Add(TextLeaf(wxString::FromUTF8(run.text), format));
    }
    p.SetLeaves(leaves);
}

inline Paragraph* Nth(Screenplay& screenplay, size_t n)
{
    Paragraph* p = screenplay.root;
    while (n-- > 0)
        p = p->GetNext();
    return p;
}

// The small script of every tagging report and export test: a lead-in
// scene with a cue, three scenes (one without tags), tags of a hidden
// category, a label under two categories, a category with a colour text
// that is no colour, and texts that HTML and CSV must carry as they are.
inline std::unique_ptr<Screenplay> BuildTaggedScript()
{
    auto screenplay = BuildScreenplay({{Element::Character, "BOB"},
                                       {Element::Dialogue, "Take the lamp."},
                                       {Element::SceneHeading, "int. shop - day"},
                                       {Element::Action, "Ann holds a knife, a gun and a <hat> & \"coat\"."},
                                       {Element::Character, "ANN"},
                                       {Element::Dialogue, "Hi."},
                                       {Element::SceneHeading, "EXT. ROAD - NIGHT"},
                                       {Element::Action, "Nothing."},
                                       {Element::SceneHeading, "EXT. FIELD - DAY"},
                                       {Element::Action, "A knife lies there."}});
    screenplay->tag_categories = {TagCategory("Cast", "#FF0000", "uuid-cast"),
                                  TagCategory("Props", "#3366CC", "uuid-props"),
                                  TagCategory("Wardrobe", "#00FF00", "uuid-wardrobe", false),
                                  TagCategory("Animals", "not a colour", "uuid-animals"),
                                  TagCategory("Music", "#000000", "uuid-music")};
    SetTaggedRuns(*Nth(*screenplay, 1), {{"Take the ", "", ""}, {"lamp", "LAMP", "uuid-props"}, {".", "", ""}});
    SetTaggedRuns(*Nth(*screenplay, 3), {{"Ann", "ANN", "uuid-cast"},
                                         {" holds a ", "", ""},
                                         {"knife", "KNIFE", "uuid-props"},
                                         {", a ", "", ""},
                                         {"gun", "GUN", "uuid-props"},
                                         {" and a ", "", ""},
                                         {"<hat>", "<HAT> & \"CO\"", "uuid-wardrobe"},
                                         {" & ", "", ""},
                                         {"\"coat\"", "\"COAT\" <&>", "uuid-props"},
                                         {".", "", ""}});
    SetTaggedRuns(*Nth(*screenplay, 5), {{"Hi", "KNIFE", "uuid-props"}, {".", "", ""}});
    SetTaggedRuns(*Nth(*screenplay, 9), {{"A ", "", ""},
                                         {"knife", "KNIFE", "uuid-props"},
                                         {" lies ", "", ""},
                                         {"there", "KNIFE", "uuid-cast"},
                                         {".", "DOG", "uuid-animals"}});
    screenplay->styles[kSceneHeading]->numbering = true;
    int number = 1;
    for (Paragraph* p = screenplay->root; p != nullptr; p = p->GetNext()) {
        if (p->style->IsBuiltinType(kSceneHeading))
            p->SetNumberLabel(wxString::Format("%d", number++));
    }
    return screenplay;
}

// The text without its last line that holds the generation time.
inline wxString WithoutTime(const wxString& text)
{
    wxString kept;
    for (const wxString& line : wxSplit(text, '\n', '\0')) {
        if (!line.Contains("Generated"))
            kept += line + "\n";
    }
    return kept;
}


