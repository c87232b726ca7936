// SharedStyle: a read-only ScriptStyle held by count, and SharedStylePool,
// which hands out one record per distinct style. A script has thousands of
// paragraphs and runs and a laid-out page a cell for every piece of every
// line, while a script uses a few dozen distinct styles and formats: each
// paragraph, run and cell holds a pointer to its style's record instead of
// a copy of the style.
#pragma once

#include "model/scriptstyle.h"

#include <array>
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

class SharedStyle {
public:
    // A style with no owner and the attributes' defaults.
    SharedStyle() noexcept = default;
    SharedStyle(const SharedStyle& other) noexcept : m_record(other.m_record) { Retain(); }
    SharedStyle(SharedStyle&& other) noexcept : m_record(std::exchange(other.m_record, nullptr)) {}
    ~SharedStyle() { Release(); }
    SharedStyle& operator=(const SharedStyle& other) noexcept
    {
        if (m_record != other.m_record) {
            other.Retain();
            Release();
            m_record = other.m_record;
        }
        return *this;
    }
    SharedStyle& operator=(SharedStyle&& other) noexcept
    {
        if (this != &other) {
            Release();
            m_record = std::exchange(other.m_record, nullptr);
        }
        return *this;
    }

    // A record of its own holding what assigning the style gives (the
    // cached base is dropped), for a style that no pool is at hand for.
    static SharedStyle Make(const ScriptStyle& style);

    const ScriptStyle& get() const { return m_record != nullptr ? m_record->style : Blank(); }
    operator const ScriptStyle&() const { return get(); }
    const ScriptStyle& operator*() const { return get(); }
    const ScriptStyle* operator->() const { return &get(); }
    // The style to change in place: the record becomes this holder's own
    // (a copy when others hold it too), so no other holder sees the change.
    ScriptStyle& Edit();
    // Both hold the same record.
    bool IsSameRecord(const SharedStyle& other) const { return m_record == other.m_record; }

    // Equal attributes, as ScriptStyle compares.
    friend bool operator==(const SharedStyle& a, const SharedStyle& b)
    {
        return a.m_record == b.m_record || a.get() == b.get();
    }
    friend bool operator!=(const SharedStyle& a, const SharedStyle& b) { return !(a == b); }

private:
    friend class SharedStylePool;
    struct Record {
        explicit Record(const ScriptStyle& s) : style(s) { style.DropBaseStyleCache(); }
        // A plain count, as StyleText's: the model is used on one thread.
        int refs = 1;
        ScriptStyle style;
    };

    static const ScriptStyle& Blank();
    bool IsOnlyHolder() const { return m_record != nullptr && m_record->refs == 1; }
    void Retain() const
    {
        if (m_record != nullptr)
            ++m_record->refs;
    }
    void Release() noexcept
    {
        if (m_record != nullptr && --m_record->refs == 0)
            Free(m_record);
        m_record = nullptr;
    }
    [[gnu::noinline]] static void Free(Record* record) noexcept { delete record; }

    Record* m_record = nullptr;
};

// The distinct styles handed out, found by a hash of their attributes so
// that a script of many distinct formats costs no more per lookup than one
// of few. Records outlive the pool while anything holds them; those that
// only the pool holds are dropped when the pool grows past a bound, which
// doubles with the records still held.
class SharedStylePool {
public:
    // A record equal to the style in every attribute and in owner, name,
    // built-in number and index, fixed pitch and requested face: one the
    // pool holds, else a new one that it keeps.
    SharedStyle Share(const ScriptStyle& style);
    // The shared record of the style `from` holds after change(style).
    template <class Change>
    SharedStyle Changed(const ScriptStyle& from, Change change)
    {
        ScriptStyle style = from;
        change(style);
        return Share(style);
    }
    size_t GetCount() const { return m_styles.size(); }

private:
    static constexpr size_t kPruneAt = 64;
    void Prune();

    std::unordered_multimap<size_t, SharedStyle> m_styles;
    size_t m_prune_at = kPruneAt;
    // The records handed out last: runs, cells and paragraphs come in
    // stretches of a few styles, so these are asked before the hash is
    // worked out.
    std::array<SharedStyle, 4> m_recent;
    size_t m_next_recent = 0;

    const SharedStyle& Remember(const SharedStyle& shared);
};

// A paragraph's element style: read-only and shared by every paragraph
// whose style is equal, since a script has thousands of paragraphs and a
// handful of distinct element styles. It reads as a const ScriptStyle;
// assigning a style or Change gives the paragraph the shared record of the
// new style, so that no paragraph keeps a record of its own.
class ParagraphStyle {
public:
    // A style with no owner and the attributes' defaults.
    ParagraphStyle() = default;
    ParagraphStyle(const ScriptStyle& style) { *this = style; }
    ParagraphStyle& operator=(const ScriptStyle& style);

    const ScriptStyle& get() const { return m_shared.get(); }
    operator const ScriptStyle&() const { return m_shared.get(); }
    const ScriptStyle& operator*() const { return m_shared.get(); }
    const ScriptStyle* operator->() const { return &m_shared.get(); }
    // Gives the paragraph the style change(style) makes of its own.
    template <class Edit>
    void Change(Edit edit)
    {
        ScriptStyle style = m_shared.get();
        edit(style);
        *this = style;
    }
    bool IsSameRecord(const ParagraphStyle& other) const { return m_shared.IsSameRecord(other.m_shared); }

    friend bool operator==(const ParagraphStyle& a, const ParagraphStyle& b) { return a.m_shared == b.m_shared; }
    friend bool operator!=(const ParagraphStyle& a, const ParagraphStyle& b) { return !(a == b); }

private:
    SharedStyle m_shared;
};
