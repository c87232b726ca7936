// ScriptLayout: the layout engine of one screenplay. It measures text on the
// view's grid and lays the screenplay's text out into pages: lines,
// paragraphs, header and footer fields, MORE and CONT'D, element numbers,
// locked pages and A-pages, and paragraphs laid out again after an edit. It
// holds what layout keeps between calls (the font table and its measuring
// memo, the image cache, and the working storage that line layout reuses
// from paragraph to paragraph); the text, styles and settings it reads stay
// the screenplay's. The page table it fills belongs to the screenplay's
// paginator.
//
// The screenplay owns its layout as the member `layout` and outlives it.
// Everything runs on the GUI thread.
#pragma once

#include "model/fontcache.h"
#include "model/imagecache.h"
#include "model/linebreak.h"
#include "model/scriptstyle.h"
#include "model/sharedstyle.h"

#include <wx/arrstr.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>
#include <wx/unichar.h>

#include <cstdint>

class LayoutArray;
class Paragraph;
class Screenplay;
class TextLeaf;
class wxDateTime;
class wxDC;
class wxImage;
struct GridMetrics;
struct LayoutCell;
struct LayoutRange;
struct PageInfo;
struct PrintOptions;
struct ScriptPosition;

class ScriptLayout {
public:
    // Lays out the text of script, which must outlive the layout.
    explicit ScriptLayout(Screenplay& script) : m_script(script) {}
    ScriptLayout(const ScriptLayout&) = delete;
    ScriptLayout& operator=(const ScriptLayout&) = delete;

    // ---- Text measurement (fontcache.cpp). Results are pixels of the
    // layout grid. An absent font means the context's current font; an
    // absent cell measures plainly. A fixed-pitch cell answers its space
    // width for every character; a size-fixed cell answers its own size.
    void GetCharExtent(wxDC& dc, wxUniChar ch, int* width, int* height = nullptr,
                       int* descent = nullptr, int* leading = nullptr,
                       const wxFont* font = nullptr, const LayoutCell* cell = nullptr);
    wxSize GetCharSize(wxDC& dc, wxUniChar ch, const LayoutCell* cell = nullptr);
    // Texts are measured at a scale of 1:1 whatever the context's scale.
    void GetTextExtent(wxDC& dc, const wxString& text, int* width, int* height = nullptr,
                       int* descent = nullptr, int* leading = nullptr,
                       const wxFont* font = nullptr, const LayoutCell* cell = nullptr);
    wxSize GetTextSize(wxDC& dc, const wxString& text, const LayoutCell* cell = nullptr);
    // Pixels available to a line of the style (a dual-dialogue column while
    // dual dialogue is laid out).
    int GetColumnWidth(const ScriptStyle& style);
    // The same on the grid already asked of the view.
    int GetColumnWidth(const ScriptStyle& style, const GridMetrics& grid);
    // Extra indent of the style inside a dual-dialogue column (0 outside).
    int GetDualDialogueIndent(const ScriptStyle& style);
    // A line's x moved into the current dual-dialogue column.
    int AdjustDualDialogueX(int x, const ScriptStyle& style);

    // ---- Line layout (linebreak.cpp). pen is relative to the text area of
    // the format (left margin plus its left indent, top margin); the range
    // is inclusive and moves past the cell made. pen x becomes 0 when the
    // line is full or done.
    void LayoutSingleCell(wxDC& dc, wxPoint& pen, PageInfo& page, LayoutRange& range,
                          const ScriptStyle& format);
    void LayoutImageCell(wxDC& dc, wxPoint& pen, PageInfo& page, LayoutRange& range,
                         const ScriptStyle& format, const TextLeaf& run);

    // ---- Paragraph layout (paragraphlayout.cpp). Lays one paragraph out
    // from the position's offset into the page's cells. line_number 0 goes
    // on from the page's last cell. earlier: the paragraph's cells before an
    // edit, whose unchanged tail is reused. On return pen is where the next
    // paragraph starts and position is the next paragraph at offset 0 (or
    // this one at its locked break, or the start of a dual-dialogue block
    // that had to leave the page).
    void LayoutParagraph(wxDC& dc, wxPoint& pen, PageInfo& page, ScriptPosition& position,
                         int32_t line_number, const LayoutArray* earlier = nullptr);

    // ---- Images (imagecache.cpp). The cached, newly loaded or missing-image
    // picture of the name; never null; the caller must not delete it. Valid
    // until the entry leaves the cache or the layout goes.
    const wxImage* GetImage(const wxString& name);
    void ClearImages() { image_cache.Clear(); }

