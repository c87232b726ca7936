#include "chrome/dockart.h"

#include "foundation/mainwindow.h"
#include "foundation/theme.h"

void VLDockArt::UpdateColoursFromSystem()
{
    const wxColour background = GetThemeBackgroundColour();
    const wxColour text = GetThemeTextColour();
    for (int id : {wxAUI_DOCKART_BACKGROUND_COLOUR, wxAUI_DOCKART_SASH_COLOUR,
                   wxAUI_DOCKART_BORDER_COLOUR, wxAUI_DOCKART_INACTIVE_CAPTION_COLOUR,
                   wxAUI_DOCKART_INACTIVE_CAPTION_GRADIENT_COLOUR}) {
        SetColour(id, background);
    }
    const wxColour active = GetThemeSecondaryBackgroundColour();
    SetColour(wxAUI_DOCKART_ACTIVE_CAPTION_COLOUR, active);
    SetColour(wxAUI_DOCKART_ACTIVE_CAPTION_GRADIENT_COLOUR, active);
    SetColour(wxAUI_DOCKART_INACTIVE_CAPTION_TEXT_COLOUR, text);
    SetColour(wxAUI_DOCKART_ACTIVE_CAPTION_TEXT_COLOUR, text);
}

VLDockArtDefault::VLDockArtDefault()
{
    UpdateColoursFromSystem();
}

wxAuiDockArt* VLDockArtDefault::Clone()
{
    return new VLDockArtDefault(*this);
}

VLDockArtLight::VLDockArtLight()
{
    UpdateColoursFromSystem();
}

wxAuiDockArt* VLDockArtLight::Clone()
{
    return new VLDockArtLight(*this);
}

void VLAuiManager::Update()
{
    if (MainWindowServices* main = GetMainWindow())
        main->ClearRulerCache();
    wxAuiManager::Update();
}
