// PageRenderer: draws the laid-out pages of a script onto any drawing
// context, from the model, the view's geometry and what the view asks to
// show (selection, caret, focus display, hovered marker). It keeps no
// document state between paints; what it leaves behind lives in the pages
// themselves (their margin icons and the reset repaint range).
//
// The context's user scale is the zoom while pages are drawn, so every
// coordinate is in view units; marks that must be exact in device pixels
// (zigzags, link dots, the bookmark bar) set the scale to 1 meanwhile.
#pragma once

#include "model/position.h"
#include "view/viewgeometry.h"

#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/pen.h>
#include <wx/string.h>

#include <cstdint>

class GlyphRunPainter;
class Paragraph;
class Screenplay;
class wxDC;
struct LayoutCell;
struct PageInfo;
struct ScriptIcon;

// The client pixels a repaint of band (view units at zoom) invalidates:
// the band rounded outwards, with a pixel more on each side for the
// rounding of scaled drawing. A band's repaint draws every one of them.
wxRect BandDeviceRect(const wxRect& band, double zoom);

// The ground of selected text on a page: the highlight, moved off a page
// colour it is too close to, then away from the page until it stands out
// from it at least as the usual light highlight does on white paper.
wxColour SelectionGround(const wxColour& highlight, const wxColour& page, const wxColour& text);
constexpr double kSelectionContrast = 1.4;
// The colour selected text of colour text is drawn in on ground: the text's
// own where it is readable there, black or white otherwise.
wxColour SelectedTextColour(const wxColour& ground, const wxColour& text);

// What one paint is asked to show.
struct PaintRequest {
    ScriptRange selection;
    ScriptPosition caret;
    bool focus_mode = false;
    const Paragraph* tuner_paragraph = nullptr;
    const Paragraph* hover_alt = nullptr;
    int hover_alt_part = 0;
    bool printing = false;
    // Printing onto a printer's own context (not a preview or a PDF file):
    // underlines and strike-throughs sit one unit further down there.
    bool printer = false;
    unsigned partial_page = 0;  // 0: the whole view
    wxRect partial_rect;        // view units of partial_page
    // Shade paragraphs by the screenplay's element highlighting rules.
    bool element_highlighting = false;
};

struct PaintResult {
    bool whole_page_drawn = true;
    uint32_t first_page = 0;
    uint32_t last_page = 0;
};

// The view settings that colour a paint, read once per paint.
struct PaintColours {
    bool show_invisibles = false;
    bool custom_colours = false;
    wxColour custom_text = *wxBLACK;
    wxColour custom_background = *wxWHITE;
    int revision_colours = 3;  // bit 1 pages, bit 2 text
    wxColour selection;
    double display_scale = 1.0;

    static PaintColours FromPrefs();
    // The colour of plain text, and of the caret, on paper of that colour:
    // the scheme's text colour (black without one), or black or white
    // where that would not be readable on the paper.
    wxColour PlainText(const wxColour& paper) const;
};

class PageRenderer {
public:
    PageRenderer(Screenplay& screenplay, const ViewGeometry& geometry, const PaintRequest& request,
                 GlyphRunPainter& glyphs, wxDC& dc);

    // Paints the pages from the one at the top of the window down to the
    // first one that ends below it, then the margin icons and the rest of
    // the window.
    PaintResult Render();
    // The paper of one page and the title page's label.
    void RenderPage(PageInfo& page);
    // The line cells of one page in four passes (backgrounds and tags,
    // selection, margin icons, text), then the spelling zigzags.
    void RenderText(PageInfo& page, bool screen);
    // One text cell with its top-left corner at (x, y), in the context's
    // current font colour.
    void DrawText(const PageInfo& page, unsigned index, const LayoutCell& cell, int x, int y,
                  bool screen);
    void DrawImage(const PageInfo& page, const LayoutCell& cell, int x, int y, bool grey);
    wxColour GetFocusTextColour(const wxColour& colour, const LayoutCell& cell, uint32_t level) const;
    // The text, background and mark colours of one cell's invisible marks.
    void GetInvisiblesColours(const PageInfo& page, const LayoutCell& cell, wxColour& text,
                              wxColour& background, wxColour& mark) const;

