// Places in a script. A position is a paragraph and a character offset
// (a wxString index into the paragraph's plain text); the end of one
// paragraph and the start of the next are two positions. Positions are
// ordered by the paragraphs' ordinal indices, so they compare correctly
// only while the chain is numbered consecutively.
#pragma once

#include <cstdint>
#include <memory>

class Paragraph;

struct ScriptPosition {
    ScriptPosition() = default;
    ScriptPosition(Paragraph* para, int32_t at) : paragraph(para), offset(at) {}

    // The paragraph exists and belongs to a screenplay.
    bool IsValid() const;
    // Other's paragraph comes earlier, or it is the same paragraph and this
    // offset is at least other's. False for two different paragraphs that
    // hold the same index.
    bool operator>=(const ScriptPosition& other) const;
    bool operator==(const ScriptPosition& other) const
    {
        return paragraph == other.paragraph && offset == other.offset;
    }
    bool operator!=(const ScriptPosition& other) const { return !(*this == other); }

    // This paragraph comes earlier, or it is the same paragraph and this
    // offset is smaller.
    bool IsBefore(const ScriptPosition& other) const;

    // One character on; from a paragraph's end to the start of the next.
    // False at the end of the chain (the offset stays at the length) and for
    // a position that is not valid.
    bool Next();
    // One character back; from a paragraph's start to the end of the
    // previous one. False at the start of the chain (offset 0) and for a
    // position that is not valid.
    bool Previous();

    Paragraph* paragraph = nullptr;  // not owned
    int32_t offset = 0;
};

// A stretch of the script from start up to end, end excluded.
struct ScriptRange {
    ScriptRange() = default;
    ScriptRange(const ScriptPosition& from, const ScriptPosition& to) : start(from), end(to) {}
    // The empty range at one position.
    explicit ScriptRange(const ScriptPosition& at) : start(at), end(at) {}

    // Both ends are valid and the start is not after the end.
    bool IsValid() const;
    // An end is not valid, the end comes before the start, or the end offset
    // is not after the start offset within one paragraph.
    bool IsEmpty() const;
    // A heap copy, for commands that keep ranges.
    std::unique_ptr<ScriptRange> Clone() const { return std::make_unique<ScriptRange>(*this); }

    ScriptPosition start;
    ScriptPosition end;
};