    // ---- Header and footer fields (fields.cpp). The text with shorthands
    // and fields replaced for one page. previous_page is the page before it
    // in the page table (element number fields go on from its labels); now
    // is the date of date fields (the current time when absent).
    wxString ExpandFields(const wxString& text, const PageInfo& page, const wxString& label,
                          const PageInfo* previous_page = nullptr,
                          const wxDateTime* now = nullptr) const;

    // ---- Page layout (pagelayout.cpp): lays one page out from position
    // into page (whose pagenumber is set); position comes back as the start
    // of the next page (null when the text ends on this page).
    void LayoutPage(wxDC& dc, PageInfo& page, ScriptPosition& position);
    // Builds the header (footer false) or footer cell of a page.
    void LayoutHeaderFooter(wxDC& dc, PageInfo& page, const wxString& label, bool footer);
    // Prepares a cell that is no text of the script and whose text is set.
    void PrepareExtraCell(wxDC& dc, LayoutCell& cell, const ScriptStyle& style, const wxFont& font);

    // ---- Additional layout (additionallayout.cpp): MORE, CONT'D,
    // parentheses, revision marks, CONTINUED and the element numbers of a
    // laid-out page. Returns true when the page's drawing changed.
    bool AdditionalLayout(wxDC& dc, PageInfo* page);
    // Keeps first_cell and last_cell on their cells after n cells were
    // inserted (n > 0) or removed (n < 0) at index.
    void AdjustCellRange(PageInfo* page, int32_t index, int32_t n);
    void AlignExtraCell(LayoutCell* cell, const ScriptStyle* style);
    wxString GetRevisionMark(uint32_t level) const;
    void AddContinuedCell(wxDC& dc, const ScriptStyle* style, const wxFont& font, PageInfo* page,
                          int32_t cue_index);
    // Whether text of the revision level shows as revised.
    bool IsRevisionVisible(uint32_t level, uint32_t lowest) const;
    // Redraws the continued-dialogue marks of the pages of the
    // position's scene; true when something changed.
    bool UpdateContinuedDialogue(const ScriptPosition& position);
    // Whether a breakdown tag (its label and category uuid) is shown; index
    // is its category's position in the screenplay's tag categories, or -1.
    bool FindVisibleTagCategory(const wxString& label, const wxString& category,
                                int& index) const;
    // Merges neighbouring flush cells of a printed page whose formats differ
    // only in what the output does not show (a hidden revision level, colours
    // in black and white, highlighting that is not printed), so that each
    // piece is drawn once.
    void JoinAdjacentCells(LayoutArray& cells, const PrintOptions& options) const;

    // ---- Element numbering (numbering.cpp).
    // Adds the number cells of the element at cell i; returns how many.
    int32_t AddNumberCells(wxDC& dc, PageInfo* page, int32_t idx, const wxArrayString& labels,
                           const ScriptStyle* style, const wxFont& font, int32_t i);
    wxString FormatElementNumberCell(const wxString& format, int32_t idx,
                                     const wxArrayString& labels) const;
    // Under locked numbering, the label of a new element after label.
    wxString FormatNumber(int32_t idx, const wxString& label, const Paragraph* p) const;

    // ---- Locked pages and A-pages (apages.cpp).
    void FinishCommonLayout(PageInfo* page);
    wxString NextPageLabel(const wxString& label, const Paragraph* p) const;
    // Records the removal of A-pages that no longer exist.
    void VerifyAPages();

    // ---- Relayout after edits (relayout.cpp).
    void RelayoutParagraph(wxDC& dc, PageInfo& page, ScriptPosition& position, int32_t& from,
                           int32_t& to);
    // Moves the last n cells of a page to the next page.
    void RemoveCount(LayoutArray& cells, int32_t n, ScriptPosition& position);
    static int32_t CountCellsForward(const LayoutArray& cells, int32_t index);
    static int32_t CountCellsBackward(const LayoutArray& cells, int32_t index);

    // ---- What layout keeps between calls.

    // Measuring and images.
    ScriptFontTable font_table;
    // The font "0" was last measured with on the fixed-pitch path (held, so
    // that its identity cannot pass to another font), and that descent.
    wxFont zero_font;
    int zero_descent = 0;
    ScriptImageCache image_cache;
    // Working storage of line layout, reused from paragraph to paragraph:
    // the text of the paragraph being laid out as layout shows it (and in
    // capitals, made on first need), the text of a cell being measured, its
    // element style and the format of the run being laid out.
    wxString layout_text;
    wxString layout_capitals;
    wxString measured_text;
    ScriptStyle layout_style{nullptr, 0};
    ScriptStyle layout_format{nullptr, 0};
    // The formats of the pages' cells, one record each.
    SharedStylePool cell_formats;
    // What making cells in the run's format asks of it, kept from paragraph
    // to paragraph so that answers of the same font are not asked again.
    CellFormatMetrics layout_metrics;

private:
    Screenplay& m_script;
};
