#include "navigation/indexcardlayout.h"

#include <wx/defs.h>

#include <algorithm>
#include <utility>

void IndexCardGrid::SetResolution(int per_inch_x, int per_inch_y)
{
    m_card_width = static_cast<int>(per_inch_x * 5.0);
    m_card_height = static_cast<int>(per_inch_y * 3.0);
    m_gap = per_inch_x / 2;
}

void IndexCardGrid::SetScenes(std::vector<CardScene> scenes)
{
    m_scenes = std::move(scenes);
    m_slots.clear();
    m_slots.reserve(m_scenes.size());
    for (size_t n = 0; n < m_scenes.size(); ++n)
        m_slots.push_back(static_cast<int>(n));
    m_rows = 0;
}

bool IndexCardGrid::Layout(int client_width, bool organize, bool regroup)
{
    m_columns = std::max(1, client_width / (m_gap + m_card_width));
    bool changed = false;
    if (regroup)
        changed = Group(organize);
    m_rows = (SlotCount() + m_columns - 1) / m_columns;
    m_left_offset = std::max(0, static_cast<int>((client_width - (m_gap + m_card_width) * m_columns) * 0.5));
    return changed;
}

bool IndexCardGrid::Group(bool organize)
{
    const size_t before = m_slots.size();
    std::vector<int> slots;
    slots.reserve(m_scenes.size() + (organize ? m_scenes.size() : 0));
    int32_t tracked = 0;
    const size_t columns = static_cast<size_t>(m_columns);
    for (size_t n = 0; n < m_scenes.size(); ++n) {
        const CardScene& scene = m_scenes[n];
        if (organize && (scene.folder || scene.level < tracked || scene.act)) {
            tracked = scene.level + (scene.folder ? 1 : 0);
            while (slots.size() % columns != 0)
                slots.push_back(-1);
        }
        slots.push_back(static_cast<int>(n));
    }
    m_slots = std::move(slots);
    m_rows = (SlotCount() + m_columns - 1) / m_columns;
    return m_slots.size() != before;
}

const CardScene* IndexCardGrid::SceneAt(int slot) const
{
    return IsCard(slot) ? &m_scenes[static_cast<size_t>(m_slots[static_cast<size_t>(slot)])] : nullptr;
}

Paragraph* IndexCardGrid::ParagraphAt(int slot) const
{
    const CardScene* scene = SceneAt(slot);
    return scene != nullptr ? scene->paragraph : nullptr;
}

wxPoint IndexCardGrid::CardPosition(int slot) const
{
    if (!IsSlot(slot))
        return wxPoint(-1, -1);
    const int column = slot % m_columns;
    const int row = slot / m_columns;
    return wxPoint(column * (m_card_width + m_gap) + m_left_offset + m_gap / 2,
                   m_gap / 2 + row * (m_card_height + m_gap));
}

int IndexCardGrid::CardAtPoint(const wxPoint& point, int scroll) const
{
    // Cards never overlap: the row and column under the point are the only
    // candidates.
    const int y = point.y + scroll - m_gap / 2;
    const int x = point.x - m_left_offset - m_gap / 2;
    if (y < 0 || x < 0)
        return -1;
    const int row = y / RowPitch();
    const int column = x / (m_card_width + m_gap);
    if (y - row * RowPitch() >= m_card_height || column >= m_columns ||
        x - column * (m_card_width + m_gap) >= m_card_width)
        return -1;
    const int slot = row * m_columns + column;
    return IsCard(slot) ? slot : -1;
}

int IndexCardGrid::FindCardNearPoint(const wxPoint& point, int scroll) const
{
    int found = -1;
    for (int slot = 0; slot < SlotCount(); ++slot) {
        if (!IsCard(slot))
            continue;
        const wxPoint corner = CardPosition(slot);
        const wxRect around(corner.x - m_gap / 2, corner.y - scroll - m_gap / 2, m_card_width + m_gap,
                            m_card_height + m_gap);
        const bool level = point.y >= around.GetTop() && point.y <= around.GetBottom();
        if (around.Contains(point) || (level && point.x < around.GetLeft())) {
            found = slot;
            break;
        }
        if (level && point.x > around.GetRight())
            found = slot;
    }
    while (found > 0 && !IsCard(found))
        --found;
    return found;
}

int IndexCardGrid::FindCardForIndex(uint32_t index) const
{
    for (int slot = SlotCount() - 1; slot >= 0; --slot) {
        const CardScene* scene = SceneAt(slot);
        if (scene != nullptr && scene->index <= index)
            return slot;
    }
    return -1;
}

