// Commands that change document-wide layout settings (page size and
// margins, line handling, header and footer, MORE and CONT'D) and lay the
// whole document out again. They touch no paragraph.
#pragma once

#include "commands/scriptcommand.h"
#include "model/scriptstyle.h"

#include <wx/string.h>

#include <cstdint>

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

// Base of the commands that move every line of the script.
class RelayoutCommand : public ScriptCommand {
public:
    using ScriptCommand::ScriptCommand;
    bool Do() override = 0;
    bool Undo() override = 0;

protected:
    // Empties the page table and lays pages out again from the first one
    // until the page that holds the reference position and every visible
    // page after it; the rest follows in the background (not at the end of
    // the script). Then refreshes the view.
    void RelayoutDocument();
};

class PageLayoutCommand : public RelayoutCommand {
public:
    // The old values are those of the screenplay now.
    PageLayoutCommand(Screenplay* screenplay, const PageLayoutSettings& settings);
    bool Do() override;
    bool Undo() override;

private:
    bool Apply(const PageLayoutSettings& settings);

    PageLayoutSettings m_new;
    PageLayoutSettings m_old;
};

class HeaderFooterCommand : public RelayoutCommand {
public:
    HeaderFooterCommand(Screenplay* screenplay, const HeaderFooterSettings& settings);
    // Takes the old values afresh at every run.
    bool Do() override;
    bool Undo() override;

private:
    bool Apply(const HeaderFooterSettings& settings);

    HeaderFooterSettings m_new;
    HeaderFooterSettings m_old;
};

class MoreContinuedCommand : public RelayoutCommand {
public:
    MoreContinuedCommand(Screenplay* screenplay, const MoreContinuedSettings& settings);
    // Takes the old values afresh at every run.
    bool Do() override;
    bool Undo() override;

private:
    bool Apply(const MoreContinuedSettings& settings);

    MoreContinuedSettings m_new;
    MoreContinuedSettings m_old;
};
