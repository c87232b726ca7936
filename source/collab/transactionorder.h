// Two changes of a shared script made at the same moment in different
// copies, each counted in a copy that lacked the other. The relay places
// one after the other; the later one's places must then be moved over the
// earlier one (at the relay, and in every copy that receives it), and in
// the copy that made the later one first, the earlier one's over the later
// one. Both moves together bring every copy to the same script whichever
// change it made first, so no copy is rebuilt under its writer's hands.
//
// Places are those of a transaction header: a paragraph's ordinal index in
// its chain (the title page's or the script's) and an offset in UTF-16
// units. The relay and the program share this code: both must move places
// alike, or the copies drift apart.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TextSpot {
    int64_t paragraph = 0;
    int64_t offset = 0;

    friend bool operator==(const TextSpot& a, const TextSpot& b)
    {
        return a.paragraph == b.paragraph && a.offset == b.offset;
    }
    friend bool operator<(const TextSpot& a, const TextSpot& b)
    {
        return a.paragraph < b.paragraph || (a.paragraph == b.paragraph && a.offset < b.offset);
    }
    friend bool operator<=(const TextSpot& a, const TextSpot& b) { return !(b < a); }
};

// What a transaction does to the places of the text.
struct OrderedEdit {
    enum class Kind {
        None,       // no place in the text: settings, styles, lists, spelling, typing notices
        Insert,     // text from start to end, both counted after it went in (INSERT, TYPED)
        Remove,     // the text from start to end, counted before (DELETE, TYPEDEL)
        Modify,     // start to end written over by text of the same extent (MODIFY)
        Paragraph,  // the paragraph of start written whole, or its marks (PARA, MARKS)
    };
    Kind kind = Kind::None;
    bool titlePage = false;
    TextSpot start;
    TextSpot end;
    // Who made it: of two insertions of words at one place made at the same
    // moment, the one whose writer comes first by this name goes first, in every
    // copy and at the relay alike. A writer who goes on typing at the place
    // of their last insertion so keeps the words whole around another
    // writer's text put in there meanwhile.
    std::string sender;
};

// The two changes after crossing: the later one as the relay places it
// after the earlier, and the earlier one as the copy that made the later
// one first must make it.
struct CrossedEdits {
    // The earlier change, made after the later one: one edit, or two for
    // a removal that now has the later one's text in its middle (the
    // second of them first).
    std::vector<OrderedEdit> earlier;
    // False when the earlier change cannot be made after the later one by
    // its own transaction (it would write over the later one's text): the
    // copy that made the later one is rebuilt in the relay's order. Places
    // in the text move as the edits say all the same.
    bool earlierApplies = true;
    OrderedEdit later;
    // False when the later change cannot follow the earlier one without
    // taking or writing over text its writer never saw: the relay refuses
    // it, and its writer is told.
    bool laterKept = true;
};

namespace transaction_order {

// A header number: places in the program are 32-bit, so nine digits hold
// any of them, and sums of them over many crossings stay far from the
// limits of 64 bits.
inline bool ParseNumber(const std::string& text, int64_t& value)
{
    if (text.empty() || text.size() > 10)
        return false;
    int64_t number = 0;
    size_t i = 0;
    const bool negative = text[0] == '-';
    if (negative)
        i = 1;
    if (i == text.size())
        return false;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        number = number * 10 + (text[i] - '0');
    }
    value = negative ? -number : number;
    return true;
}

inline TextSpot Later(const TextSpot& a, const TextSpot& b) { return a < b ? b : a; }

// An insertion's extent kept from its new start.
inline OrderedEdit MovedInsert(const OrderedEdit& insert, const TextSpot& start)
{
    OrderedEdit moved = insert;
    moved.start = start;
    if (insert.start.paragraph == insert.end.paragraph)
        moved.end = {start.paragraph, start.offset + insert.end.offset - insert.start.offset};
    else
        moved.end = {start.paragraph + insert.end.paragraph - insert.start.paragraph, insert.end.offset};
    return moved;
}

}  // namespace transaction_order

