// The content of a new screenplay: the eight built-in element styles, the
// production lists, the breakdown tag categories and the title page. A
// loaded document or a template writes its own values over these.
#include "model/screenplay.h"

#include "foundation/applog.h"
#include "foundation/units.h"
#include "model/paragraph.h"
#include "model/titlepage.h"
#include "prefs/prefs.h"

#include <wx/datetime.h>
#include <wx/intl.h>

#include <algorithm>
#include <iterator>

namespace {

constexpr double kNoIndent = -1.0;

// What a built-in element sets beyond "Normal Text", and where the flow
// goes on Enter and Tab.
struct BuiltinElementRow {
    const char* name;
    double spacebefore;  // lines; 0 sets nothing
    bool keepwithnext;
    bool all_caps;
    double leftindent;   // inches; kNoIndent sets nothing
    double rightindent;  // inches; kNoIndent sets nothing
    int32_t align;       // 0 sets nothing
    const char* number_format;  // null keeps Normal Text's
    const char* style_enter;
    const char* style_tab_before;
    const char* style_tab_after;
};

const BuiltinElementRow kBuiltinElements[] = {
    {"Normal Text", 0.0, false, false, kNoIndent, kNoIndent, 0, nullptr, "", "", ""},
    {"Scene Heading", 2.0, true, true, kNoIndent, kNoIndent, 0, nullptr, "Action", "", "Action"},
    {"Action", 1.0, false, false, kNoIndent, kNoIndent, 0, nullptr, "", "Character", ""},
    {"Character", 1.0, true, true, 2.5, kNoIndent, 0, "(#)", "Dialogue", "Action", "Parenthetical"},
    {"Parenthetical", 0.0, true, false, 2.0, 2.0, 0, nullptr, "Dialogue", "Dialogue", "Dialogue"},
    {"Dialogue", 0.0, false, false, 1.3, 1.0, 0, nullptr, "Action", "Parenthetical",
     "Parenthetical"},
    {"Transition", 1.0, false, true, 4.0, 0.5, kAlignRight, nullptr, "Scene Heading", "", "Action"},
    {"Shot", 1.0, true, true, kNoIndent, kNoIndent, 0, "#:", "Action", "", "Action"},
};
static_assert(std::size(kBuiltinElements) == kBuiltinCount);

// Lays a row of the table over a copy of "Normal Text".
void ApplyElementRow(ScriptStyle& style, const BuiltinElementRow& row)
{
    if (row.spacebefore > 0.0) {
        style.spacebefore = row.spacebefore;
        style.set_mask |= kStyleSpaceBefore;
    }
    if (row.keepwithnext) {
        style.keepwithnext = true;
        style.set_mask |= kStyleKeepWithNext;
    }
    if (row.all_caps)
        style.AddEffects(kEffectAllCaps);
    if (row.leftindent != kNoIndent) {
        style.leftindent = ToTenthsOfMillimetre(row.leftindent, kUnitInches);
        style.set_mask |= kStyleLeftIndent;
    }
    if (row.rightindent != kNoIndent) {
        style.rightindent = ToTenthsOfMillimetre(row.rightindent, kUnitInches);
        style.set_mask |= kStyleRightIndent;
    }
    if (row.align != 0) {
        style.align = row.align;
        style.set_mask |= kStyleAlign;
    }
    if (row.number_format != nullptr)
        style.number_format = row.number_format;
    style.style_enter = row.style_enter;
    style.style_tab_before = row.style_tab_before;
    style.style_tab_after = row.style_tab_after;
}

struct DefaultTagCategory {
    const char* name;
    const char* color;
    const char* uuid;
};

// Documents, tag sets and the Final Draft exchange rely on these
// identifiers: they never change.
const DefaultTagCategory kDefaultTagCategories[] = {
    {wxTRANSLATE("Cast"), "#0000FF", "8f6683ce-091e-4bdf-8328-ffb77e533f72"},
    {wxTRANSLATE("Background Actors"), "#00BFFF", "9f77c0ce-f451-4f56-a07a-38207ff112ef"},
    {wxTRANSLATE("Stunts"), "#FFA500", "9ae4b95f-f5b0-4f13-9ba5-f131db00665a"},
    {wxTRANSLATE("Vehicles"), "#8B0000", "7b4a0c59-cf8d-45c5-b8e2-1021c12b12df"},
    {wxTRANSLATE("Props"), "#FF0000", "3673492a-664a-44e5-a981-0a8fcffdf1b3"},
    {wxTRANSLATE("Camera"), "#CCFF00", "a4ee63ed-8113-4d04-8950-cb24eebe74e2"},
    {wxTRANSLATE("Special Effects"), "#1E90FF", "96ccbf08-5282-4741-9526-1f87c4507a65"},
    {wxTRANSLATE("Wardrobe"), "#800080", "4695e56a-4a44-47ff-b668-561b6b26e62f"},
    {wxTRANSLATE("Makeup/Hair"), "#9370DB", "cc593c50-ae61-430c-aa7b-9c23aabf5ae3"},
    {wxTRANSLATE("Animals"), "#CD853F", "b276f264-f116-4a71-8019-e27ac7ae1a11"},
    {wxTRANSLATE("Animal Handler"), "#8B4513", "c2ba2979-3743-4fca-b14b-5611ba97f530"},
    {wxTRANSLATE("Music"), "#20B2AA", "f9aa25cf-15e6-43a2-8e04-45402779a727"},
    {wxTRANSLATE("Sound"), "#008080", "a9edf2a3-1d71-45e0-99f8-a63e14f537c9"},
    {wxTRANSLATE("Set Dressing"), "#BA55D3", "3d304168-5ab9-4ad0-b469-7001e7b96801"},
    {wxTRANSLATE("Greenery"), "#008000", "9bb2bebb-ba87-40ba-81de-c842790ee9f4"},
    {wxTRANSLATE("Special Equipment"), "#BDB76B", "7159c037-31a7-41ed-a948-b194b3f9be43"},
    {wxTRANSLATE("Security"), "#DAA520", "d1d1f295-d2bb-4bae-a846-ba71c5e5a9d2"},
    {wxTRANSLATE("Additional Labor"), "#B8860B", "80877b70-58d0-4881-96e1-b7aa1c7f1baf"},
    {wxTRANSLATE("Visual Effects"), "#32CD32", "73f112c5-ebf6-483e-927e-4c21d3cf9ff1"},
    {wxTRANSLATE("Mechanical Effects"), "#B22222", "076f2f4a-5d2e-40f6-9d18-74811de445b0"},
    {wxTRANSLATE("Miscellaneous"), "#708090", "0c28a847-5584-4d57-9cdb-deb242c351a0"},
    {wxTRANSLATE("Notes"), "#FFD700", "67605ea1-853a-4634-99e3-e870d54ac813"},
};

const char* const kSceneIntros[] = {wxTRANSLATE("INT."), wxTRANSLATE("EXT."),
                                    wxTRANSLATE("INT./EXT.")};
const char* const kSceneTimes[] = {
    wxTRANSLATE("DAY"),     wxTRANSLATE("NIGHT"),         wxTRANSLATE("MORNING"),
    wxTRANSLATE("AFTERNOON"), wxTRANSLATE("EVENING"),     wxTRANSLATE("LATER"),
    wxTRANSLATE("MOMENTS LATER"), wxTRANSLATE("CONTINUOUS"), wxTRANSLATE("THE NEXT DAY")};
const char* const kExtensions[] = {wxTRANSLATE("(V.O.)"), wxTRANSLATE("(O.S.)"),
                                   wxTRANSLATE("(O.C.)"), wxTRANSLATE("(SUBTITLE)")};
const char* const kTransitions[] = {
    wxTRANSLATE("CUT TO:"),      wxTRANSLATE("FADE IN:"),      wxTRANSLATE("FADE OUT."),
    wxTRANSLATE("FADE TO:"),     wxTRANSLATE("DISSOLVE TO:"),  wxTRANSLATE("BACK TO:"),
    wxTRANSLATE("MATCH CUT TO:"), wxTRANSLATE("JUMP CUT TO:"), wxTRANSLATE("FADE TO BLACK.")};

template <size_t N>
void AppendTranslated(wxArrayString& list, const char* const (&texts)[N])
{
    for (const char* text : texts)
        list.Add(wxGetTranslation(text));
}

// One paragraph of the default title page.
struct TitlePageLine {
    int number;  // counted from 1
    const char* text;
    const char* bookmark;
    bool centred;
    bool underlined;
};

const TitlePageLine kTitlePageLines[] = {
    {17, "TITLE", "Title", true, true},
    {18, "", "", true, false},
    {19, "", "", true, false},
    {20, "", "", true, false},
    {21, "Written by", "", true, false},
    {22, "", "", true, false},
    {23, "Author's Name", "Author", true, false},
    {44, nullptr, "Copyright", false, false},  // the copyright line with the year
    {46, "Draft\ninformation", "Draft", false, false},
    {48, "Contact\ninformation", "Contact", false, false},
};
constexpr int kTitlePageParagraphs = 48;

void Underline(ScriptStyle& format)
{
    format.underline = 1;
    format.set_mask |= kStyleUnderline;
}

void FillTitlePageLine(Paragraph* p, const TitlePageLine& line)
{
    TextLeaf& run = *p->GetLeaf(0);
    if (line.text != nullptr)
        run.text = wxString::FromUTF8(line.text);
    else
        run.text = wxString::Format("Copyright (c) %d", wxDateTime::Now().GetYear());
    p->SetBookmark(line.bookmark);
    if (line.centred) {
        p->style.Change([&](ScriptStyle& changed) {
            changed.align = kAlignCentre;
            changed.set_mask |= kStyleAlign;
        });
    }
    if (line.underlined) {
        run.ChangeFormat(Underline);
    }
}

// Where the fields of a built title page go: the paragraph the upper block
// starts at and the one the lower block ends at, as on the default page.
constexpr int kTitleLine = 17;
constexpr int kLowerBlockEnd = 49;
const char* const kUpperFields[] = {"Title", "Credit", "Author", "Source"};

bool IsUpperField(const wxString& bookmark)
{
    return std::find(std::begin(kUpperFields), std::end(kUpperFields), bookmark) != std::end(kUpperFields);
}

// The lines a field's text takes when nothing wraps.
int LineCount(const wxString& text)
{
    return 1 + static_cast<int>(text.Freq('\n'));
}

}  // namespace

