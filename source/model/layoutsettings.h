// Groups of document-wide layout settings as values: the page layout, the
// header and footer, and MORE and CONT'D. The screenplay holds each group as
// a base part, so its fields keep their own names there; a command keeps
// the old group and puts it back whole.
#pragma once

#include "model/scriptstyle.h"

#include <wx/string.h>

#include <cstdint>

// The page geometry and line handling, lengths in tenths of a millimetre.
struct PageLayoutSettings {
    int32_t page_width = 0;
    int32_t page_height = 0;
    int32_t margin_top = 0;
    int32_t margin_bottom = 0;
    int32_t margin_left = 0;
    int32_t margin_right = 0;
    bool break_on_sentences = true;
    double normal_linesperinch = 6.0;
    double element_spacing = 1.0;

};

// Header and footer texts, alignments (1 left, 2 centre, 3 right),
// first-page flags and fonts, as the screenplay holds them.
struct PageHeaderFooter {
    wxString page_header;
    wxString page_footer;
    uint32_t header_alignment = 3;
    uint32_t footer_alignment = 3;
    bool header_first_page = false;
    bool footer_first_page = false;
    ScriptStyle header_style{nullptr, 0};
    ScriptStyle footer_style{nullptr, 0};
};

// The header and footer dialog's record. The third text travels with the
// record but is never applied to a screenplay.
struct HeaderFooterSettings : PageHeaderFooter {
    HeaderFooterSettings() = default;
    // The screenplay's current values; the third text stays empty.
    explicit HeaderFooterSettings(const PageHeaderFooter& values) : PageHeaderFooter(values) {}
    wxString third_text;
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

};
