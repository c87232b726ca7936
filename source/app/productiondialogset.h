// The windows the script view's production commands open, as the program
// has them; registered with the view at start-up.
#pragma once

#include "view/productiondialogs.h"

class AppProductionDialogs : public ProductionDialogs {
public:
    void RunAltDialog(ScriptEditor& editor, Paragraph* paragraph) override;
    void RunSceneVersionDialog(ScriptEditor& editor, Paragraph* heading) override;
    void RunUnomitDialog(ScriptEditor& editor, Paragraph* heading) override;
    bool RunRevisionDialog(ScriptEditor& editor) override;
    bool RunModifyRevisionsDialog(Screenplay& screenplay, int& from, int& to) override;
    void RunSpellDialog(ScriptEditor& editor, const ScriptRange& range) override;
    void FindNextError(ScriptViewer& view, bool forward) override;
    bool ConfirmResync() override;
};

// Registers the program's production windows with the view (once).
void RegisterProductionDialogs();
