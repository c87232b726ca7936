#include "chrome/tabart.h"

#include "foundation/theme.h"

void VLTabArt::UpdateColoursFromSystem()
{
    SetColour(GetThemeBackgroundColour());
    SetActiveColour(GetThemeControlBackgroundColour());
}

VLTabArtDefault::VLTabArtDefault()
{
    UpdateColoursFromSystem();
}

wxAuiTabArt* VLTabArtDefault::Clone()
{
    return new VLTabArtDefault(*this);
}

VLTabArtLight::VLTabArtLight()
{
    UpdateColoursFromSystem();
}

wxAuiTabArt* VLTabArtLight::Clone()
{
    return new VLTabArtLight(*this);
}
