// What a change leaves the script view to lay out and draw again: the one
// argument of ScriptViewer::Invalidate, through which every edit, every
// announced change and every change of what the view shows asks for its
// repaint.
//
// Every path ends in Repaint, which asks the toolkit to paint what is
// pending. The view keeps at most one band (rows of one page) between a
// request and the paint that serves it; any wider request, or two requests
// before one paint, draws the whole view. A view that may not paint now
// (not ready, drawing held, printing, inside its paint) keeps the request
// for its next Repaint.
#pragma once

#include "model/position.h"

#include <cstdint>

class Paragraph;

struct Invalidation {
    enum class Kind {
        // Only what is drawn changed: the band already asked for, or else
        // the whole view, with the layout as it is (what Repaint draws).
        Drawing,
        // The whole view, with the layout as it is.
        View,
        // The whole view, drawn by the paint the next edit asks for: until
        // then an edit lays its paragraph's pages out anew instead of
        // drawing a band.
        ViewWithNextEdit,
        // Pages from `page` (1-based) are laid out again, then the whole
        // view is drawn.
        PagesFrom,
        // The pages that hold `first` .. `last` are laid out again, then the
        // whole view is drawn; with no paragraphs, the pages from the one
        // above the window's top.
        Paragraphs,
        // The lines of the paragraph of `position` are laid out again in
        // their page and the band they fill is drawn, while the page keeps
        // its shape; otherwise the page or the view.
        Lines,
        // The selection moved since it was last drawn: the band between its
        // old and new end when both lie in one paragraph, the view
        // otherwise. Nothing is laid out.
        Selection,
    };

    Kind kind = Kind::View;
    uint32_t page = 0;
    Paragraph* first = nullptr;
    Paragraph* last = nullptr;
    ScriptPosition position;

    static Invalidation Drawing() { return Of(Kind::Drawing); }
    static Invalidation View() { return Invalidation(); }
    static Invalidation ViewWithNextEdit() { return Of(Kind::ViewWithNextEdit); }
    static Invalidation PagesFrom(uint32_t first_page)
    {
        Invalidation what = Of(Kind::PagesFrom);
        what.page = first_page;
        return what;
    }
    static Invalidation Paragraphs(Paragraph* from, Paragraph* to)
    {
        Invalidation what = Of(Kind::Paragraphs);
        what.first = from;
        what.last = to;
        return what;
    }
    static Invalidation ParagraphOf(Paragraph* paragraph) { return Paragraphs(paragraph, paragraph); }
    // The pages from the one above the window's top.
    static Invalidation Shown() { return Paragraphs(nullptr, nullptr); }
    static Invalidation Lines(const ScriptPosition& at)
    {
        Invalidation what = Of(Kind::Lines);
        what.position = at;
        return what;
    }
    static Invalidation Selection() { return Of(Kind::Selection); }

private:
    static Invalidation Of(Kind kind)
    {
        Invalidation what;
        what.kind = kind;
        return what;
    }
};
