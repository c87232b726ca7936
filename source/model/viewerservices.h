// What the model and the commands must still ask of the editor view of
// their document: its measuring grid and context, whether it is ready or
// locked, and a few questions only the view can answer. Caret and selection
// live in the screenplay's EditState; what a view must do after a change is
// announced on the screenplay's `changes`. The script view implements this
// interface and hands itself to the Screenplay it creates; tests derive from
// one complete fake.
#pragma once

#include "model/position.h"

#include <wx/string.h>

#include <cstdint>
#include <memory>

class Document;
class Screenplay;
class wxDataObject;
class wxDC;

class ViewerServices {
public:
    virtual ~ViewerServices() = default;

    // The view's character grid: pixels per inch across and down. Layout
    // converts every length with these, also for printing and PDF output.
    virtual int GetHorizontalPixelsPerInch() const = 0;
    virtual int GetVerticalPixelsPerInch() const = 0;
    // One line and one character cell of the screenplay's grid in view
    // pixels: the pixels per inch over lines (characters) per inch.
    int LineHeight(const Screenplay& screenplay) const;
    int NormalCharWidth(const Screenplay& screenplay) const;
    // A length in tenths of a millimetre in view pixels, truncated.
    int ConvertXToPixels(int32_t tenths) const;
    int ConvertYToPixels(int32_t tenths) const;
    // A fresh client context of the view at a scale of 1:1; every page is
    // measured with one, also for printing and PDF output. Null makes the
    // layout measure on a memory context of its own.
    virtual std::unique_ptr<wxDC> CreateMeasuringContext() const = 0;

    // Nothing is laid out while the view's document is missing or not
    // ready.
    virtual bool IsDocumentReady() const = 0;

    // How the view shows pages: 0 Normal, 1 Page View, 2 Continuous, 3 Side
    // by Side. Continuous pages are laid out without page breaks.
    virtual int GetViewMode() const = 0;
    // Set while a printout or the PDF export lays pages out.
    virtual bool IsPrinting() const = 0;
    // Whether any part of the page (1-based) lies in the client area, and
    // the number of the page at the top of the view.
    virtual bool IsPageVisible(uint32_t page) const = 0;
    virtual uint32_t GetCurrentPage() const = 0;
    // Scroll position in view units; the title page keeps its own.
    virtual int GetScrollX() const = 0;
    virtual int GetScrollY() const = 0;
    virtual void SetScrollPosition(int x, int y) = 0;

    // What typing needs to know of the view: whether its caret mark is
    // shown, whether the next redraw lays every page out again anyway, and
    // whether the position lies in a laid-out line of its paragraph.
    virtual bool IsCaretVisible() const = 0;
    virtual bool IsFullRelayoutRequested() const = 0;
    virtual bool IsPositionInLaidOutLine(const ScriptPosition& position) const = 0;
    // The word at the position by the view's word rule, and the start of
    // the word there.
    virtual ScriptRange GetWordRange(const ScriptPosition& position) const = 0;
    virtual ScriptPosition GetWordStart(const ScriptPosition& position) const = 0;

    // The ruler panel: whether it is shown, and whether the selected
    // paragraphs have indents of their own.
    virtual bool IsRulerShown() const = 0;
    virtual bool RulerHasSelectionIndents() const = 0;

    // Runs a drag of the data from the view (default cursors, moving allowed
    // and chosen by default) and returns the toolkit's drag result.
    virtual int RunDrag(wxDataObject& data) = 0;
};
