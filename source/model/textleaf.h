// TextLeaf: a run of a paragraph's text in one character format, and
// TextLeaves, the owned list of runs. An image is a run whose text is one
// space and whose format has the image bit; it names an image of the
// document and takes one character position.
#pragma once

#include "model/runtext.h"
#include "model/scriptstyle.h"
#include "model/sharedstyle.h"
#include "model/styletext.h"

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// The shared record of a run format equal to style (in every attribute
// and in owner, name and face): a script has thousands of runs and a few
// dozen distinct formats, so runs hold their format by count.
SharedStyle ShareRunFormat(const ScriptStyle& style);

class TextLeaf {
public:
    // Empty text, a format that sets nothing, no image.
    TextLeaf() = default;
    TextLeaf(const wxString& run_text, const ScriptStyle& run_format)
        : text(run_text), format(ShareRunFormat(run_format))
    {
    }
    TextLeaf(const wxString& run_text, SharedStyle run_format) : text(run_text), format(std::move(run_format)) {}
    TextLeaf(RunText run_text, SharedStyle run_format) : text(std::move(run_text)), format(std::move(run_format)) {}
    TextLeaf(const TextLeaf&) = default;
    TextLeaf& operator=(const TextLeaf&) = default;

    // Runs are kept in a pool (foundation/objectpool.h): a script has
    // thousands, made and freed together.
    static void* operator new(size_t size);
    static void operator delete(void* place, size_t size) noexcept;

    bool IsImage() const { return format->IsSet(kStyleImage) && text.length() == 1 && text[0] == ' '; }
    // The image name of an image run, else empty.
    wxString GetImageName() const { return IsImage() ? image_name.str() : wxString(); }
    // Characters of the run (an image run counts 1).
    int32_t GetLength() const { return static_cast<int32_t>(text.length()); }

    // Replaces the format by the shared record of one equal to style.
    void SetFormat(const ScriptStyle& style) { format = ShareRunFormat(style); }
    // Gives the run the format that change(style) makes of its own.
    template <class Change>
    void ChangeFormat(Change change)
    {
        ScriptStyle style = format;
        change(style);
        SetFormat(style);
    }

    // The run's format to change in place, held by this run alone until
    // the next SetFormat: for code that sets up a few runs by hand.
    ScriptStyle& EditFormat() { return format.Edit(); }

    RunText text;
    // Read-only and shared: SetFormat and ChangeFormat change it.
    SharedStyle format;
    StyleText image_name;  // empty in every run but an image's
    int32_t scale = 0;  // image runs: display scale in thousandths
};

// The runs of a paragraph, or a copy of some. Each run is a heap record
// owned by the list, so a TextLeaf pointer stays valid while the run stays
// in the list. Copying the list copies every run.
//
// Nearly every paragraph has one run, and a script has thousands of
// paragraphs: the list is one word, which holds the single run itself and
// points to an array only while there are two runs or more.
class TextLeaves {
public:
    TextLeaves() = default;
    TextLeaves(const TextLeaves& other);
    TextLeaves& operator=(const TextLeaves& other);
    TextLeaves(TextLeaves&& other) noexcept : m_word(std::exchange(other.m_word, 0)) {}
    TextLeaves& operator=(TextLeaves&& other) noexcept;
    ~TextLeaves() { Clear(); }

    size_t GetCount() const { return IsArray() ? GetArray()->count : m_word != 0 ? 1 : 0; }
    bool IsEmpty() const { return m_word == 0; }
    TextLeaf& operator[](size_t index) { return *Item(index); }
    const TextLeaf& operator[](size_t index) const { return *Item(index); }
    // index < GetCount().
    TextLeaf* Item(size_t index) { return IsArray() ? GetArray()->Runs()[index] : Single(); }
    const TextLeaf* Item(size_t index) const { return IsArray() ? GetArray()->Runs()[index] : Single(); }
    TextLeaf& Last() { return *Item(GetCount() - 1); }

    // Adds a heap copy of the run; returns the stored run.
    TextLeaf* Add(const TextLeaf& leaf);
    TextLeaf* Add(std::unique_ptr<TextLeaf> leaf);
    // Inserts before the run at index (at the end for index == count).
    TextLeaf* Insert(const TextLeaf& leaf, size_t index);
    TextLeaf* Insert(std::unique_ptr<TextLeaf> leaf, size_t index);
    // Deletes the run at index.
    void RemoveAt(size_t index);
    // Takes the run at index out of the list without deleting it.
    std::unique_ptr<TextLeaf> Detach(size_t index);
    // Deletes every run.
    void Clear() noexcept;

    // A heap copy of the whole list, for commands that keep runs for undo.
    std::unique_ptr<TextLeaves> Clone() const { return std::make_unique<TextLeaves>(*this); }

private:
    // Two runs or more: their pointers, with room for capacity of them.
    // The pointers follow the header in the same allocation.
    struct RunArray {
        uint32_t count;
        uint32_t capacity;
        TextLeaf** Runs() { return reinterpret_cast<TextLeaf**>(this + 1); }
    };
    // Set in m_word when it points to a RunArray: runs and arrays are
    // aligned to eight bytes, so the low bit of their address is free.
    static constexpr uintptr_t kArrayBit = 1;

    bool IsArray() const { return (m_word & kArrayBit) != 0; }
    RunArray* GetArray() const { return reinterpret_cast<RunArray*>(m_word & ~kArrayBit); }
    TextLeaf* Single() const { return reinterpret_cast<TextLeaf*>(m_word); }
    // An array of the runs with room for one more; the list keeps its runs.
    RunArray* Grow();
    static RunArray* MakeArray(uint32_t capacity);
    static void FreeArray(RunArray* array) noexcept;

    // 0: no runs; a TextLeaf*: that one run; a RunArray* with kArrayBit.
    uintptr_t m_word = 0;
};

// Sum of the run lengths.
int32_t GetLeavesLength(const TextLeaves& leaves);
// Deletes every run and empties the list.
void DeleteTextLeaves(TextLeaves& leaves);

// Where an offset falls among runs: the run that holds it and the offset at
// which that run starts. An offset on a boundary belongs to the run that
// begins there, or to the first of the empty runs just before it; an
// offset at or past the end belongs to the last run.
struct LeafIndex {
    size_t index = 0;
    int32_t start = 0;
};
LeafIndex FindLeafIndex(const TextLeaves& leaves, int32_t offset);

// Copies of the text from `from` up to `to` as runs (to -1: the end).
TextLeaves CopyLeavesInRange(const TextLeaves& leaves, int32_t from, int32_t to);
// Removes the text from `from` up to `to` (to -1: the end) and returns it as
// runs. Runs it empties stay in the list; callers normalise afterwards.
TextLeaves CutLeavesInRange(TextLeaves& leaves, int32_t from, int32_t to);
