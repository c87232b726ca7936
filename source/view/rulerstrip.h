// The ruler strip: the top row of the ruler panel. For the caret paragraph
// it draws the page, the margins, the element's indents and the
// paragraph's own indents as coloured bands with a scale in inches or
// centimetres, and two markers that drag the left and right indent of the
// panel's range live, ending as one "Adjust Line Length" step.
#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/panel.h>

#include <cstdint>
#include <vector>

class Paragraph;
class RulerPanel;
class Screenplay;
class ScriptViewer;

// The strip's positions, in strip pixels, from the last full paint.
struct RulerGeometry {
    int page_left = 0;
    int page_right = 0;
    int margin_left = 0;
    int margin_right = 0;
    int style_left = 0;
    int style_right = 0;
    int left = 0;
    int right = 0;
    int text_left = 0;
    int text_right = 0;
    int unit = 0;

    bool operator==(const RulerGeometry& other) const = default;
};

class RulerControl : public wxPanel {
public:
    explicit RulerControl(RulerPanel* panel);
    ~RulerControl() override;

    void Fit() override;
    void Render(wxDC& dc);
    void FillBand(wxDC& dc, int x0, int x1, const wxColour& top, const wxColour& bottom);
    // Asks for the strip to be drawn again (the toolkit draws in the paint
    // handler only).
    void Repaint();
    // Forgets the positions of the last paint, so the next one recomputes
    // every position the drag works with.
    void ResetDrag();
    // Draws again when the view's scroll, zoom or the indents moved a
    // position since the last paint: the strip follows every render.
    void FollowView();
    // The positions for the panel's current indents, the view's scroll and
    // zoom, and the unit preference.
    RulerGeometry ComputeGeometry() const;
    const RulerGeometry& GetPaintCache() const { return m_cache; }

    // The mouse, at a strip x: press, move (with the button down), release.
    void Press(int x);
    void Drag(int x);
    void Release();
    // Puts every paragraph the press saved back as it was before the press.
    void RestoreSavedIndents();
    int GetDragState() const { return m_drag; }
    int32_t GetDragLeft() const { return m_dragleft; }
    int32_t GetDragRight() const { return m_dragright; }
    // The marker's width and height in pixels (0 when it did not load).
    wxSize GetMarkerSize() const;

private:
    // A paragraph of the range as the press found it: its indents and
    // their set bits exactly as stored.
    struct SavedIndents {
        Paragraph* paragraph;  // compared, never followed, until found again in the chain
        int32_t left;
        int32_t right;
        bool left_set;
        bool right_set;
    };

    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent&) {}
    void OnMouseMove(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnLeftDClick(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    // The paragraphs of the saved list that are still in the chain.
    std::vector<Paragraph*> LiveSavedParagraphs() const;
    bool MainWindowActive() const;
    void DrawScale(wxDC& dc, const RulerGeometry& g);

    RulerPanel* m_panel;   // not owned
    ScriptViewer* m_view;  // not owned
    wxFont m_font;
    int m_drag = 0;
    int32_t m_dragleft = 0;
    int32_t m_dragright = 0;
    std::vector<SavedIndents> m_saved;
    wxColour m_colours[8];
    RulerGeometry m_cache;

    wxDECLARE_EVENT_TABLE();
};
