// The tab art of every notebook of the program: flat tabs in the theme's
// colours with the program's own close, scroll and list buttons, a tab
// tinted towards dark red while its document is edited together with other
// writers, and a drop-down list of the tabs. A dark (default) and a light
// scheme differ only in their shades.
#pragma once

#include <wx/aui/tabart.h>

class VLTabArt : public wxAuiGenericTabArt {
public:
    VLTabArt();

    void DrawBackground(wxDC& dc, wxWindow* window, const wxRect& rect) override;
    void DrawTab(wxDC& dc, wxWindow* window, const wxAuiNotebookPage& page, const wxRect& in_rect,
                 int close_button_state, wxRect* out_tab_rect, wxRect* out_button_rect, int* x_extent) override;
    wxSize GetTabSize(wxDC& dc, wxWindow* window, const wxString& caption, const wxBitmapBundle& bitmap,
                      bool active, int close_button_state, int* x_extent) override;
    int ShowDropDown(wxWindow* window, const wxAuiNotebookPageArray& pages, int active_index) override;
    int GetIndentSize() override { return 5; }
    void UpdateColoursFromSystem() override { UpdateColours(); }
    virtual void UpdateColours() = 0;

    // The colour a tab is filled with before shading: the theme's, or
    // halfway to dark red for a document shared with other writers.
    wxColour TabColour(const wxAuiNotebookPage& page) const;
    // The tab's own fill: lighter for the active tab.
    wxColour TabFill(const wxAuiNotebookPage& page) const;
    // The caption's colour on a tab fill: the theme's text colour, or
    // black or white where that would not be readable.
    static wxColour LabelColour(const wxColour& fill);
    int GetScheme() const { return m_scheme; }

protected:
    // The border's brightness against the base colour, in percent.
    void SetColours(double border_percentage);

    int m_scheme = -1;
};

class VLTabArtDefault : public VLTabArt {
public:
    VLTabArtDefault();
    wxAuiTabArt* Clone() override;
    void UpdateColours() override;
};

class VLTabArtLight : public VLTabArt {
public:
    VLTabArtLight();
    wxAuiTabArt* Clone() override;
    void UpdateColours() override;
};
