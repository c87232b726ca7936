#include "prefs/prefs_table.h"

#include <map>

namespace {

using T = PrefType;
constexpr bool kChosen = true;
constexpr bool kGiven = false;

// Grouped by the part of the program that reads the settings. Defaults marked
// kChosen are this table's choice; the others are fixed by the feature.
const PrefDefinition kPrefTable[] = {
    // The user and new documents
    {"Name", T::Text, "", kGiven, "user name for revision marks, edited_by and collaboration"},
    {"Default font", T::Text, "Nimbus Mono PS", kGiven, "face of the default element styles"},
    {"Default pagesize", T::Int, "0", kChosen, "page size of new screenplays (3 A4, else US Letter)"},
    {"Default language", T::Text, "", kGiven, "dictionary language of new screenplays"},
    {"Create new template", T::Text, "", kGiven, "template for new documents"},
    // The user's documents folder.
    {"Document directory", T::Text, nullptr, kChosen, "start folder of document file dialogs"},

    // Typing aids
    {"Spell checking", T::Bool, "1", kGiven, "background spell checking"},
    {"Smart quotes", T::Bool, "0", kGiven, "typographic quotes while typing"},
    {"Smart selection", T::Bool, "1", kGiven, "word-wise selection by the view"},
    {"Autocomplete", T::Bool, "1", kChosen, "completion of names while typing"},
    {"Autocomplete next character", T::Bool, "1", kChosen,
     "completion of the next cue after dialogue"},
    {"Autocapitalize", T::Bool, "1", kChosen, "capitals at sentence starts"},
    {"Autocorrect", T::Bool, "0", kGiven, "autocorrection of misspelled words"},
    // The name of this flag is this table's choice; its default is given.
    {"Autocorrect double capitals", T::Bool, "1", kGiven, "autocorrection of two leading capitals"},
    {"Reformat styles", T::Bool, "1", kChosen, "element reformatting on Enter and space"},
    {"Blank line element menu", T::Bool, "0", kChosen, "element chooser on Enter in a blank line"},

    // The script view
    {"Zoom", T::Double, "1", kGiven, "zoom of new script views"},
    {"View mode", T::Int, "1", kChosen, "mode of new script views (0 Normal, 1 Page View, "
                                        "2 Continuous, 3 Side by Side)"},
    {"Show invisibles", T::Bool, "0", kChosen, "marks of spaces and paragraph ends"},
    {"Center typing", T::Bool, "0", kChosen, "keep the typing line centred"},
    {"Show scroll bars", T::Bool, "1", kChosen, "scroll bars of the script view"},
    {"Block cursor", T::Bool, "0", kChosen, "caret one character wide"},
    {"Remember position", T::Bool, "1", kChosen, "caret restored when a document opens"},
    {"Always show ruler", T::Bool, "0", kChosen, "ruler shown without own indents"},
    {"Units of measurement", T::Int, "0", kChosen, "units of lengths (0 in, 1 cm, 2 mm, 10 pt)"},
    {"Revision colors", T::Int, "3", kChosen, "revision marks (bit 1 page colour, bit 2 text colour)"},
    {"Modification checking", T::Bool, "1", kChosen, "check for changes of the file on disk"},
    {"Autosave", T::Bool, "1", kChosen, "autosave"},
    {"Autosave interval", T::Int, "5", kChosen, "autosave period in minutes"},

    // Colours
    {"Colors/Highlight", T::Colour, "#FFFF00", kChosen, "highlight colour in use"},
    {"Colors/Custom colors", T::Bool, "0", kGiven, "custom view colours"},
    {"Colors/Custom text", T::Colour, "#000000", kGiven, "custom view text colour"},
    {"Colors/Custom background", T::Colour, "#FFFFFF", kGiven, "custom view page colour"},
    {"Colors/Create synopsis", T::Colour, "#40A0FF", kGiven, "colour of new synopses"},
    {"Colors/Color data", T::Text, "", kGiven, "colour dialog's custom colours and last colour"},

    // Theme
    {"UI theme", T::Int, "0", kGiven, "window theme (0 Dark, 1 Light, 16 System theme)"},
    {"UI brightness", T::Double, "0.5", kGiven, "theme background brightness"},
    {"System selection", T::Bool, "0", kChosen, "selection in the system highlight colour"},
    {"Watermark font", T::Text, "", kGiven, "font description of watermarks"},

    // The main window and start-up
    {"Multiple windows", T::Bool, "1", kGiven, "further instances open their own window"},
    // Computed from the screen's work area when the defaults are set.
    {"Application window/Xpos", T::Int, nullptr, kGiven, "main window position"},
    {"Application window/Ypos", T::Int, nullptr, kGiven, "main window position"},
    {"Application window/Width", T::Int, nullptr, kGiven, "main window size"},
    {"Application window/Height", T::Int, nullptr, kGiven, "main window size"},
    {"Application window/Maximized", T::Bool, "1", kGiven, "main window maximized"},
    {"Application window/Fullscreen", T::Bool, "0", kGiven, "main window in full screen"},
    {"Application window/Layout", T::Text, "", kGiven, "pane layout at exit"},
    {"Application window/User layout", T::Text, "", kGiven, "saved custom pane layout"},
    {"Application window/Toolbar", T::Text, "", kGiven, "toolbar buttons (empty: default set)"},
    {"Show splashscreen", T::Bool, "1", kGiven, "splash screen at start-up"},
    {"Show start page", T::Bool, "1", kChosen, "start page at start-up"},
    {"Load last document", T::Bool, "0", kGiven, "reopen the last session's documents"},
    {"Load all tabs", T::Bool, "1", kChosen, "remember every open tab at exit"},
    {"Last document path", T::Text, "", kGiven, "last session's documents, one per line"},
    {"Last document index", T::Int, "0", kGiven, "last session's current tab"},
    {"Last set timer", T::Int, "1800", kGiven, "user timer duration in seconds"},
    {"Warnings/Backup", T::Bool, "1", kGiven, "back-up reminder at start-up"},
    {"Warnings/Collaboration", T::Bool, "1", kGiven, "collaboration notice"},
    {"Collaboration/Server", T::Text, "127.0.0.1", kChosen, "address of the collaboration relay"},
    {"Collaboration/Port", T::Int, "2200", kGiven, "port of the collaboration relay"},
    {"Collaboration/Security word", T::Text, "", kChosen,
     "word that admits participants; empty: none set, asked for on hosting or joining"},
    {"Warnings/Extensions", T::Bool, "1", kGiven, "third-party extensions notice"},
    {"Recent documents/List items", T::Int, "10", kChosen, "length of the recent documents list"},
    {"Recent documents/", T::List, "", kGiven, "recent documents, most recent first"},

    // Tools
    {"Tools/Fountain enabled", T::Bool, "1", kGiven, "Fountain commands and import"},
    {"Tools/Dictionary URL", T::Text, "https://en.wiktionary.org/wiki/%s", kChosen,
     "online dictionary look-up"},
    {"Tools/Thesaurus URL", T::Text, "https://www.thesaurus.com/browse/%s", kChosen,
     "online thesaurus look-up"},
    {"Tools/Custom tool URL", T::Text, "", kGiven, "custom online look-up"},
    {"Tools/Last lookup", T::Int, "6333", kChosen, "command of Use Last Lookup"},
    {"Extensions/Google Search URL", T::Text, "https://www.google.com/search?q=%s", kChosen,
     "web search extension"},
    {"Extensions/Google Translate URL", T::Text,
     "https://translate.google.com/#view=home&op=translate&sl=auto&tl=en&text=%s", kChosen,
     "translation extension"},
    {"Extensions/Grammarly URL", T::Text, "https://www.grammarly.com/grammar-check", kChosen,
     "grammar checker extension (text on the clipboard)"},
    {"Extensions/Hemingway URL", T::Text, "https://hemingwayapp.com/", kChosen,
     "style checker extension (text on the clipboard)"},
    {"Extensions/LanguageTool URL", T::Text, "https://languagetool.org/?text=%s", kChosen,
     "grammar checker extension"},
    {"Extensions/US Copyright Office URL", T::Text, "https://www.copyright.gov", kChosen,
     "copyright office extension (document location on the clipboard)"},
    {"Extensions/WGA West Registry URL", T::Text, "https://www.wgawregistry.org/registration.asp", kChosen,
     "script registry extension (document location on the clipboard)"},

    // Fountain editor
    {"Fountain editor/Font", T::Text, "", kGiven, "Fountain editor font description"},
    {"Fountain editor/Auto apply", T::Bool, "0", kChosen, "Fountain editor applies by itself"},
    {"Fountain editor/Xpos", T::Int, "-1", kGiven, "Fountain editor position"},
    {"Fountain editor/Ypos", T::Int, "-1", kGiven, "Fountain editor position"},
    {"Fountain editor/Width", T::Int, "-1", kGiven, "Fountain editor size"},
    {"Fountain editor/Height", T::Int, "-1", kGiven, "Fountain editor size"},

    // Navigator and index cards
    {"Navigator show", T::Int, "1", kGiven, "navigator mode of new documents"},
    {"Navigator page count", T::Int, "1", kGiven, "navigator timing of new documents"},
    {"Index cards show", T::Int, "2", kGiven, "index cards show scene text or synopsis"},
    {"Index cards text size", T::Int, "1", kGiven, "index card text size"},
    {"Index cards organize", T::Bool, "1", kGiven, "index cards grouped by folders"},
    {"Index cards colors", T::Bool, "1", kGiven, "index cards in synopsis colours"},
    {"Index cards page info", T::Bool, "1", kGiven, "index cards show page information"},

    // Find, help search and script checks
    {"Find history/", T::List, "", kGiven, "earlier find texts, newest first"},
    {"Search history/", T::List, "", kGiven, "earlier help search texts, newest first"},
    {"Script errors/Spaces", T::Bool, "1", kGiven, "script check: leading spaces"},
    {"Script errors/Blank lines", T::Bool, "1", kGiven, "script check: blank lines"},
    {"Script errors/Capitalize", T::Bool, "1", kGiven, "script check: capitalization"},
    {"Script errors/Dialogue", T::Bool, "1", kGiven, "script check: character and dialogue"},
    {"Script errors/Standard", T::Bool, "1", kGiven, "script check: standard formatting"},
    {"Script errors/Fonts", T::Bool, "1", kGiven, "script check: fonts"},
};

}  // namespace

std::span<const PrefDefinition> GetPrefTable()
{
    return kPrefTable;
}

int FindPrefDefinition(const wxString& key)
{
    static const std::map<wxString, int> index = [] {
        std::map<wxString, int> made;
        for (int i = 0; i < static_cast<int>(std::size(kPrefTable)); ++i)
            made.emplace(wxString::FromUTF8(kPrefTable[i].key), i);
        return made;
    }();
    auto found = index.find(key);
    return found == index.end() ? -1 : found->second;
}