// The edit of a header split at "/": kind, sequence, sender, then the
// range (title-page flag, start paragraph, start offset, end paragraph,
// end offset). A header without a readable range does nothing to places.
inline OrderedEdit ReadEdit(const std::vector<std::string>& fields)
{
    OrderedEdit edit;
    if (fields.size() < 8)
        return edit;
    const std::string& kind = fields[0];
    OrderedEdit::Kind k = OrderedEdit::Kind::None;
    if (kind == "INSERT" || kind == "TYPED")
        k = OrderedEdit::Kind::Insert;
    else if (kind == "DELETE" || kind == "TYPEDEL")
        k = OrderedEdit::Kind::Remove;
    else if (kind == "MODIFY")
        k = OrderedEdit::Kind::Modify;
    else if (kind == "PARA" || kind == "MARKS")
        k = OrderedEdit::Kind::Paragraph;
    int64_t n[5];
    for (size_t i = 0; i < 5; ++i)
        if (!transaction_order::ParseNumber(fields[3 + i], n[i]))
            return edit;
    if (k == OrderedEdit::Kind::None || (n[0] != 0 && n[0] != 1))
        return edit;
    edit.kind = k;
    edit.sender = fields[2];
    edit.titlePage = n[0] == 1;
    edit.start = {n[1], n[2]};
    edit.end = {n[3], n[4]};
    // A range that runs backwards moves nothing and is crossed as a point.
    if (edit.end < edit.start)
        edit.end = edit.start;
    return edit;
}

// The header's range fields set to the edit's places.
inline void WriteEdit(const OrderedEdit& edit, std::vector<std::string>& fields)
{
    if (edit.kind == OrderedEdit::Kind::None || fields.size() < 8)
        return;
    fields[4] = std::to_string(edit.start.paragraph);
    fields[5] = std::to_string(edit.start.offset);
    fields[6] = std::to_string(edit.end.paragraph);
    fields[7] = std::to_string(edit.end.offset);
}

// Where a place of the text is once the edit is made. A place at the very
// point of an insertion stays before the inserted text unless
// afterInsertion (the insertion was placed first).
inline TextSpot MoveSpot(const OrderedEdit& edit, const TextSpot& spot, bool afterInsertion)
{
    const TextSpot& s = edit.start;
    const TextSpot& e = edit.end;
    if (edit.kind == OrderedEdit::Kind::Insert) {
        if (spot.paragraph == s.paragraph && (spot.offset > s.offset || (spot.offset == s.offset && afterInsertion)))
            return {e.paragraph, e.offset + spot.offset - s.offset};
        if (spot.paragraph > s.paragraph)
            return {spot.paragraph + e.paragraph - s.paragraph, spot.offset};
        return spot;
    }
    if (edit.kind == OrderedEdit::Kind::Remove) {
        if (spot <= s)
            return spot;
        if (spot <= e)
            return s;
        if (spot.paragraph == e.paragraph)
            return {s.paragraph, s.offset + spot.offset - e.offset};
        return {spot.paragraph - (e.paragraph - s.paragraph), spot.offset};
    }
    return spot;
}

// The same for a place that is in the chain given (title page or script).
inline TextSpot MoveSpotIn(const OrderedEdit& edit, bool titlePage, const TextSpot& spot, bool afterInsertion)
{
    return edit.titlePage == titlePage ? MoveSpot(edit, spot, afterInsertion) : spot;
}

// A range's ends moved over another edit: an insertion at either end stays
// outside the range.
inline OrderedEdit MoveRange(const OrderedEdit& range, const OrderedEdit& over)
{
    OrderedEdit moved = range;
    moved.start = MoveSpot(over, range.start, true);
    moved.end = transaction_order::Later(moved.start, MoveSpot(over, range.end, false));
    return moved;
}

// The change that takes a refused one back, for places counted in a copy
// that still held it.
inline OrderedEdit UndoingEdit(const OrderedEdit& refused)
{
    OrderedEdit back = refused;
    if (refused.kind == OrderedEdit::Kind::Remove)
        back.kind = OrderedEdit::Kind::Insert;
    else if (refused.kind == OrderedEdit::Kind::Insert)
        back.kind = OrderedEdit::Kind::Remove;
    else
        back.kind = OrderedEdit::Kind::None;
    return back;
}

