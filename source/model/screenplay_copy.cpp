// Taking the lists, settings and styles of another open screenplay, for
// the new documents made by page extraction and document comparison.

#include "model/spelling.h"
#include "model/screenplay.h"

void Screenplay::CopyListsFrom(const Screenplay& source, bool with_revision_state)
{
    if (&source == this)
        return;
    language = source.language;
    user_dictionary = source.user_dictionary;
    ignored = source.ignored;
    if (spelling_interface != nullptr)
        spelling_interface->ChangeDictionary(language);
    characters = source.characters;
    character_data = source.character_data;
    locations = source.locations;
    scene_intros = source.scene_intros;
    scene_times = source.scene_times;
    extensions = source.extensions;
    transitions = source.transitions;
    tag_categories = source.tag_categories;

    SetPageLayout(source.GetPageLayout());
    SetMoreContinued(source.GetMoreContinued());
    // Of the header and footer only the texts and first-page flags: the
    // alignments and fonts stay this document's own.
    page_header = source.page_header;
    page_footer = source.page_footer;
    header_first_page = source.header_first_page;
    footer_first_page = source.footer_first_page;
    pagenumber_start = source.pagenumber_start;

    revision_names = source.revision_names;
    revision_color_indices = source.revision_color_indices;
    revision_marks = source.revision_marks;
    if (with_revision_state) {
        revision = source.revision;
        show_revisions = source.show_revisions;
        selected_revisions = source.selected_revisions;
        pages_locked = source.pages_locked;
    }

    for (size_t i = 0; i < kBuiltinCount && i < styles.size() && i < source.styles.size(); ++i) {
        *styles[i] = *source.styles[i];  // assignment drops the cached base
        styles[i]->owner = this;
    }
    while (styles.size() > kBuiltinCount) {
        DeleteScriptStyle(styles.back());
        styles.pop_back();
    }
    for (size_t i = kBuiltinCount; i < source.styles.size(); ++i) {
        ScriptStyle* copy = CloneScriptStyle(*source.styles[i]);
        copy->owner = this;
        copy->DropBaseStyleCache();
        styles.push_back(copy);
    }
}
