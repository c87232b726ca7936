// What the editor context menu is composed from: the facts of the script
// view at the caret, read once per right click. The composing step takes
// only this record, so the menu for any caret state can be built (and
// looked at) without a view and without showing it.
#pragma once

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/string.h>

#include <cstdint>

class ScriptViewer;

struct EditorContextState {
    // Spelling: shown when checking is on and a misspelt word covers the
    // caret; suggestions is the dictionary's whole list.
    bool misspelt = false;
    wxArrayString suggestions;
    bool learn_globally = false;  // Alt or Shift held
    // Clipboard and Fountain.
    bool has_selection = false;
    bool can_paste = false;
    bool can_paste_text = false;
    bool fountain_enabled = false;
    bool can_edit_as_fountain = false;
    // Formatting block: the selection is valid and not empty.
    bool formattable = false;
    bool custom_tool = false;
    // The caret block.
    bool caret_valid = false;
    bool script_showing = true;
    bool title_page_open = false;
    bool scene_versions = false;
    bool alternates = false;
    bool note = false;
    bool synopsis = false;
    wxColour synopsis_colour;
    wxString bookmark;
    bool omitted = false;
    bool a_page = false;  // page numbers locked and the caret on an A-page
    bool double_slash = false;
    bool selection_is_link = false;
    bool selection_linkable = false;  // valid, not empty, not a link
    bool image_at_caret = false;
    // Element names of styles 0 to 7 as the screenplay holds them, whether
    // there are more styles, and the index of the caret paragraph's style
    // (-1 for none).
    wxArrayString element_names;
    bool more_styles = false;
    int32_t caret_style = -1;
};

// Reads the facts for the view's caret (the selection start when the caret
// has no paragraph in the script).
EditorContextState ReadEditorContext(ScriptViewer& view);
