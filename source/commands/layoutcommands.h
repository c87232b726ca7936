// Commands that change document-wide layout settings (page size and
// margins, line handling, header and footer, MORE and CONT'D) and lay the
// whole document out again. They touch no paragraph.
#pragma once

#include "commands/scriptcommand.h"
#include "model/layoutsettings.h"

// Base of the commands that move every line of the script.
class RelayoutCommand : public ScriptCommand {
public:
    using ScriptCommand::ScriptCommand;

protected:
    // Document-wide settings: no check, and the whole relayout in place of
    // a bracket.
    Bracket DoBracket() override { return {kCheckOnly, kNoCheck}; }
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

protected:
    bool DoChange() override;
    bool UndoChange() override;

private:
    bool Apply(const PageLayoutSettings& settings);

    PageLayoutSettings m_new;
    PageLayoutSettings m_old;
};

class HeaderFooterCommand : public RelayoutCommand {
public:
    HeaderFooterCommand(Screenplay* screenplay, const HeaderFooterSettings& settings);

protected:
    // Takes the old values afresh at every run.
    bool DoChange() override;
    bool UndoChange() override;

private:
    bool Apply(const HeaderFooterSettings& settings);

    HeaderFooterSettings m_new;
    HeaderFooterSettings m_old;
};

class MoreContinuedCommand : public RelayoutCommand {
public:
    MoreContinuedCommand(Screenplay* screenplay, const MoreContinuedSettings& settings);

protected:
    // Takes the old values afresh at every run.
    bool DoChange() override;
    bool UndoChange() override;

private:
    bool Apply(const MoreContinuedSettings& settings);

    MoreContinuedSettings m_new;
    MoreContinuedSettings m_old;
};
