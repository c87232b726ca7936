// PageInfo: one laid-out page of the page table: where its text starts and
// ends and where the next page starts, its cells, its number and printed
// label, the element-number counters and labels it ends with, the state
// that MORE, CONT'D and CONTINUED carry from page to page, and the margin
// icons the view placed on it. PageInfoArray is the paginator's table of
// them; entry i is page i + 1.
#pragma once

#include "model/layoutcell.h"
#include "model/position.h"
#include "model/styletext.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class Paragraph;

// A margin icon the view placed on a page while painting it.
struct ScriptIcon {
    int32_t kind = 0;  // 1 synopsis, 2 note, 0x100 scene versions, 512 alternates
    Paragraph* paragraph = nullptr;  // not owned
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t data = 0;  // the view's own value
};

// The page's icons; copying a list copies every icon.
class ScriptIconArray {
public:
    ScriptIconArray() = default;
    ScriptIconArray(const ScriptIconArray& other) { *this = other; }
    ScriptIconArray& operator=(const ScriptIconArray& other);
    ScriptIconArray(ScriptIconArray&&) noexcept = default;
    ScriptIconArray& operator=(ScriptIconArray&&) noexcept = default;

    size_t GetCount() const { return m_icons.size(); }
    ScriptIcon& Item(size_t index) { return *m_icons[index]; }
    const ScriptIcon& Item(size_t index) const { return *m_icons[index]; }
    // Stores a copy.
    void Add(const ScriptIcon& icon) { m_icons.push_back(std::make_unique<ScriptIcon>(icon)); }
    // Deletes every icon.
    void Clear() { m_icons.clear(); }

private:
    std::vector<std::unique_ptr<ScriptIcon>> m_icons;
};

// The element-number counters and labels a page ends with, one of each per
// style index. Most scripts number no element: their pages hold no record
// at all. A page that had numbers keeps its record for its next layout.
class ElementNumbers {
public:
    ElementNumbers() = default;
    ElementNumbers(const ElementNumbers& other) { *this = other; }
    ElementNumbers& operator=(const ElementNumbers& other);
    ElementNumbers(ElementNumbers&&) noexcept = default;
    ElementNumbers& operator=(ElementNumbers&&) noexcept = default;

    // The style indices the page has entries for.
    size_t size() const { return m_size; }
    // index < size(): 0 and empty until set.
    int32_t Number(size_t index) const;
    const wxString& Label(size_t index) const;
    void SetNumber(size_t index, int32_t number);
    void SetLabel(size_t index, const wxString& label);
    // n entries, every counter 0 and every label empty.
    void Reset(size_t n);
    // n entries, every label empty; the counters stay (new ones 0).
    void ClearLabels(size_t n);

private:
    struct Record {
        std::vector<int32_t> numbers;
        std::vector<wxString> labels;
    };
    size_t m_size = 0;
    std::unique_ptr<Record> m_record;

    Record& Made();
};

struct PageInfo {
    // A new page: null positions, number 0, no cells, everything empty.
    PageInfo() = default;
    // Copies every field; the copy owns its own cells and icons.
    PageInfo(const PageInfo&) = default;
    PageInfo& operator=(const PageInfo&) = default;
    std::unique_ptr<PageInfo> Clone() const { return std::make_unique<PageInfo>(*this); }

    ScriptPosition start;          // null when the layout made no progress
    ScriptPosition end;            // the last position on the page (inclusive)
    uint32_t pagenumber = 0;       // 1-based; 0 in the empty page
    uint32_t revision = 0;         // highest revision level shown on the page
    LayoutArray layout;            // cells in painting order
    bool dirty = false;            // must be laid out again before use
    bool closed = false;           // nothing more fits on the page
    ScriptPosition next;           // where the next page starts; null: text ends
    int32_t content_bottom = 0;    // the largest pen-y-after of the cells
    bool locked_label = false;     // the label came from locked page numbers
    Paragraph* break_paragraph = nullptr;  // overran the bottom, or broke at a locked break
    // What the additional layout carries from page to page: the scene
    // heading in force, the last cue of the scene, the cue repeated at the
    // top of this page, and how many pages the scene has run on.
    Paragraph* scene_heading = nullptr;
    Paragraph* cue_paragraph = nullptr;
    StyleText cue_text;           // empty on nearly every page
    int32_t scene_continuation = 0;
    wxString label;                // the page number as printed
    // Per style index: the element-number counter and label at the page's end.
    ElementNumbers element_numbers;
    ScriptIconArray icons;
    // The range of cells kept in step while extra cells come and go, and
    // the view's repaint record after an in-place relayout.
    int32_t first_cell = 0;
    int32_t last_cell = 0;
    bool repaint_valid = false;
    bool relaid = false;           // laid out again in place after an edit
};

// The page table: owned heap pages. Adding always stores copies.
class PageInfoArray {
public:
    size_t GetCount() const { return m_pages.size(); }
    bool IsEmpty() const { return m_pages.empty(); }
    // index < GetCount().
    PageInfo& Item(size_t index) { return *m_pages[index]; }
    const PageInfo& Item(size_t index) const { return *m_pages[index]; }
    void Add(const PageInfo& page, size_t n = 1);
    // Takes a heap page as it is.
    void Add(std::unique_ptr<PageInfo> page) { m_pages.push_back(std::move(page)); }
    void Insert(const PageInfo& page, size_t index, size_t n = 1);
    // Replaces the entry at index (index < count) by a copy of page.
    void Replace(size_t index, const PageInfo& page);
    // Removes and deletes n entries from index; past the end nothing.
    void RemoveAt(size_t index, size_t n = 1);
    void Clear() { m_pages.clear(); }
    // Empties the table and hands its pages over, in order.
    std::vector<std::unique_ptr<PageInfo>> TakeAll() { return std::exchange(m_pages, {}); }

private:
    std::vector<std::unique_ptr<PageInfo>> m_pages;
};

// The shared page of page 0 and of pages past the end of the text: always
// in its new state.
const PageInfo& GetEmptyPage();
