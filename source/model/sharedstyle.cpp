#include "model/sharedstyle.h"

#include <algorithm>

namespace {

bool SameStyle(const ScriptStyle& a, const ScriptStyle& b)
{
    return a.owner == b.owner && a.builtin == b.builtin && a.builtin_index == b.builtin_index &&
           a.fixed_pitch == b.fixed_pitch && a.name == b.name &&
           a.requested_font == b.requested_font && a == b;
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
    // Cells come in runs of one format: the newest records are asked first.
    for (auto it = m_styles.rbegin(); it != m_styles.rend(); ++it) {
        if (SameStyle(it->get(), style))
            return *it;
    }
    if (m_styles.size() >= kPruneAt)
        Prune();
    m_styles.push_back(SharedStyle::Make(style));
    return m_styles.back();
}

void SharedStylePool::Prune()
{
    std::erase_if(m_styles, [](const SharedStyle& s) { return s.IsOnlyHolder(); });
}
