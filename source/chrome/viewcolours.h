// Custom View Colors: the writer picks the script view's text and page
// colours, from a list of named colour schemes or with two colour swatches.
// Every change goes into the settings at once and shows at once in the main
// window and the current script view; OK keeps it, Cancel puts back the
// colours (and the use-custom setting) found at opening. The dialog changes
// the settings in memory only; it never writes the settings store.
#pragma once

#include "foundation/vlwindows.h"

#include <wx/colour.h>

class PrefPanel;
class VLColorSwatch;
class wxButton;
class wxChoice;
class wxStaticText;

// One colour scheme: its name and its text and page colours as "#RRGGBB".
// The row with empty colours is "Custom" (the writer's own pair); the table
// ends with a row whose name is empty.
struct ViewColourPreset {
    const char* name;
    const char* text;
    const char* page;
};
extern const ViewColourPreset ViewColourPresets[];

class CustomColorsDialog : public VLDialog {
public:
    enum {
        ID_TEXT_LABEL = 6501,
        ID_TEXT_SWATCH = 6502,
        ID_PAGE_LABEL = 6503,
        ID_PAGE_SWATCH = 6504,
        ID_PRESET_LABEL = 6505,
        ID_PRESET_CHOICE = 6506,
    };

    explicit CustomColorsDialog(wxWindow* parent);
    ~CustomColorsDialog() override;

    wxChoice* GetPresetChoice() const { return m_presets; }
    VLColorSwatch* GetTextSwatch() const { return m_text_swatch; }
    VLColorSwatch* GetPageSwatch() const { return m_page_swatch; }
    int GetCustomIndex() const { return m_custom_index; }
    int GetChosenPreset() const { return m_chosen_preset; }

    // Shows the settings' colours in the swatches, selects the scheme they
    // equal (or "Custom") and shows the colours in the main window and the
    // current script view.
    void UpdateControls();

    void OnPreset(wxCommandEvent& event);
    void OnColour(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);

private:
    bool m_custom_at_opening;
    wxColour m_text_at_opening;
    wxColour m_page_at_opening;
    // The pair the "Custom" entry stands for.
    wxColour m_custom_text;
    wxColour m_custom_page;
    // The entry last chosen in the list; -1 for none (or a swatch changed).
    int m_chosen_preset = -1;
    int m_custom_index = -1;

    wxStaticText* m_preset_label = nullptr;
    wxChoice* m_presets = nullptr;
    wxStaticText* m_text_label = nullptr;
    VLColorSwatch* m_text_swatch = nullptr;
    wxStaticText* m_page_label = nullptr;
    VLColorSwatch* m_page_swatch = nullptr;
    wxButton* m_ok = nullptr;
    wxButton* m_cancel = nullptr;

    wxDECLARE_EVENT_TABLE();
};

// Runs the dialog modally over parent, then repaints the current script
// view, whatever the result.
void RunCustomColorsDialog(wxWindow* parent);

// Gives the Preferences dialog's colour-scheme button its action: the
// dialog above over the Preferences, whose colour fields then show the
// colours it leaves in the settings.
void ConnectViewColoursButton(PrefPanel& preferences);
