// The working state of one ScriptLayout::LayoutParagraph call, shared by the
// files that implement it: the paragraph's set-up, the element columns and
// spacing (paragraphlayout.cpp), and the finishing of cells and lines
// (paragraphlayout_lines.cpp). Layout code only; nothing else includes it.
#pragma once

#include "model/layoutcell.h"
#include "model/layoutgrid.h"
#include "model/linebreak.h"
#include "model/scriptstyle.h"

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <cstdint>

class LayoutArray;
class Paragraph;
class Screenplay;
class wxDC;
struct PageInfo;
struct ScriptPosition;

// Control characters other than the line feed show as spaces: layout never
// changes the stored text (that would bypass the undo history). Returns
// whether any was there.
bool ShowControlsAsSpaces(wxString& text);
wxString MakeLayoutText(const wxString& text);

class ParagraphLayout {
public:
    ParagraphLayout(Screenplay& script, wxDC& dc, wxPoint& pen, PageInfo& page,
                    ScriptPosition& position, int32_t line_number, const LayoutArray* earlier);
    void Run();

private:
    Screenplay& s;
    wxDC& m_dc;
    wxPoint& m_pen;
    PageInfo& m_page;
    LayoutArray& m_cells;
    ScriptPosition& m_position;
    const LayoutArray* m_earlier;
    GridMetrics m_grid;
    Paragraph* m_para;
    ScriptStyle& m_style;          // the element style resolved (P)
    const wxString& m_text;        // T, as layout shows it (a one-run paragraph's own text)
    int32_t m_length = 0;          // characters of T laid out (cut at a locked break)
    int32_t m_start = 0;           // the offset layout starts from
    int m_text_height = 0;         // H
    int m_line_step = 0;           // d
    int32_t m_line_number = 0;
    int32_t m_line_index = 1;
    size_t m_line_begin = 0;       // index of the current line's first cell
    bool m_pending_first_line = false;
    int m_slot_lowering = 0;       // extra spacing above a continued first line
    bool m_cut = false;            // a locked break cut the text
    bool m_finished_early = false; // stopped by reuse or an empty page
    CellFormatMetrics& m_metrics;  // of the format cells are made in
    const wxString* m_shown = &m_text;  // T, in capitals where that format asks
    bool m_capitals_made = false;  // T in capitals is in the layout's storage

    // Set-up (paragraphlayout.cpp).
    void SetUp();
    void ApplyDualDialogue();
    void EndDualDialogue();
    void ApplyColumns();
    void MoveBelowColumn(int32_t second_index);
    void ApplySpaceBefore();
    void LayOutRuns();
    // Cells are made in format from now on: its metrics and text.
    void UseFormat(const ScriptStyle& format);
    int32_t RangeEnd(int32_t offset, int32_t run_end) const;
    void Finish();
    void LeavePageIfOverrun();
    bool IsDualDialogueActive() const;
    bool FarPastPageBottom() const;
    void StopAt(int32_t offset);

    // Cells and lines (paragraphlayout_lines.cpp).
    // After a cell was made: reuse, words across runs, cell finishing.
    // Returns false when layout of the paragraph stops here. May rewind
    // offset and format to resume from a deleted cell.
    bool AfterCell(size_t count_before, int32_t& offset, ScriptStyle& format, bool& rewound);
    bool TryReuse();
    bool BreakWordAcrossRuns(int32_t& offset, ScriptStyle& format);
    void FinishCell(LayoutCell& cell);
    void AlignLine(bool complete_line);
    void JustifyLine();
    void CompleteLine();
    void AddFraction(double pixels);
    int LineHeightSoFar() const;
    int LineLeftEdge(const ScriptStyle& format);
    uint32_t RevisionInCell(const LayoutCell& cell) const;
};
