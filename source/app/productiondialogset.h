// The windows the script view's production commands open, as the program
// has them; registered with the view at start-up.
#pragma once

#include "view/productiondialogs.h"

class AppProductionDialogs : public ProductionDialogs {
public:
    void RunAltDialog(Screenplay& screenplay, Paragraph* paragraph) override;
    void RunSceneVersionDialog(Screenplay& screenplay, Paragraph* heading) override;
    void RunUnomitDialog(Screenplay& screenplay, Paragraph* heading) override;
    bool RunRevisionDialog(Screenplay& screenplay) override;
    bool RunModifyRevisionsDialog(Screenplay& screenplay, int& from, int& to) override;
    void RunSpellDialog(Screenplay& screenplay, const ScriptRange& range) override;
    void FindNextError(ScriptViewer& view, bool forward) override;
    bool ConfirmResync() override;
};

// Registers the program's production windows with the view (once).
void RegisterProductionDialogs();