void Screenplay::ResetStyles()
{
    for (ScriptStyle* style : styles)
        DeleteScriptStyle(style);
    styles.clear();
    const ScriptStyle fresh(this, 1);
    for (int i = 0; i < kBuiltinCount; ++i)
        styles.push_back(CloneScriptStyle(fresh));
    CreateDefaultStyles();
}

void Screenplay::CreateDefaultStyles()
{
    ScriptStyle normal(this, 1);
    normal.name = kBuiltinElements[kNormalText].name;
    normal.builtin_index = kNormalText;
    normal.set_mask |= kStyleName;
    normal.SetFaceName(GetPrefs().GetString("Default font"));
    normal.size = 12;
    normal.set_mask |= kStyleSize;
    normal.UpdateFixedPitch();
    normal.number_format = "#";
    normal.number_start = "1";
    *styles[kNormalText] = normal;

    for (int32_t index = kSceneHeading; index < kBuiltinCount; ++index) {
        ScriptStyle style(normal);
        const BuiltinElementRow& row = kBuiltinElements[index];
        style.name = row.name;
        style.builtin_index = index;
        style.basestyle = normal.name;
        ApplyElementRow(style, row);
        if (index == kSceneHeading) {
            style.number_position = 3;
            style.omitted_text = _("OMITTED");
        }
        *styles[index] = style;
    }

    header_style = ScriptStyle(this, 0);
    header_style.basestyle = normal.name;
    footer_style = ScriptStyle(this, 0);
    footer_style.basestyle = normal.name;

    if (AppLogWants(kLogDefaultStyles)) {
        AppLog("Created default styles:");
        for (const ScriptStyle* style : styles)
            AppLog(wxString::Format("%p: %s", static_cast<const void*>(style), style->name));
    }
}

