// The index cards' grid without a window: which scenes become cards, the
// empty slots that start each navigator folder on a row of its own, where
// each slot lies, which card a point hits, how the keys move through the
// slots, where a dragged card would land, and how cards fill a printed
// sheet. Everything is in view units: logical pixels before the zoom.
#pragma once

#include <wx/gdicmn.h>

#include <cstdint>
#include <vector>

class Paragraph;

// One scene start as the cards need it: its paragraph and what the
// navigator's rows say of its place in the outline.
struct CardScene {
    Paragraph* paragraph = nullptr;
    bool folder = false;  // opens a navigator folder
    bool act = false;     // its effective style is an act break
    int32_t level = 0;    // outline level
    uint32_t index = 0;   // the paragraph's index in its chain
};

// The selection of slots: first..last, both -1 for none.
struct CardSpan {
    int first = -1;
    int last = -1;
};

class IndexCardGrid {
public:
    // Card size and gap from the view's pixels per inch: a 5 by 3 inch
    // card with half an inch between cards, at any zoom.
    void SetResolution(int per_inch_x, int per_inch_y);
    void SetScenes(std::vector<CardScene> scenes);

    // Columns for a client width (view units), then the empty slots of
    // folder grouping (when asked for), the rows and the left offset that
    // centres the grid. Returns whether the number of slots changed.
    bool Layout(int client_width, bool organize, bool regroup);
    // Removes the empty slots and, with organize, inserts them again so
    // that each folder, each return to a shallower level and each act
    // begins a row. Returns whether the number of slots changed.
    bool Group(bool organize);

    int CardWidth() const { return m_card_width; }
    int CardHeight() const { return m_card_height; }
    int Gap() const { return m_gap; }
    int Columns() const { return m_columns; }
    int Rows() const { return m_rows; }
    int LeftOffset() const { return m_left_offset; }
    // Height of one row with its gap.
    int RowPitch() const { return m_card_height + m_gap; }
    int ContentHeight() const { return RowPitch() * m_rows; }

    int SlotCount() const { return static_cast<int>(m_slots.size()); }
    bool IsSlot(int slot) const { return slot >= 0 && slot < SlotCount(); }
    // A slot that holds a card (not an empty slot).
    bool IsCard(int slot) const { return IsSlot(slot) && m_slots[static_cast<size_t>(slot)] >= 0; }
    const CardScene* SceneAt(int slot) const;
    Paragraph* ParagraphAt(int slot) const;
    const std::vector<CardScene>& Scenes() const { return m_scenes; }

    // Top-left corner of a slot in grid coordinates; (-1, -1) outside.
    wxPoint CardPosition(int slot) const;
    // The first card whose rectangle (scrolled by scroll) holds the point.
    int CardAtPoint(const wxPoint& point, int scroll) const;
    // The card nearest the point along its row: a point before a card or in
    // the gap around it takes that card, one in a row's empty tail or right
    // margin the row's last card; -1 when no row is level with it.
    int FindCardNearPoint(const wxPoint& point, int scroll) const;
    // The last card whose scene starts at or before the paragraph index.
    int FindCardForIndex(uint32_t index) const;

    // The scroll offset kept within the grid for a client height (view
    // units); returns the content height.
    int ClampScroll(int& scroll, int client_height) const;
    // The offset that shows the slot's row whole, or offset unchanged.
    int ScrollToShow(int slot, int scroll, int client_height) const;

    // The slot a navigation key leads to from current (Home, End, arrows,
    // Page Up and Down as wx key codes); client_height in view units. May
    // land past the last slot (Down, Page Down): ClampSlot pulls it back.
    int MoveForKey(int key, int current, int client_height) const;
    // Back over empty slots to a card (not below 0).
    int BackToCard(int slot) const;
    int ClampSlot(int slot) const;

    // Where a drop on drop_slot (before or after its card) puts the
    // dragged selection: the target slot (possibly one past the last), or
    // -1 where the scenes would stay where they are.
    int DropTargetSlot(int drop_slot, bool before, CardSpan selection) const;
    // Whether the drop marker of drop_slot is drawn: not where the drop
    // would leave the scenes in place.
    bool DrawsDropMarker(int drop_slot, bool before, CardSpan selection) const;

private:
    std::vector<CardScene> m_scenes;
    std::vector<int> m_slots;  // index into m_scenes, -1 for an empty slot
    int m_card_width = 480;
    int m_card_height = 288;
    int m_gap = 48;
    int m_columns = 1;
    int m_rows = 0;
    int m_left_offset = 0;
};

// How printed cards fill a sheet.
struct CardPrintLayout {
    double scale_x = 1.0;  // device pixels per view unit
    double scale_y = 1.0;
    int columns = 1;
    int rows = 1;
    int per_page = 1;
    int pages = 1;
    int left = 0;  // view units from the sheet's corner to the first card
    int top = 0;
};

// The grid of cards of width w, height h and gap g on a sheet of
// page_w x page_h device pixels at out_ppi, seen from a screen of
// screen_ppi, for slots cards at size factor (1 or 0.5).
CardPrintLayout ComputeCardPrintLayout(int w, int h, int g, int slots, wxSize page, wxSize out_ppi,
                                       wxSize screen_ppi, double factor);
// The slot range [first, end) of a printed page (1-based).
CardSpan CardsOfPage(const CardPrintLayout& layout, int page, int slots);
// Where the k-th card of a page lies, in view units.
wxPoint PrintedCardPosition(const CardPrintLayout& layout, int k, int w, int h, int g);
