// What the model needs of the editor view of its document. The script view
// implements this interface and hands itself to the Screenplay it creates;
// model, layout and command tests pass a small fake. Every operation but the
// two pixel densities has a harmless default, so a fake overrides only what
// its test needs.
#pragma once

#include "model/position.h"

#include <wx/dc.h>  // complete for the default CreateMeasuringContext
#include <wx/string.h>

#include <cstdint>
#include <memory>

class CollaborationServices;
class Document;
class Paragraph;
class Screenplay;
class wxDataObject;

// The index-card view's display settings that a document keeps.
struct IndexCardSettings {
    int32_t show = 0;
    int32_t text_size = 0;
    bool use_folders = false;
    bool use_colors = false;
};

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

    // The caret, and the selection (both ends null for none).
    virtual ScriptPosition GetCaretPosition() const { return {}; }
    virtual void SetCaretPosition(const ScriptPosition&) {}
    virtual ScriptRange GetSelectionRange() const { return {}; }
    virtual void SetSelectionRange(const ScriptRange&) {}
    void ClearSelection() { SetSelectionRange(ScriptRange()); }
    // Forgets the remembered previous caret position (the chain changed).
    virtual void ResetPreviousCaret() {}

    // Scroll position in view units.
    virtual int GetScrollX() const { return 0; }
    virtual int GetScrollY() const { return 0; }
    virtual void SetScrollPosition(int /*x*/, int /*y*/) {}

    // No command may change the document while the view is locked.
    virtual bool IsLockedForEditing() const { return false; }

    // Redraws at once (skipped while painting is off).
    virtual void Repaint() {}
    // Switches the view's painting off and on again, around work (an
    // export) that lays out pages the view must not show half done.
    virtual void SetPainting(bool /*on*/) {}
    // Marks the pages from the first visible one for layout and repaints.
    virtual void RelayoutAndRepaint() {}
    // Places the caret after a change and reports caret and selection to
    // the panels that follow them.
    virtual void UpdateCaret(bool /*flag*/) {}
    // Whether the view has a caret that is shown; shows or hides it.
    virtual bool IsCaretVisible() const { return false; }
    virtual void ShowCaret(bool /*show*/) {}
    // The number of the page at the top of the view (1 without a view).
    virtual uint32_t GetCurrentPage() const { return 1; }
    // The document's collaboration session; null when it has none.
    virtual CollaborationServices* GetCollaboration() const { return nullptr; }
    // Scrolls the caret (or the selection end) into view.
    virtual void ScrollToCaret(int /*mode*/) {}

    // The document the view shows, with its display name and notebook tab.
    virtual Document* GetDocument() const { return nullptr; }
    // The folder where the document's images lie as files while it is open
    // (recreated when it has vanished); empty when there is none.
    virtual wxString GetDocumentCacheFolder() const { return wxString(); }
    virtual wxString GetDocumentName() const { return wxString(); }
    virtual void SetDocumentTabText(const wxString&) {}

    // The display settings of the view's index cards.
    virtual IndexCardSettings GetIndexCardSettings() const { return {}; }
    virtual void SetIndexCardSettings(const IndexCardSettings&) {}

    // The collaboration session of the view: sends the lists element (does
    // nothing outside a session), and holds or releases single transactions.
    virtual void SendLists() {}
    virtual void SetSendingHeld(bool /*held*/) {}

    // What line and page layout need of the view. The measuring context is
    // a fresh client context of the view at a scale of 1:1; every page is
    // measured with one, also for printing and PDF output. Null makes the
    // layout measure on a memory context of its own.
    virtual std::unique_ptr<wxDC> CreateMeasuringContext() const { return nullptr; }
    // 0 Normal, 1 Page View, 2 Continuous, 3 Side by Side.
    virtual int GetViewMode() const { return 0; }
    // Set while a printout or the PDF export lays pages out.
    virtual bool IsPrinting() const { return false; }
    // The format version the document was read with (42 for a new one).
    virtual int GetDocumentVersion() const { return 42; }

    // What the paginator needs of the view. Nothing is laid out while the
    // view's document is missing or not ready.
    virtual bool IsDocumentReady() const { return true; }
    // Whether any part of the page (1-based) lies in the client area.
    virtual bool IsPageVisible(uint32_t /*page*/) const { return false; }
    // The view is busy (painting, printing): panels wait.
    virtual bool IsBusy() const { return false; }
    // Clamps the scroll position to the pages and sets the scroll bars from
    // the screenplay's page count.
    virtual void ConstrainScrollPosition() {}
    virtual void UpdateScrollbars() {}

    // What the deletion and typing commands need of the view.
    // The selection as Delete and Backspace remove it (the view may take a
    // following blank with whole words).
    virtual ScriptRange GetSelection() const { return GetSelectionRange(); }
    // The view shows the index cards instead of the script; rebuilds them.
    virtual bool IndexCardsShown() const { return false; }
    virtual void RebuildIndexCards() {}
    // Lays the paragraph at the position out again with the pages it
    // touches and redraws what changed.
    virtual void RedrawParagraph(const ScriptPosition& /*position*/) {}
    // Marks the pages of the paragraph for layout and repaints.
    virtual void RelayoutParagraphAndRepaint(Paragraph* /*paragraph*/) {}
    // Whether the position lies in a laid-out line of its paragraph.
    virtual bool IsPositionInLaidOutLine(const ScriptPosition& /*position*/) const { return false; }
    // The next typed letter is capitalized ("Autocapitalize").
    virtual void SetCapitalizeNext(bool /*on*/) {}
    // The caret is placed anew at the next opportunity.
    virtual void SetCaretUpdatePending() {}
    // An autocomplete choice asks the next typing display to relay out.
    virtual bool IsFullRelayoutRequested() const { return false; }
    // Opens, updates or hides the autocomplete list for the text before
    // the position.
    virtual void CheckAutoComplete(const ScriptPosition& /*position*/, bool /*flag*/) {}

    // What cut, copy, paste and drag and drop need of the view.
    // The range as the view's selection rule takes it: with "Smart
    // selection" on, a range that ends just before a blank takes that one
    // blank too when the character after the blank and the character before
    // the end are not blanks and the range spans paragraphs, starts a
    // paragraph or starts just after a blank. So whole words go with one
    // following blank. An invalid or empty range comes back unchanged.
    static ScriptRange ApplySmartSelection(const ScriptRange& range);
    // The index cards: the current card (-1 for none) and the number of
    // cards. ShowIndexCard gives the cards the focus, makes the card of the
    // index current (-1: none), fits the card view to the view, keeps its
    // scroll offset within the cards, scrolls the card into view at once and
    // refreshes the cards.
    virtual int GetCurrentIndexCard() const { return -1; }
    virtual int GetIndexCardCount() const { return 0; }
    virtual void ShowIndexCard(int /*index*/) {}
    // The index cards' own drag: whether one is under way (set by their
    // drag source, cleared by their drop), and the scenes of the selected
    // cards.
    virtual bool IsIndexCardsDragging() const { return false; }
    virtual void SetIndexCardsDragging(bool /*dragging*/) {}
    virtual ScriptRange GetIndexCardsSelectedRange() const { return {}; }
    // Gives the index cards the keyboard focus.
    virtual void FocusIndexCards() {}
    // Runs a drag of the data from the view (default cursors, moving allowed
    // and chosen by default) and returns the toolkit's drag result.
    virtual int RunDrag(wxDataObject& /*data*/) { return 0; }
    // Set when the mouse is pressed inside the selection, cleared by a drop
    // in this view.
    virtual bool IsDragPending() const { return false; }
    virtual void SetDragPending(bool /*pending*/) {}
    // The paragraph whose note is being dragged; null when none is.
    virtual Paragraph* GetNoteDragParagraph() const { return nullptr; }
    virtual void SetNoteDragParagraph(Paragraph* /*paragraph*/) {}
    // Forgets the marker that showed where a drop would land.
    virtual void ClearDropCaret() {}
    virtual void RemoveToolTip() {}
    // Holds the view's drawing while a drop changes two places.
    virtual void FreezeDrawing() {}
    virtual void ThawDrawing() {}

    // What the scene version, alternates, title page, image and folder
    // commands need of the view: the index cards shown in place of the
    // script, and the alternates marker under the mouse forgotten once a
    // paragraph has none.
    virtual void ShowIndexCards(bool /*show*/) {}
    virtual void ForgetMarkerUnderMouse() {}

    // What the line-length and tagging commands need of the view.
    // The ruler panel: redraws, first recomputing the selection's indents
    // when recompute is set; whether it is shown; whether the selected
    // paragraphs have indents of their own; shows or hides it as the index
    // cards, the preference and the selection's own indents ask.
    virtual void UpdateRuler(bool /*recompute*/) {}
    virtual bool IsRulerShown() const { return false; }
    virtual bool RulerHasSelectionIndents() const { return false; }
    virtual void UpdateRulerPanelVisibility() {}
    // The tagging window, when it is open, rebuilds its list of tagged
    // items from the runs of the script.
    virtual void RefreshTaggedItems() {}

    // What the element style commands need of the view: setting the zoom
    // (commands pass the current one) marks every page for layout and
    // measures the view again.
    virtual double GetZoom() const { return 1.0; }
    virtual void SetZoom(double /*zoom*/) {}

    // What text replacement and spelling corrections need of the view.
    // The word at the position: its start found backwards and its end
    // forwards over word characters, clipped to the paragraph. Views that
    // know no better word rule use this one.
    virtual ScriptRange GetWordRange(const ScriptPosition& position) const;
    // The start of the word there, searching backwards over word characters.
    virtual ScriptPosition GetWordStart(const ScriptPosition& position) const;
};

