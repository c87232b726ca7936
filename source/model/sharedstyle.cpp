#include "model/sharedstyle.h"

#include <algorithm>
#include <functional>

namespace {

bool SameStyle(const ScriptStyle& a, const ScriptStyle& b)
{
    // What tells styles apart most often is asked first.
    return a.owner == b.owner && a.set_mask == b.set_mask && a.basestyle == b.basestyle &&
           a.builtin == b.builtin && a.builtin_index == b.builtin_index && a.fixed_pitch == b.fixed_pitch &&
           a.name == b.name && a.requested_font == b.requested_font && a == b;
}

// Texts of styles are short names and faces: their length and end
// characters tell them apart well enough, at no cost.
size_t HashText(const StyleText& text)
{
    const wxString& s = text.str();
    if (s.empty())
        return 0;
    const wchar_t* chars = s.wc_str();
    return s.length() ^ (static_cast<size_t>(chars[0]) << 16) ^ (static_cast<size_t>(chars[s.length() - 1]) << 40);
}

// Equal styles hash alike: only what SameStyle compares goes in, and texts
// by their characters, as they compare.
size_t HashStyle(const ScriptStyle& style)
{
    size_t hash = std::hash<const void*>{}(style.owner);
    const auto mix = [&hash](size_t value) { hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2); };
    mix(style.builtin);
    mix(static_cast<size_t>(style.builtin_index));
    mix(style.set_mask);
    mix(static_cast<size_t>(style.size));
    mix(static_cast<size_t>(style.weight));
    mix(static_cast<size_t>(style.slant));
    mix(static_cast<size_t>(style.underline));
    mix(static_cast<size_t>(style.leftindent));
    mix(static_cast<size_t>(style.rightindent));
    mix(static_cast<size_t>(style.align));
    mix(style.effects);
    mix(style.effects_set);
    mix(style.revision);
    mix(HashText(style.name));
    mix(HashText(style.basestyle));
    mix(HashText(style.font));
    return hash;
}

}  // namespace

SharedStyle SharedStyle::Make(const ScriptStyle& style)
{
    SharedStyle made;
    made.m_record = new Record(style);
    return made;
}

ScriptStyle& SharedStyle::Edit()
{
    if (m_record == nullptr || m_record->refs > 1)
        *this = Make(get());
    return m_record->style;
}

const ScriptStyle& SharedStyle::Blank()
{
    // Made afresh as a new style is, so that it takes the default face in
    // force now.
    static ScriptStyle blank(nullptr, 0);
    blank.SetDefaults();
    return blank;
}

SharedStyle SharedStylePool::Share(const ScriptStyle& style)
{
    for (const SharedStyle& recent : m_recent) {
        if (recent.m_record != nullptr && SameStyle(recent.get(), style))
            return recent;
    }
    const size_t key = HashStyle(style);
    const auto [first, end] = m_styles.equal_range(key);
    for (auto it = first; it != end; ++it) {
        if (SameStyle(it->second.get(), style))
            return Remember(it->second);
    }
    if (m_styles.size() >= m_prune_at) {
        Prune();
        m_prune_at = std::max(kPruneAt, 2 * m_styles.size());
    }
    return Remember(m_styles.emplace(key, SharedStyle::Make(style))->second);
}

const SharedStyle& SharedStylePool::Remember(const SharedStyle& shared)
{
    m_next_recent = (m_next_recent + 1) % m_recent.size();
    m_recent[m_next_recent] = shared;
    return m_recent[m_next_recent];
}

void SharedStylePool::Prune()
{
    // The records handed out last count as held by the pool alone.
    m_recent.fill(SharedStyle());
    std::erase_if(m_styles, [](const auto& entry) { return entry.second.IsOnlyHolder(); });
}

ParagraphStyle& ParagraphStyle::operator=(const ScriptStyle& style)
{
    // Program-wide, as the run formats: paragraphs move between the chains
    // of commands, clipboards and screenplays, and the records name their
    // owner, so styles of different screenplays never mix.
    static SharedStylePool styles;
    m_shared = styles.Share(style);
    return *this;
}
