// The dialogs the script view's commands run, as the program has them;
// registered with the view at start-up.
#pragma once

#include "view/viewdialogs.h"

class AppViewDialogs : public ViewDialogs {
public:
    bool ModifyStyle(wxWindow* parent, ScriptEditor& editor, int32_t index, ScriptStyle* prepared) override;
    bool ChooseFont(wxWindow* parent, ScriptStyle& format, const wxString& preview, double zoom, uint32_t mixed,
                    const ScriptStyle& base) override;
    bool PageLayout(wxWindow* parent, Screenplay& screenplay, PageLayoutSettings& settings) override;
    bool ChangeCharacterName(wxWindow* parent, Screenplay& screenplay, wxString& current,
                             wxString& renamed) override;
    void MoreContinued(wxWindow* parent, ScriptEditor& editor) override;
    void HeaderFooter(wxWindow* parent, ScriptEditor& editor) override;
    int PageNumbering(wxWindow* parent, ScriptEditor& editor) override;
    void Numbering(wxWindow* parent, ScriptEditor& editor, int element) override;
    void Reformat(wxWindow* parent, ScriptEditor& editor, Paragraph* start) override;
    bool ConfigureHighlighting(wxWindow* parent, ScriptEditor& editor, bool& enabled) override;
    void Lists(wxWindow* parent, int command) override;
    wxWindow* CreateTagging(wxWindow* parent, ScriptEditor& editor) override;
    bool EditFountain(wxWindow* parent, ScriptEditor& editor, const ScriptRange& range, const wxString& text,
                      wxRect& placement) override;
    wxWindow* CreateDialogueTuner(wxWindow* parent, Screenplay& screenplay, const wxString& name) override;
    wxWindow* CreateNarration(wxWindow* parent, ScriptViewer& view) override;
};

// Registers the program's dialogs with the view (once).
void RegisterViewDialogs();