void Screenplay::CreateDefaultLists()
{
    AppendTranslated(scene_intros, kSceneIntros);
    AppendTranslated(scene_times, kSceneTimes);
    AppendTranslated(extensions, kExtensions);
    AppendTranslated(transitions, kTransitions);

    character_list_row = -1;
    location_list_row = -1;
    other_list = kOtherListSceneIntros;
    other_list_row = -1;
    navigator_scroll = 0;
    navigator_show = static_cast<int32_t>(GetPrefs().GetInt("Navigator show"));
    navigator_pagecount = static_cast<int32_t>(GetPrefs().GetInt("Navigator page count"));
    index_cards.show = static_cast<int32_t>(GetPrefs().GetInt("Index cards show"));
    index_cards.text_size = static_cast<int32_t>(GetPrefs().GetInt("Index cards text size"));
    index_cards.use_folders = GetPrefs().GetBool("Index cards organize");
    index_cards.use_colors = GetPrefs().GetBool("Index cards colors");
}

void Screenplay::CreateDefaultTagCategories()
{
    tag_categories.clear();
    tag_categories.reserve(std::size(kDefaultTagCategories));
    for (const DefaultTagCategory& category : kDefaultTagCategories)
        tag_categories.emplace_back(wxGetTranslation(category.name), category.color,
                                    category.uuid, true);
}

