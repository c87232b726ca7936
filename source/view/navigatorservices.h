// The scene navigator as the windows around it and the script view see it:
// rows of scenes that follow the script and the caret. The main window
// holds the navigator; until the navigator is built it holds a null one
// that says so in the log.
#pragma once

#include <wx/string.h>

#include <cstdint>

class Paragraph;
struct ScriptPosition;
struct ScriptRange;

class NavigatorServices {
public:
    virtual ~NavigatorServices() = default;

    // Rebuilds the rows from the current screenplay.
    virtual void Repopulate() = 0;
    // Whether a visible row belongs to the page (1-based).
    virtual bool IsPageVisible(uint32_t page) = 0;
    // Makes the row of the scene at the position current and scrolls it
    // into view.
    virtual void ShowCaretPosition(const ScriptPosition& position) = 0;
    // The current row becomes row; -1 leaves none.
    virtual void SetCurrentRow(int row) = 0;
    // The paragraph the navigator holds as its current one, or null.
    virtual const Paragraph* GetCurrentParagraph() = 0;
    // Shows the paragraph at the position again.
    virtual void RefreshParagraph(const ScriptPosition& position) = 0;

    // Drag and drop of rows: whether the navigator's own drag is under way
    // (set by its drag source, cleared by its drop), the scenes of its
    // selected rows (false when none), the rows to select after the next
    // rebuild, holding its drawing, and the focus.
    virtual bool IsDragging() const = 0;
    virtual void SetDragging(bool dragging) = 0;
    virtual bool GetSelectedRange(ScriptRange& range) const = 0;
    virtual void SetSelectAfterRepopulate(const ScriptRange& range) = 0;
    virtual void Freeze(bool freeze) = 0;
    virtual void FocusList() = 0;
    // The progress gauge, shown while text is replaced throughout a
    // script; percent is 0 to 100.
    virtual void SetProgress(int percent, const wxString& text) = 0;
    virtual void ShowProgress(bool show) = 0;
};
