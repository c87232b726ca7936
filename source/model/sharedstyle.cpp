#include "model/sharedstyle.h"

#include <algorithm>
#include <functional>
#include <string_view>

namespace {

bool SameStyle(const ScriptStyle& a, const ScriptStyle& b)
{
    return a.owner == b.owner && a.builtin == b.builtin && a.builtin_index == b.builtin_index &&
           a.fixed_pitch == b.fixed_pitch && a.name == b.name &&
           a.requested_font == b.requested_font && a == b;
}

size_t HashText(const StyleText& text)
{
    const wxString& s = text.str();
    return std::hash<std::wstring_view>{}(std::wstring_view(s.wc_str(), s.length()));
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
    if (m_last.m_record != nullptr && SameStyle(m_last.get(), style))
        return m_last;
    const size_t key = HashStyle(style);
    const auto [first, end] = m_styles.equal_range(key);
    for (auto it = first; it != end; ++it) {
        if (SameStyle(it->second.get(), style)) {
            m_last = it->second;
            return m_last;
        }
    }
    if (m_styles.size() >= m_prune_at) {
        Prune();
        m_prune_at = std::max(kPruneAt, 2 * m_styles.size());
    }
    m_last = m_styles.emplace(key, SharedStyle::Make(style))->second;
    return m_last;
}

void SharedStylePool::Prune()
{
    // The last record handed out counts as held by the pool alone.
    m_last = SharedStyle();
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
