// FormatPanel: the docked Format page. It lists the current script's
// element styles with the caret paragraph's element selected, and carries
// toggle buttons for bold, italic, underline, strikethrough and the four
// alignments, the change-case and line-length buttons, a "Font..." button
// and a label with the face and size at the caret. What it changes goes
// through the script view's editor as one undoable command each, and the
// keyboard goes back to the script. It shows the caret's state from the
// current screenplay's change announcements and from the view's caret
// reports; it never asks on a timer, and it touches a control only when
// what the control shows has changed.
#pragma once

#include "foundation/publisher.h"
#include "foundation/vlwindows.h"
#include "view/formatpanelservices.h"

#include <wx/event.h>

#include <cstdint>
#include <memory>

class MainFrame;
class Screenplay;
class ScriptViewer;
class wxCustomButton;
class wxListCtrl;
class wxListEvent;
class wxStaticText;
class wxTimer;
class wxTimerEvent;
struct ScriptChange;

wxDECLARE_EVENT(FormatPanelReselectEvent, wxCommandEvent);

class FormatPanel : public VLPanel, public FormatPanelServices {
public:
    // Window ids of the panel and its children.
    enum : int {
        kPanelId = 6000,
        kStyleListId = 6001,
        kBoldId = 6002,
        kItalicId = 6003,
        kUnderlineId = 6004,
        kStrikethroughId = 6005,
        kLeftId = 6006,
        kCentreId = 6007,
        kRightId = 6008,
        kJustifyId = 6009,
        kChangeCaseId = 6010,
        kLineLengthId = 6011,
        kFontButtonId = 6012,
        kFontLabelId = 6013,
        kReleaseTimerId = 6014,
    };

    FormatPanel(wxWindow* parent, MainFrame& frame);
    ~FormatPanel() override;

    // Follows the changes of this screenplay from now on (none: nothing).
    void Follow(Screenplay* screenplay);

    // The full refresh, while the panel is the format notebook's current
    // page: the list is built again and shows the caret's state; without a
    // script view (or with the index cards shown) the panel is disabled.
    void UpdateFromSelection();
    // Builds the list of element styles again.
    void FillStyleList();
    // Shows the caret paragraph's element, face and size, character
    // formats and alignment. Changes only what differs.
    void UpdateCurrentStyle();
    void ApplyColours();
    // Loads the button's picture: black silhouette for the light theme and
    // for the pressed look, the picture as drawn for the dark theme.
    void SetButtonBitmap(wxCustomButton* button, const wxString& name);

    // FormatPanelServices
    void ShowCurrentStyle() override { UpdateCurrentStyle(); }

    // The style index a row shows, and the row of a style index (-1: none).
    static int32_t RowToStyleIndex(long row);
    static long StyleIndexToRow(int32_t index);

    // The children, for the main window and tests.
    wxListCtrl* GetStyleList() const { return m_list; }
    wxCustomButton* GetButton(int id) const;
    wxStaticText* GetFontLabel() const { return m_font_label; }
    // How often the label, a button or the list selection was changed: a
    // caret move that changes nothing changes none of them.
    uint64_t GetControlUpdateCount() const { return m_control_updates; }

private:
    void CreateControls();
    ScriptViewer* GetView() const;
    // Gives the keyboard to the current script view, when there is one.
    void FocusView();
    void OnScriptChange(const ScriptChange& change);
    void SetToggle(wxCustomButton* button, bool value);
    void SelectRow(long row);

    void OnSetFocus(wxFocusEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnItemDeselected(wxListEvent& event);
    void OnItemSelected(wxListEvent& event);
    void OnItemActivated(wxListEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnReselect(wxCommandEvent& event);
    void OnToggle(wxCommandEvent& event);
    void OnLineLength(wxCommandEvent& event);
    void OnChangeCase(wxCommandEvent& event);
    void OnFont(wxCommandEvent& event);
    void OnStyleListLeftUp(wxMouseEvent& event);
    void OnStyleListContextMenu(wxContextMenuEvent& event);
    void OnNotebookPageChanged(wxCommandEvent& event);

    MainFrame& m_frame;
    wxListCtrl* m_list = nullptr;
    wxCustomButton* m_bold = nullptr;
    wxCustomButton* m_italic = nullptr;
    wxCustomButton* m_underline = nullptr;
    wxCustomButton* m_strikethrough = nullptr;
    wxCustomButton* m_left = nullptr;
    wxCustomButton* m_centre = nullptr;
    wxCustomButton* m_right = nullptr;
    wxCustomButton* m_justify = nullptr;
    wxCustomButton* m_line_length = nullptr;
    wxCustomButton* m_change_case = nullptr;
    wxCustomButton* m_font_button = nullptr;
    wxStaticText* m_font_label = nullptr;
    int m_button_size = 16;
    int m_button_gap = 4;
    long m_current_row = -1;
    bool m_reselecting = false;
    int m_bitmap_theme = -1;
    std::unique_ptr<wxTimer> m_release_timer;
    Subscription m_changes;
    bool m_update_pending = false;
    uint64_t m_control_updates = 0;

    wxDECLARE_EVENT_TABLE();
};
