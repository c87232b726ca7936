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

// The allocator of a run list's pointer array. Nearly every paragraph has
// one or two runs: arrays of up to two pointers come from a pool, larger
// ones from the heap.
void* AllocateRunList(size_t bytes);
void FreeRunList(void* place, size_t bytes) noexcept;
template <class T>
struct RunListAllocator {
    using value_type = T;
    RunListAllocator() = default;
    template <class U>
    RunListAllocator(const RunListAllocator<U>&) noexcept
    {
    }
    T* allocate(size_t n) { return static_cast<T*>(AllocateRunList(n * sizeof(T))); }
    void deallocate(T* p, size_t n) noexcept { FreeRunList(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const RunListAllocator<U>&) const noexcept
    {
        return true;
    }
};

// The runs of a paragraph, or a copy of some. Each run is a heap record
// owned by the list, so a TextLeaf pointer stays valid while the run stays
// in the list. Copying the list copies every run.
class TextLeaves {
public:
    TextLeaves() = default;
    TextLeaves(const TextLeaves& other);
    TextLeaves& operator=(const TextLeaves& other);
    TextLeaves(TextLeaves&&) noexcept = default;
    TextLeaves& operator=(TextLeaves&&) noexcept = default;

    size_t GetCount() const { return m_leaves.size(); }
    bool IsEmpty() const { return m_leaves.empty(); }
    TextLeaf& operator[](size_t index) { return *m_leaves[index]; }
    const TextLeaf& operator[](size_t index) const { return *m_leaves[index]; }
    TextLeaf* Item(size_t index) { return m_leaves[index].get(); }
    const TextLeaf* Item(size_t index) const { return m_leaves[index].get(); }
    TextLeaf& Last() { return *m_leaves.back(); }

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
    void Clear() { m_leaves.clear(); }

    // A heap copy of the whole list, for commands that keep runs for undo.
    std::unique_ptr<TextLeaves> Clone() const { return std::make_unique<TextLeaves>(*this); }

private:
    using Slot = std::unique_ptr<TextLeaf>;
    std::vector<Slot, RunListAllocator<Slot>> m_leaves;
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
