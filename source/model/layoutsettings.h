// Groups of document-wide layout settings as values: the page layout, the
// header and footer, and MORE and CONT'D. Commands keep the old group and
// put it back whole; copying a document's settings copies the groups.
#pragma once

#include "model/scriptstyle.h"

#include <wx/string.h>

#include <cstdint>

class Screenplay;

// The page geometry and line handling, lengths in tenths of a millimetre.
struct PageLayoutSettings {
    int32_t page_width = 0;
    int32_t page_height = 0;
    int32_t margin_top = 0;
    int32_t margin_left = 0;
    int32_t margin_right = 0;
    int32_t margin_bottom = 0;
    bool break_on_sentences = true;
    double lines_per_inch = 6.0;
    double element_spacing = 1.0;

    // The screenplay's current values.
    static PageLayoutSettings From(const Screenplay& screenplay);
    void ApplyTo(Screenplay& screenplay) const;
};

// Header and footer texts, alignments (1 left, 2 centre, 3 right),
// first-page flags and fonts. The third text travels with the record but
// is never applied to a screenplay.
struct HeaderFooterSettings {
    wxString header_text;
    wxString footer_text;
    wxString third_text;
    int32_t header_alignment = 3;
    int32_t footer_alignment = 3;
    bool header_first_page = false;
    bool footer_first_page = false;
    ScriptStyle header_style{nullptr, 0};
    ScriptStyle footer_style{nullptr, 0};

    // The screenplay's current values; the third text stays empty.
    static HeaderFooterSettings From(const Screenplay& screenplay);
    void ApplyTo(Screenplay& screenplay) const;
};

// The texts and rules of MORE, CONT'D and CONTINUED.
struct MoreContinuedSettings {
    wxString more_text;
    wxString cont_text;
    bool dialogue_continues = true;
    bool dialogue_pagebreaks = true;
    wxString continued_text;
    bool scenes_continue = false;
    bool number_continued = true;

    static MoreContinuedSettings From(const Screenplay& screenplay);
    void ApplyTo(Screenplay& screenplay) const;
};
