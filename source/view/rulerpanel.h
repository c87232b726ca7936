// The ruler panel along the top edge of a script view: the ruler strip
// with the caret paragraph's indents and, when expanded, a row of controls
// that shorten, lengthen or reset the line length of the current element.
// Every change of indents it makes goes through the one undoable "Adjust
// Line Length" command.
//
// The panel never keeps a paragraph pointer between calls: the paragraph
// it acts on is remembered by its place in the chain (index and offset)
// and found again from the view's caret before every action, so an edit
// that frees the paragraph cannot leave the panel holding it.
#pragma once

#include "foundation/vlwindows.h"
#include "model/position.h"

#include <cstdint>

class RulerControl;
class Screenplay;
class ScriptViewer;
class wxButton;
class wxStaticLine;
class wxStaticText;

// Window identities of the panel's controls.
enum RulerPanelId {
    kIdRulerStrip = 6000,
    kIdRulerLabel = 6001,
    kIdRulerDecrease = 6002,
    kIdRulerIncrease = 6003,
    kIdRulerField = 6004,
    kIdRulerReset = 6005,
    kIdRulerClose = 6006,
    kIdRulerSeparator = 6007,
};

// The paragraph the ruler acts on, by its place in the chain.
struct RulerPlace {
    bool valid = false;
    uint32_t index = 0;
    int32_t offset = 0;
};

class RulerPanel : public VLPanel {
public:
    explicit RulerPanel(ScriptViewer* view);
    ~RulerPanel() override;

    void Fit() override;
    // Recomputes the place, the range and the four indents from the view's
    // caret and selection; true when the caret paragraph has an indent of
    // its own that differs from its element's.
    bool GetSelectionIndents();
    // Hidden, collapsed or (kept) expanded, as the preference, the index
    // cards and the caret paragraph's own indents ask.
    void UpdateVisibility();
    void HidePanel();
    void ShowPanel(bool expanded);
    bool IsExpanded() const;
    void ShowAdjustControls(bool show);
    void UpdateLineLengthField();
    void UpdateRuler(bool recompute);
    void ApplyColours();
    int GetHeight() const { return GetSize().y; }

    // What the buttons and the field do.
    void Decrease();
    void Increase();
    void Reset();
    void EnterLineLength();
    void Close();

    ScriptViewer* GetView() const { return m_view; }
    Screenplay& GetScreenplay() const;
    RulerControl* GetStrip() const { return m_strip; }
    wxTextCtrl* GetLineLengthField() const { return m_field; }
    bool IsPanelHidden() const { return m_hidden; }
    int GetRulerHeight() const { return m_rulerheight; }
    int GetCollapsedHeight() const { return m_collapsedheight; }
    int GetExpandedHeight() const { return m_expandedheight; }
    // The caret paragraph as a position (invalid when there is none): found
    // again in the chain by its remembered place.
    ScriptPosition GetPosition() const;
    // The range the ruler acts on, found again in the chain by the places
    // of its ends; invalid when either end is gone.
    ScriptRange GetRange() const;
    int32_t GetStyleLeft() const { return m_styleleft; }
    int32_t GetStyleRight() const { return m_styleright; }
    int32_t GetLeft() const { return m_left; }
    int32_t GetRight() const { return m_right; }

    // Ctrl+J in a control collapses the panel; other keys navigate.
    static void OnControlKeyDown(wxKeyEvent& event);

private:
    void OnButton(wxCommandEvent& event);
    void OnLineLengthEnter(wxCommandEvent& event);
    void Submit(int32_t left, int32_t right);
    void PlaceControls();

    wxStaticText* m_label = nullptr;
    wxButton* m_decrease = nullptr;
    wxButton* m_increase = nullptr;
    wxTextCtrl* m_field = nullptr;
    wxButton* m_reset = nullptr;
    wxButton* m_close = nullptr;
    wxStaticLine* m_separator = nullptr;
    RulerControl* m_strip = nullptr;
    ScriptViewer* m_view;  // not owned
    bool m_hidden = false;
    int m_expandedheight = 0;
    int m_collapsedheight = 0;
    int m_rulerheight = 0;
    RulerPlace m_pos;
    RulerPlace m_rangestart;
    RulerPlace m_rangeend;
    int32_t m_styleleft = 0;
    int32_t m_styleright = 0;
    int32_t m_left = 0;
    int32_t m_right = 0;
};

// Remembers and finds again a position by its place in the screenplay's
// chain; a place whose paragraph is gone (past the chain's end) resolves
// to an invalid position.
RulerPlace PlaceOf(const ScriptPosition& position);
ScriptPosition ResolvePlace(const Screenplay& screenplay, const RulerPlace& place);
