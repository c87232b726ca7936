// What a screenplay announces when it changes. Commands and the model
// publish these on the screenplay's `changes`; the script view, the document
// tab, the menus and the panels subscribe and bring themselves up to date,
// so that nothing below the windows calls a window to repaint, scroll or
// refresh a list.
#pragma once

#include "foundation/publisher.h"
#include "model/position.h"

#include <cstdint>

class Paragraph;

struct ScriptChange {
    enum class Kind {
        // Text or formats changed: the pages of `paragraph` are laid out
        // again and redrawn; with no paragraph, every page from the one
        // shown on.
        Text,
        // Text was typed at `position`: its paragraph is laid out again at
        // once and what changed is redrawn.
        Typed,
        // Only what is drawn changed (marks, highlighting, a drop marker).
        Drawing,
        // The page count may have changed: the scroll range follows it.
        PageCount,
        // Paragraphs were added, removed or moved: views built from the
        // scene structure (the index cards) rebuild.
        Structure,
        // Paragraph indents or element styles changed: the ruler measures
        // the selection again when `recompute` is set.
        Indents,
        // The tags of runs changed.
        Tags,
        // Element styles changed: the element menu, the format panel and
        // the style shown for the caret follow. `style` names the one style
        // whose name or key changed; -1 for any.
        Styles,
        // Pagination laid pages out again from `page` (1-based): page lines
        // and page counts follow.
        PagesLaidOut,
        // The document's lists changed (characters, locations, extensions,
        // transitions, the words of the spelling dictionary).
        Lists,
        // The modified flag or the saved state changed.
        Modified,
        // What the outline shows of the paragraph at `position` (its text,
        // note or synopsis colour) changed with no new layout: the
        // navigator shows that paragraph's row again.
        Outline,
        // A typing run ended without keeping the autocomplete list open.
        TypingEnded,
        // A change that moves whole scenes begins or ends: windows built
        // from the scene structure hold their drawing until it ends.
        HoldDrawing,
        ResumeDrawing,
        // Scenes dragged in the navigator now lie at `position` .. `end`:
        // the navigator selects their rows when it rebuilds and takes the
        // keyboard focus.
        ScenesMoved,
        // The indents at the selection changed and the ruler measures them
        // again (`recompute`), but leaves its panel shown, hidden or
        // expanded as it is: the writer may be adjusting them on it.
        Ruler,
        // Text is being replaced throughout the script: `percent` of it is
        // done (0 to 100), or -1 once the replacing has ended. The
        // navigator's status line and gauge show it.
        Replacing,
        // A spelling dictionary is being read, which takes a moment for a
        // large one, and has been read (or could not be): the navigator's
        // status line says so meanwhile.
        DictionaryLoading,
        DictionaryLoaded,
        // A command placed the caret or the selection: the view places its
        // caret mark and reports caret and selection to the panels that
        // follow them.
        CaretPlaced,
        // The caret (or the selection's moving end) is scrolled into view.
        CaretRevealed,
        // The caret mark is hidden while a change is made, and shown again.
        CaretHidden,
        CaretShown,
        // The pages may have grown or shrunk under the view: it clamps its
        // scroll position to them and sets its scroll bars.
        ScrollLimits,
        // The view stops painting while a change lays pages out that it must
        // not show half done, and paints again.
        PaintingHeld,
        PaintingResumed,
        // Element styles changed how text measures: the view lays every
        // page out again and measures itself anew.
        Remeasure,
        // A paragraph lost its alternates: the view forgets the alternates
        // marker under the mouse.
        AlternatesRemoved,
        // A drag from the view starts (its tooltip goes), and a drop landed
        // (the marker that showed where it would land goes).
        DragStarting,
        DropFinished,
        // The view opens its autocomplete list for the text before
        // `position`, even with nothing typed there yet.
        AutoCompleteOffered,
        // The index cards: shown no longer in place of the script, given
        // the keyboard focus, or the card `card` made current (-1: none)
        // and scrolled into view.
        CardsHidden,
        CardsFocused,
        CardChosen,
        // The document was saved, or its state is to be taken as saved: the
        // undo history marks its current command as the save point.
        Saved,
        // The document body is about to be read anew: the undo history
        // goes, and an open typing run with it.
        Reloading,
    };

    Kind kind = Kind::Text;
    Paragraph* paragraph = nullptr;
    ScriptPosition position;
    bool recompute = false;
    int32_t style = -1;
    uint32_t page = 0;
    ScriptPosition end;
    int32_t percent = -1;
    int32_t card = -1;

    static ScriptChange TextOf(Paragraph* changed)
    {
        ScriptChange change;
        change.paragraph = changed;
        return change;
    }
    static ScriptChange TypedAt(const ScriptPosition& at)
    {
        ScriptChange change;
        change.kind = Kind::Typed;
        change.position = at;
        change.paragraph = at.paragraph;
        return change;
    }
    static ScriptChange Of(Kind kind)
    {
        ScriptChange change;
        change.kind = kind;
        return change;
    }
    static ScriptChange StylesChanged(int32_t style_index = -1)
    {
        ScriptChange change;
        change.kind = Kind::Styles;
        change.style = style_index;
        return change;
    }
    static ScriptChange PagesLaidOutFrom(uint32_t first_page)
    {
        ScriptChange change;
        change.kind = Kind::PagesLaidOut;
        change.page = first_page;
        return change;
    }
    static ScriptChange RulerChanged(bool recompute_ruler)
    {
        ScriptChange change;
        change.kind = Kind::Ruler;
        change.recompute = recompute_ruler;
        return change;
    }
    static ScriptChange ReplacingAt(int32_t percent_done)
    {
        ScriptChange change;
        change.kind = Kind::Replacing;
        change.percent = percent_done;
        return change;
    }
    static ScriptChange OutlineAt(const ScriptPosition& at)
    {
        ScriptChange change;
        change.kind = Kind::Outline;
        change.position = at;
        change.paragraph = at.paragraph;
        return change;
    }
    static ScriptChange ScenesMovedTo(const ScriptRange& range)
    {
        ScriptChange change;
        change.kind = Kind::ScenesMoved;
        change.position = range.start;
        change.end = range.end;
        return change;
    }
    static ScriptChange AutoCompleteAt(const ScriptPosition& at)
    {
        ScriptChange change;
        change.kind = Kind::AutoCompleteOffered;
        change.position = at;
        change.paragraph = at.paragraph;
        return change;
    }
    static ScriptChange CardAt(int32_t index)
    {
        ScriptChange change;
        change.kind = Kind::CardChosen;
        change.card = index;
        return change;
    }
    static ScriptChange IndentsChanged(bool recompute_ruler)
    {
        ScriptChange change;
        change.kind = Kind::Indents;
        change.recompute = recompute_ruler;
        return change;
    }
};

using ScriptChangePublisher = Publisher<ScriptChange>;