// A change made in a copy that still held a refused change of the same
// writer, counted as if it had not: false when it cannot be (it writes over
// text whole, which it saw as the refused change left it). The writer's
// next change was made after this one too, so the refused change moves
// over it: taken back, its text would stand after text put in at its place.
inline bool WithoutRefused(OrderedEdit& edit, OrderedEdit& refused)
{
    using Kind = OrderedEdit::Kind;
    if (edit.kind == Kind::None || refused.titlePage != edit.titlePage)
        return true;
    if (edit.kind == Kind::Modify || edit.kind == Kind::Paragraph)
        return refused.kind != Kind::Insert && refused.kind != Kind::Remove;
    const OrderedEdit made = edit;
    OrderedEdit back = UndoingEdit(refused);
    if (edit.kind == Kind::Insert)
        edit = transaction_order::MovedInsert(edit, MoveSpot(back, edit.start, false));
    else
        edit = MoveRange(edit, back);
    if (back.kind == Kind::Insert)
        refused = UndoingEdit(transaction_order::MovedInsert(back, MoveSpot(made, back.start, true)));
    else if (back.kind == Kind::Remove)
        refused = UndoingEdit(MoveRange(back, made));
    return true;
}

// Crosses two changes made at the same moment: earlier is the one the relay
// placed first.
inline CrossedEdits CrossEdits(const OrderedEdit& earlier, const OrderedEdit& later)
{
    using Kind = OrderedEdit::Kind;
    using transaction_order::MovedInsert;
    CrossedEdits out;
    out.earlier = {earlier};
    out.later = later;
    if (earlier.kind == Kind::None || later.kind == Kind::None || earlier.titlePage != later.titlePage)
        return out;
    // A removal of whole paragraphs (from a paragraph's start to another's)
    // takes the paragraphs with their elements: text put in at its start
    // would land in a paragraph that goes, so that counts as inside.
    const auto strictlyInside = [](const TextSpot& spot, const OrderedEdit& range) {
        const bool whole = range.kind == Kind::Remove && range.start.offset == 0 && range.end.offset == 0 &&
                           range.end.paragraph > range.start.paragraph;
        return (range.start < spot || (whole && range.start == spot)) && spot < range.end;
    };
    const auto overlap = [](const OrderedEdit& a, const OrderedEdit& b) {
        return a.start < b.end && b.start < a.end;
    };
    // The paragraph a whole-paragraph change writes is touched by the text
    // change: text goes into it, or it loses text or its end.
    const auto touches = [](const OrderedEdit& change, int64_t paragraph) {
        if (change.kind == Kind::Insert)
            return change.start.paragraph == paragraph;
        return change.start.paragraph <= paragraph && paragraph <= change.end.paragraph;
    };
    // A text change meets a change written over text where the writing
    // would take its text: inside the range, or at an end where the
    // paragraph is written whole. The first paragraph is written whole when
    // the range starts at its beginning; the last when the range reaches
    // its end, which its header does not say, so any text change at the
    // range's end counts.
    const auto meetsModify = [&](const OrderedEdit& text, const OrderedEdit& modify) {
        const bool wholeFirst = modify.start.offset == 0;
        if (text.kind == Kind::Insert)
            return strictlyInside(text.start, modify) || text.start == modify.end ||
                   (wholeFirst && text.start == modify.start);
        return overlap(text, modify) || text.start == modify.end || (wholeFirst && text.end == modify.start);
    };
    const bool textE = earlier.kind == Kind::Insert || earlier.kind == Kind::Remove;
    const bool textL = later.kind == Kind::Insert || later.kind == Kind::Remove;

    if (textE && textL) {
        // A change across paragraphs (paragraphs put in or split, or taken
        // or joined) decides elements and where paragraphs begin in the
        // paragraphs it meets: which paragraph a removal leaves, and with
        // which element, whether text put in at its place lands before or
        // in the paragraphs put in. Text changed at the same moment in
        // those paragraphs can change that, and places alone cannot say
        // it: the copy that made the later one first is rebuilt in the
        // relay's order.
        const auto acrossParagraphs = [](const OrderedEdit& change) {
            return change.end.paragraph > change.start.paragraph;
        };
        const auto lastParagraph = [](const OrderedEdit& change) {
            return change.kind == Kind::Remove ? change.end.paragraph : change.start.paragraph;
        };
        if ((acrossParagraphs(earlier) || acrossParagraphs(later)) &&
            earlier.start.paragraph <= lastParagraph(later) && later.start.paragraph <= lastParagraph(earlier))
            out.earlierApplies = false;
        if (earlier.kind == Kind::Insert && later.kind == Kind::Insert) {
            // Typed or pasted words at one place go in the order of their
            // writers' names. Paragraphs put in carry no word of the text
            // after their place, so where they meet other text the relay's
            // order decides, and the copy that made the other change first
            // is rebuilt in it.
            const bool paragraphs = earlier.end.paragraph > earlier.start.paragraph ||
                                    later.end.paragraph > later.start.paragraph;
            const bool earlierFirst = paragraphs || !(later.sender < earlier.sender);
            out.later = MovedInsert(later, MoveSpot(earlier, later.start, earlierFirst));
            out.earlier = {MovedInsert(earlier, MoveSpot(later, earlier.start, !earlierFirst))};
        } else if (earlier.kind == Kind::Insert) {
            // A removal around text it never saw is refused; the text stays
            // where the removal would have closed up.
            out.laterKept = !strictlyInside(earlier.start, later);
            if (out.laterKept)
                out.later = MoveRange(later, earlier);
            out.earlier = {MovedInsert(earlier, MoveSpot(later, earlier.start, false))};
        } else if (later.kind == Kind::Insert) {
            out.later = MovedInsert(later, MoveSpot(earlier, later.start, true));
            if (strictlyInside(later.start, earlier) && later.start == earlier.start) {
                // The text went into a paragraph the removal takes whole: the
                // paragraph goes and the text with the one after it, which
                // no removal here can say.
                out.earlierApplies = false;
                out.earlier = {MoveRange(earlier, later)};
            } else if (strictlyInside(later.start, earlier)) {
                // The removal goes on both sides of the text put in its middle.
                OrderedEdit before = earlier;
                before.end = later.start;
                OrderedEdit after = earlier;
                after.start = later.end;
                after.end = MoveSpot(later, earlier.end, false);
                out.earlier = {after, before};
            } else {
                out.earlier = {MoveRange(earlier, later)};
            }
        } else {
            out.later = MoveRange(later, earlier);
            out.earlier = {MoveRange(earlier, later)};
        }
        return out;
    }
    if (textE) {
        // Text changed before a change written over text or a paragraph.
        if (later.kind == Kind::Modify)
            out.laterKept = !meetsModify(earlier, later);
        else
            out.laterKept = !touches(earlier, later.start.paragraph);
        if (out.laterKept)
            out.later = MoveRange(later, earlier);
        return out;
    }
    if (textL) {
        // A change written over text, placed before a text change made
        // without it: the text change stands; the other moves with it, or,
        // where it would write over the new text, the copy is rebuilt.
        if (earlier.kind == Kind::Modify)
            out.earlierApplies = !meetsModify(later, earlier);
        else
            out.earlierApplies = !touches(later, earlier.start.paragraph);
        if (out.earlierApplies)
            out.earlier = {MoveRange(earlier, later)};
        return out;
    }
    // Both written over text: where they meet, the later one would undo the
    // earlier without its writer having seen it; it is refused.
    const auto paragraphs = [](const OrderedEdit& change) {
        return change.kind == Kind::Paragraph ? OrderedEdit{Kind::Modify, change.titlePage,
                                                            {change.start.paragraph, 0},
                                                            {change.start.paragraph, INT64_MAX},
                                                            change.sender}
                                              : change;
    };
    const OrderedEdit a = paragraphs(earlier);
    const OrderedEdit b = paragraphs(later);
    out.laterKept = !(a.start <= b.end && b.start <= a.end);
    return out;
}

// Crosses a later change with a run of earlier ones made in that order. The
// earlier run becomes the run made after the later change; the later change
// is moved over all of them. False when the later change is refused: the
// earlier run is then left as it was. applies turns false when some earlier
// change cannot be made by its own transaction after the later one.
inline bool CrossEditRun(std::vector<OrderedEdit>& earlier, OrderedEdit& later, bool& applies)
{
    std::vector<OrderedEdit> made;
    OrderedEdit moving = later;
    bool run_applies = true;
    for (const OrderedEdit& edit : earlier) {
        CrossedEdits crossed = CrossEdits(edit, moving);
        if (!crossed.laterKept)
            return false;
        run_applies = run_applies && crossed.earlierApplies;
        made.insert(made.end(), crossed.earlier.begin(), crossed.earlier.end());
        moving = crossed.later;
    }
    earlier = std::move(made);
    later = moving;
    applies = applies && run_applies;
    return true;
}