    const PaintColours& Colours() const { return m_colours; }
    // The paper the page is drawn on: its revision colour or the scheme's.
    wxColour PaperColour(const PageInfo& page) const;

private:
    struct Pass;
    void ChoosePens();
    void DrawBackdrop(const wxRect& rect, uint32_t n, int& last_y);
    // The paper of one page (in the Continuous mode the window's ground,
    // once).
    void DrawPaper(PageInfo& page, bool first_drawn);
    void DrawPageEdges(const wxRect& rect, int last_y);
    void FillBelowPages(const wxRect& last_rect, int last_y);
    wxPoint StartText(const PageInfo& page, bool screen);
    void RenderPass(PageInfo& page, int pass, size_t from, size_t to, const wxPoint& origin, bool screen);
    // The rows of a band repaint, in view units; empty for a whole repaint.
    wxRect BandRows() const;
    // A rectangle in units of scale (the zoom, or 1 for client pixels) and
    // a line in view units, each kept to the band's rows in a band repaint.
    void Fill(const wxRect& rect, double scale);
    void Line(int x1, int y1, int x2, int y2);
    void DrawTitleLabel(const PageInfo& page, const wxRect& rect);
    bool SelectionOnPage(const PageInfo& page) const;
    void MakeSelectionBrush(const wxColour& page_colour);
    void DrawBackgroundCell(const PageInfo& page, size_t i, const LayoutCell& cell, int x, int y,
                            int h, int touch);
    void DrawSelectionCell(const PageInfo& page, size_t i, size_t to, const LayoutCell& cell, int x,
                           int y, int h, int touch, int x0);
    // The selected part of a text cell drawn at (x, y); empty for none.
    wxRect SelectedSpan(const PageInfo& page, size_t i, size_t to, const LayoutCell& cell, int x, int y,
                        int h, int touch, int x0);
    // Draws the cell's selected part again in a colour readable on the
    // selection's ground, where the cell's colour is not.
    void DrawSelectedText(const PageInfo& page, size_t i, const LayoutCell& cell, int x, int y,
                          const wxColour& colour);
    void DrawTextCell(const PageInfo& page, size_t i, const LayoutCell& cell, int x, int y, bool screen);
    void DrawDecorations(const PageInfo& page, unsigned index, const LayoutCell& cell, int x, int y,
                         int x2, int n, bool screen);
    void DrawZigzags(const PageInfo& page, size_t from, size_t to, const wxPoint& origin);
    // The element highlighting tint of a text cell's paragraph, when asked
    // for; the invalid colour otherwise.
    wxColour ElementTint(const LayoutCell& cell);
    void SelectFont(const LayoutCell& cell);
    int TextWidth(const LayoutCell& cell, const wxString& text);
    wxPoint PageOrigin(const PageInfo& page) const;

    // Margin icons (marginicons.cpp).
    void PlaceIcons(PageInfo& page, const LayoutCell& cell, int x, int y, int h, int x0);
    void DrawIcons(PageInfo& page);
    void DrawIcon(const ScriptIcon& icon);

    // Invisible marks (invisibles.cpp).
    void DrawInvisibles(const PageInfo& page, const LayoutCell& cell, const wxString& text, int x,
                        int y, int n, bool measured, const PageInfo* origin_page);
    void DrawImageFrame(const PageInfo& page, const LayoutCell& cell, int x, int y, int w, int h);
    void CollectDualDialogue(const PageInfo& page, const LayoutCell& cell, int y, int h);
    void DrawDualDialogueFrame(const PageInfo& page);

    Screenplay& m_screenplay;
    ViewGeometry m_geometry;
    PaintRequest m_request;
    GlyphRunPainter& m_glyphs;
    wxDC& m_dc;
    PaintColours m_colours;
    wxBrush m_backdrop;
    wxPen m_outline;
    wxColour m_page_colour;   // the paper colour last painted
    wxColour m_plain_text;    // plain text on that paper
    wxRect m_limit;           // rows a band repaint keeps to (view units)
    wxColour m_selection_colour;
    bool m_selection_on_page = false;
    const LayoutCell* m_font_cell = nullptr;  // the cell whose font is selected
    wxString m_drawn;  // the text of the cell being drawn, its storage kept from cell to cell
    int m_page_x0 = 0;
    // The dual-dialogue block being collected.
    int m_dual_column = 0;
    int m_dual_top = -1;
    int m_dual_bottom = -1;
    ScriptRange m_dual_block;
    // The last paragraph ElementTint looked up, and its tint.
    const Paragraph* m_tint_paragraph = nullptr;
    wxColour m_tint;
};
