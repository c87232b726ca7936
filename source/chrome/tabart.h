// Notebook tab art in the theme's colours.
#pragma once

#include <wx/aui/tabart.h>

// Tab art that takes its colours from the interface theme; its colour
// update (UpdateColoursFromSystem) reads the theme colours again.
class VLTabArt : public wxAuiGenericTabArt {
public:
    void UpdateColoursFromSystem() override;
};

// Tab art for the dark scheme.
class VLTabArtDefault : public VLTabArt {
public:
    VLTabArtDefault();
    wxAuiTabArt* Clone() override;
};

// Tab art for the light scheme.
class VLTabArtLight : public VLTabArt {
public:
    VLTabArtLight();
    wxAuiTabArt* Clone() override;
};
