// The navigator pane: the list of the current document's scenes, the page
// line (the caret's page, the page total and, with scene durations, the
// running time), the Show button with the view menu, the status line and the
// progress gauge, and in place of the list the "Title Page" label with its
// Close button while the title page is open. One for the main window; it
// always shows the document of the current tab.
#pragma once

#include "foundation/vlwindows.h"
#include "model/position.h"
#include "navigation/navigatorrows.h"
#include "view/navigatorservices.h"

#include <wx/event.h>

class MainFrame;
class NavigatorControl;
class NavigatorPageLine;
class NavigatorStatusLine;
class Screenplay;
class ScriptViewer;
class wxCustomButton;
class wxGauge;
class wxStaticText;

// Queued by the navigator to itself to refresh after a caret move.
wxDECLARE_EVENT(EVT_NAVIGATOR_REFRESH, wxCommandEvent);

class Navigator : public VLPanel, public NavigatorServices {
public:
    enum {
        ID_TITLE_PAGE = 6001,
        ID_SHOW = 6003,
        ID_CLOSE = 6004,
        ID_GAUGE = 6006,
        ID_SCENES_ONLY = 6007,
        ID_SCENES_AND_CONTENT = 6008,
        ID_SCENES_AND_SYNOPSIS = 6009,
        ID_SYNOPSIS_FIRST = 6010,
        ID_PAGE_COUNT = 6012,
        ID_SCENE_DURATION = 6013,
        ID_NO_TIMING = 6014,
    };

    Navigator(wxWindow* parent, MainFrame& frame);
    ~Navigator() override;

    // ---- NavigatorServices
    void Repopulate() override { Repopulate(false); }
    bool IsPageVisible(uint32_t page) override;
    void ShowCaretPosition(const ScriptPosition& position) override;
    void SetCurrentRow(int row) override;
    const Paragraph* GetCurrentParagraph() override;
    void RefreshParagraph(const ScriptPosition& position) override;
    bool IsDragging() const override { return m_drag_pending; }
    void SetDragging(bool dragging) override { m_drag_pending = dragging; }
    bool GetSelectedRange(ScriptRange& range) const override;
    void SetSelectAfterRepopulate(const ScriptRange& range) override { m_select_after = range; }
    void Freeze(bool freeze) override;
    void FocusList() override;
    void SetProgress(int percent, const wxString& text) override { SetProgress(percent, text, false); }
    void ShowProgress(bool show) override;

    // Rebuilds the rows from the current document; without keepSelection
    // the list's selection goes first.
    void Repopulate(bool keepSelection);
    void RefreshPageInfo();
    // Typed text shows in the rows at the next paint (they read their
    // paragraphs' text as they are painted), without waiting for the typing
    // run or the layout to end; the page line follows the layout.
    void RefreshTypedText(const ScriptPosition& position);
    void UpdatePageStatus();
    void SetStatusText(const wxString& text);
    void SetProgress(int percent, const wxString& text, bool force);
    void ApplyColours();

    // ---- For the list
    const NavigatorRows& GetRows() const { return m_rows; }
    // The document and view of the rows; null when none, or when that
    // document is no longer the current tab's.
    Screenplay* GetScreenplay() const { return ShowsCurrentDocument() ? m_screenplay : nullptr; }
    ScriptViewer* GetViewer() const { return ShowsCurrentDocument() ? m_viewer : nullptr; }
    MainFrame& GetFrame() const { return m_frame; }
    const Paragraph* GetFirstParagraph() const { return m_first; }
    int32_t GetViewMode() const { return m_view_mode; }
    int32_t GetTiming() const { return m_timing; }
    void SetCurrentScene(const Paragraph* scene) { m_current_scene = scene; }
    // The scene row the last paint highlighted as the caret's.
    const Paragraph* GetCurrentScene() const { return m_current_scene; }
    // The view exists and has finished starting up.
    bool HasReadyView() const;
    // The rows are those of the current tab's document: a document closed
    // since the last rebuild leaves nothing to read.
    bool ShowsCurrentDocument() const;
    // A document was shown at the last rebuild.
    bool HasDocument() const { return m_screenplay != nullptr; }
    // Forgets the document and its rows (a paint without one).
    // The script's chain is about to be freed (a reload): the rows that
    // point into it go until the next repopulation.
    void ForgetRows() { m_rows.clear(); }
    void DropDocument();
    NavigatorControl* GetList() const { return m_list; }
    NavigatorPageLine* GetPageLine() const { return m_page_line; }
    NavigatorStatusLine* GetStatusLine() const { return m_status_line; }
    wxGauge* GetGauge() const { return m_gauge; }
    uint32_t GetTotalSeconds() const { return m_total_seconds; }
    bool InTitlePageMode() const;
    void SetViewMode(int32_t mode);
    void SetTiming(int32_t timing);

private:
    void ShowList();
    void LayOut();

    void OnRefreshEvent(wxCommandEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void OnKillFocus(wxFocusEvent&) {}
    void OnSize(wxSizeEvent& event);
    void OnCloseTitlePage(wxCommandEvent& event);
    void OnShowMenu(wxCommandEvent& event);
    void OnViewMode(wxCommandEvent& event);
    void OnTiming(wxCommandEvent& event);
    void OnPositionDoubleClick(wxMouseEvent& event);

    MainFrame& m_frame;
    NavigatorControl* m_list = nullptr;
    Screenplay* m_screenplay = nullptr;
    ScriptViewer* m_viewer = nullptr;
    const Paragraph* m_first = nullptr;
    bool m_refreshing = false;
    int32_t m_view_mode = kNavigatorScenesAndContent;
    int32_t m_timing = kNavigatorPageCount;
    wxCustomButton* m_show_button = nullptr;
    wxCustomButton* m_close_button = nullptr;
    wxStaticText* m_title_label = nullptr;
    NavigatorPageLine* m_page_line = nullptr;
    NavigatorStatusLine* m_status_line = nullptr;
    wxGauge* m_gauge = nullptr;
    NavigatorRows m_rows;
    const Paragraph* m_current_scene = nullptr;
    ScriptRange m_select_after;
    uint32_t m_total_seconds = 0;
    int m_frozen = 0;
    bool m_drag_pending = false;

    wxDECLARE_EVENT_TABLE();
};
