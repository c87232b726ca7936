// The index cards' view options: grouping by navigator folders, card
// colours from synopsis colours, and the page line. It shows the view's
// current values; the caller applies the three check boxes on OK.
#pragma once

#include "foundation/vlwindows.h"

class IndexCards;
class wxCheckBox;

class IndexCardsOptions : public VLDialog {
public:
    enum { ID_SORT = 6000, ID_COLOURS = 6001, ID_PAGE_INFO = 6002 };

    IndexCardsOptions(wxWindow* parent, const IndexCards& view);

    bool GetOrganize() const;
    bool GetUseColours() const;
    bool GetShowPageInfo() const;
    wxCheckBox* SortBox() const { return m_sort; }
    wxCheckBox* ColoursBox() const { return m_colours; }
    wxCheckBox* PageInfoBox() const { return m_page_info; }

private:
    wxCheckBox* m_sort;
    wxCheckBox* m_colours;
    wxCheckBox* m_page_info;
};