int IndexCardGrid::ClampScroll(int& scroll, int client_height) const
{
    const int content = ContentHeight();
    if (scroll > content - client_height)
        scroll = content - client_height;
    if (scroll < 0)
        scroll = 0;
    return content;
}

int IndexCardGrid::ScrollToShow(int slot, int scroll, int client_height) const
{
    const int top = slot / m_columns * RowPitch();
    if (top < scroll)
        return top;
    if (top + RowPitch() > client_height + scroll)
        return top + RowPitch() - client_height;
    return scroll;
}

int IndexCardGrid::MoveForKey(int key, int current, int client_height) const
{
    const int count = SlotCount();
    const double rows_shown = static_cast<double>(client_height) / RowPitch();
    switch (key) {
    case WXK_END:
        return count - 1;
    case WXK_HOME:
        return 0;
    case WXK_LEFT:
        return current - 1;
    case WXK_RIGHT: {
        int next = current + 1;
        while (IsSlot(next) && !IsCard(next) && next + 1 < count)
            ++next;
        return next;
    }
    case WXK_UP:
        return current >= m_columns ? current - m_columns : current;
    case WXK_DOWN:
        return current - current % m_columns + m_columns < count ? current + m_columns : current;
    case WXK_PAGEUP:
        return static_cast<int>(current - rows_shown * m_columns);
    case WXK_PAGEDOWN:
        return static_cast<int>((rows_shown + 0.5) * m_columns + current);
    default:
        return current;
    }
}

int IndexCardGrid::BackToCard(int slot) const
{
    while (slot > 0 && slot < SlotCount() && !IsCard(slot))
        --slot;
    return slot;
}

int IndexCardGrid::ClampSlot(int slot) const
{
    return std::max(0, std::min(slot, SlotCount() - 1));
}

int IndexCardGrid::DropTargetSlot(int drop_slot, bool before, CardSpan selection) const
{
    if (!IsCard(drop_slot))
        return -1;
    int target = drop_slot + (before ? 0 : 1);
    while (IsSlot(target) && !IsCard(target) && target + 1 < SlotCount())
        ++target;
    if (selection.first >= 0 && target >= selection.first && target <= selection.last + 1)
        return -1;
    return target;
}

bool IndexCardGrid::DrawsDropMarker(int drop_slot, bool before, CardSpan selection) const
{
    return DropTargetSlot(drop_slot, before, selection) >= 0;
}

// ---- Printing

CardPrintLayout ComputeCardPrintLayout(int w, int h, int g, int slots, wxSize page, wxSize out_ppi,
                                       wxSize screen_ppi, double factor)
{
    CardPrintLayout layout;
    layout.scale_x = static_cast<double>(out_ppi.x) / std::max(1, screen_ppi.x) * factor;
    layout.scale_y = static_cast<double>(out_ppi.y) / std::max(1, screen_ppi.y) * factor;
    const int W = static_cast<int>(page.x / layout.scale_x);
    const int H = static_cast<int>(page.y / layout.scale_y);
    while ((layout.columns + 1) * w + layout.columns * g < W)
        ++layout.columns;
    while ((layout.rows + 1) * h + layout.rows * g < H)
        ++layout.rows;
    layout.per_page = layout.columns * layout.rows;
    layout.pages = (slots + layout.per_page - 1) / layout.per_page;
    double fit = 1.0;
    if (W < w + g)
        fit = static_cast<double>(W) / (w + g);
    if (H < h + g)
        fit = std::min(fit, static_cast<double>(H) / (h + g));
    layout.scale_x *= fit;
    layout.scale_y *= fit;
    layout.left = (W - (layout.columns - 1) * g - layout.columns * w) / 2;
    layout.top = (H - (layout.rows - 1) * g - layout.rows * h) / 2;
    return layout;
}

CardSpan CardsOfPage(const CardPrintLayout& layout, int page, int slots)
{
    if (page < 1 || page > layout.pages)
        return {};
    const int first = (page - 1) * layout.per_page;
    const int end = std::min(page * layout.per_page, slots);
    return {first, end - 1};
}

wxPoint PrintedCardPosition(const CardPrintLayout& layout, int k, int w, int h, int g)
{
    const int column = k % layout.columns;
    const int row = k / layout.columns;
    return wxPoint(layout.left + column * (w + g), layout.top + row * (h + g));
}