void Screenplay::CreateDefaultTitlePage()
{
    // The chain is built on the title page's own root; the script's chain
    // in root is not touched.
    Paragraph* first = new Paragraph(this, nullptr);
    title_page = std::make_unique<TitlePage>(this, first);

    Paragraph* last = first;
    const TitlePageLine* line = std::begin(kTitlePageLines);
    for (int number = 1; number <= kTitlePageParagraphs; ++number) {
        Paragraph* p = number == 1 ? first : new Paragraph(this, last);
        if (line != std::end(kTitlePageLines) && line->number == number) {
            FillTitlePageLine(p, *line);
            ++line;
        }
        last = p;
    }
}

void Screenplay::SetTitlePageFields(const std::vector<std::pair<wxString, wxString>>& fields)
{
    std::vector<std::pair<wxString, wxString>> upper;
    std::vector<std::pair<wxString, wxString>> lower;
    for (const char* name : kUpperFields) {
        for (const auto& field : fields) {
            if (field.first == name && !field.second.empty())
                upper.push_back(field);
        }
    }
    for (const auto& field : fields) {
        if (!IsUpperField(field.first) && !field.second.empty())
            lower.push_back(field);
    }
    Paragraph* first = new Paragraph(this, nullptr);
    Paragraph* last = first;
    int line = 1;  // the line the next paragraph starts at
    const auto add = [&](const wxString& text, const wxString& bookmark, bool centred) {
        Paragraph* p = line == 1 ? first : new Paragraph(this, last);
        p->GetLeaf(0)->text = text;
        p->SetBookmark(bookmark);
        if (centred) {
            p->style.Change([&](ScriptStyle& changed) {
                changed.align = kAlignCentre;
                changed.set_mask |= kStyleAlign;
            });
        }
        last = p;
        line += text.empty() ? 1 : LineCount(text);
    };
    if (!upper.empty() || !lower.empty()) {
        while (line < kTitleLine)
            add(wxString(), wxString(), false);
    }
    for (const auto& [bookmark, text] : upper) {
        if (line > kTitleLine)
            add(wxString(), wxString(), true);
        add(text, bookmark, true);
        if (bookmark == "Title") {
            TextLeaf& run = *last->GetLeaf(0);
            run.ChangeFormat(Underline);
            add(wxString(), wxString(), true);
        }
    }
    int lower_lines = 0;
    for (const auto& field : lower)
        lower_lines += LineCount(field.second) + 1;
    if (!lower.empty()) {
        // The block ends where the default page's does when it fits below
        // the upper one, else it follows that after an empty line.
        add(wxString(), wxString(), false);
        while (line + lower_lines - 1 <= kLowerBlockEnd)
            add(wxString(), wxString(), false);
    }
    for (size_t i = 0; i < lower.size(); ++i) {
        if (i > 0)
            add(wxString(), wxString(), false);
        add(lower[i].second, lower[i].first, false);
    }
    if (title_page == nullptr) {
        title_page = std::make_unique<TitlePage>(this, first);
        return;
    }
    DeleteAllParagraphs(title_page->GetRootRef());
    title_page->SetRoot(first);
    // The title page's own caret stood in the chain just deleted.
    title_page->Reset();
}
