// ConfigureHighlighting: the "Configure Element Highlighting" dialog. It
// lists every character cue name and scene heading of the script, each
// with a colour, on a working copy of the screenplay's highlighting rules;
// OK hands the coloured rules to one undoable command, changed or not, and
// whatever the state of its "&Enable Highlighting" box, which the callers
// read after the dialog closes (the view's highlighting switch, the print
// dialog's element highlighting option).
#pragma once

#include "records/highlightrule.h"
#include "foundation/vlwindows.h"

#include <wx/colour.h>

#include <vector>

class Screenplay;
class ScriptEditor;
class wxButton;
class wxCheckBox;
class wxChoice;

class ConfigureHighlighting : public VLDialog {
public:
    // Items of the colour choices: none, the eight highlight colours, then
    // a colour picked in the colour dialog.
    enum { kNoColourItem = 0, kCustomColourItem = 9 };

    ConfigureHighlighting(wxWindow* parent, ScriptEditor& editor, bool enabled);
    ~ConfigureHighlighting() override;

    wxCheckBox* GetEnableCheckBox() const { return m_enable; }
    wxChoice* GetCharacterChoice() const { return m_character; }
    wxChoice* GetCharacterColourChoice() const { return m_character_colour; }
    wxChoice* GetLocationChoice() const { return m_location; }
    wxChoice* GetLocationColourChoice() const { return m_location_colour; }
    wxChoice* GetOtherChoice() const { return m_other; }
    wxChoice* GetOtherColourChoice() const { return m_other_colour; }
    wxButton* GetResetButton() const { return m_reset; }
    // The working copy of the rules.
    const std::vector<HighlightRule>& GetRules() const { return m_rules; }

    void OnOK(wxCommandEvent& event);
    void OnEnable(wxCommandEvent& event);
    void OnCharacterSelected(wxCommandEvent& event);
    void OnCharacterColour(wxCommandEvent& event);
    void OnLocationSelected(wxCommandEvent& event);
    void OnLocationColour(wxCommandEvent& event);
    void OnResetAll(wxCommandEvent& event);

private:
    void BuildControls(bool enabled);
    // Lists every cue name and heading of the script (the title page never)
    // and drops the rules that match none; sorted by text.
    void FillLists();
    void AddParagraphRule(const wxString& text, int32_t type);
    HighlightRule* FindRule(int32_t type, const wxString& text);
    HighlightRule* SelectedRule(wxChoice* names, int32_t type);
    void ShowRuleColour(wxChoice* names, int32_t type, wxChoice* colours);
    void SetRuleColour(wxChoice* colours, int32_t type, wxChoice* names);
    wxColour ChooseColour(int item, const wxColour& current);
    void UpdateControls();

    wxCheckBox* m_enable = nullptr;
    wxChoice* m_character = nullptr;
    wxChoice* m_character_colour = nullptr;
    wxChoice* m_location = nullptr;
    wxChoice* m_location_colour = nullptr;
    wxChoice* m_other = nullptr;
    wxChoice* m_other_colour = nullptr;
    wxButton* m_reset = nullptr;
    wxButton* m_ok = nullptr;
    wxButton* m_cancel = nullptr;
    ScriptEditor& m_editor;
    Screenplay* m_screenplay;
    std::vector<HighlightRule> m_rules;

    wxDECLARE_EVENT_TABLE();
};
