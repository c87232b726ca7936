#include "chrome/dockart.h"

#include "app/mainwindowservices.h"
#include "foundation/colours.h"
#include "foundation/theme.h"

#include <wx/settings.h>

namespace {

// The toolkit's lighter companion of a caption colour, stronger for a dark
// one (its own function is not exported).
wxColour LightContrast(const wxColour& colour)
{
    const bool dark = colour.Red() < 128 && colour.Green() < 128 && colour.Blue() < 128;
    return colour.ChangeLightness(dark ? 160 : 120);
}

}  // namespace

void VLDockArt::SetColour(int id, const wxColour& colour)
{
    switch (id) {
    case wxAUI_DOCKART_BACKGROUND_COLOUR:
        m_backgroundBrush.SetColour(colour);
        break;
    case wxAUI_DOCKART_SASH_COLOUR:
        m_sashBrush.SetColour(colour);
        break;
    case wxAUI_DOCKART_ACTIVE_CAPTION_COLOUR:
        m_activeCaptionColour = colour;
        break;
    case wxAUI_DOCKART_ACTIVE_CAPTION_GRADIENT_COLOUR:
        m_activeCaptionGradientColour = colour;
        break;
    case wxAUI_DOCKART_ACTIVE_CAPTION_TEXT_COLOUR:
        m_activeCaptionTextColour = colour;
        break;
    case wxAUI_DOCKART_INACTIVE_CAPTION_COLOUR:
        m_inactiveCaptionColour = colour;
        break;
    case wxAUI_DOCKART_INACTIVE_CAPTION_GRADIENT_COLOUR:
        m_inactiveCaptionGradientColour = colour;
        break;
    case wxAUI_DOCKART_INACTIVE_CAPTION_TEXT_COLOUR:
        m_inactiveCaptionTextColour = colour;
        break;
    case wxAUI_DOCKART_BORDER_COLOUR:
        m_borderPen.SetColour(colour);
        break;
    case wxAUI_DOCKART_GRIPPER_COLOUR:
        m_gripperBrush.SetColour(colour);
        m_gripperPen1.SetColour(AdjustColourLightness(colour, 0.40));
        m_gripperPen2.SetColour(AdjustColourLightness(colour, 0.60));
        break;
    default:
        wxFAIL_MSG("Invalid Metric Ordinal");
        break;
    }
}

void VLDockArt::UpdateColoursFromSystem()
{
    wxColour base = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    if ((255 - base.Red()) + (255 - base.Green()) + (255 - base.Blue()) < 60)
        base = AdjustColourLightness(base, 0.92);
    const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    m_baseColour = base;
    m_activeCaptionColour = highlight;
    m_activeCaptionGradientColour = LightContrast(highlight);
    m_activeCaptionTextColour = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT);
    m_inactiveCaptionColour = AdjustColourLightness(base, 0.85);
    m_inactiveCaptionGradientColour = AdjustColourLightness(base, 0.97);
    m_inactiveCaptionTextColour = wxSystemSettings::GetColour(wxSYS_COLOUR_INACTIVECAPTIONTEXT);
    m_sashBrush = wxBrush(base);
    m_backgroundBrush = wxBrush(base);
    m_gripperBrush = wxBrush(base);
    m_borderPen = wxPen(AdjustColourLightness(base, 0.75), 1);
    m_gripperPen1 = wxPen(AdjustColourLightness(base, 0.40), 1);
    m_gripperPen2 = wxPen(AdjustColourLightness(base, 0.60), 1);
    m_gripperPen3 = *wxWHITE_PEN;
    UpdateColours();
}

void VLDockArt::ApplyThemeColours(double shade)
{
    const wxColour background = GetThemeBackgroundColour();
    const wxColour text = ScaleColourBrightness(GetThemeDockBackgroundColour(), 75);
    SetColour(wxAUI_DOCKART_BACKGROUND_COLOUR, background);
    SetColour(wxAUI_DOCKART_SASH_COLOUR, ScaleColourBrightness(background, shade));
    SetColour(wxAUI_DOCKART_BORDER_COLOUR, background);
    SetColour(wxAUI_DOCKART_INACTIVE_CAPTION_COLOUR, ScaleColourBrightness(background, shade));
    SetColour(wxAUI_DOCKART_INACTIVE_CAPTION_GRADIENT_COLOUR, ScaleColourBrightness(background, shade));
    SetColour(wxAUI_DOCKART_INACTIVE_CAPTION_TEXT_COLOUR, text);
    SetColour(wxAUI_DOCKART_GRIPPER_COLOUR, background);
}

// A new art is in the theme's colours at once: the notebooks' inner
// managers are given theirs with no colour update after.
VLDockArtDefault::VLDockArtDefault()
{
    UpdateColours();
}

wxAuiDockArt* VLDockArtDefault::Clone()
{
    return new VLDockArtDefault(*this);
}

void VLDockArtDefault::UpdateColours()
{
    ApplyThemeColours(110);
}

VLDockArtLight::VLDockArtLight()
{
    UpdateColours();
}

wxAuiDockArt* VLDockArtLight::Clone()
{
    return new VLDockArtLight(*this);
}

void VLDockArtLight::UpdateColours()
{
    ApplyThemeColours(90);
}

bool PanesInSameDock(const wxAuiPaneInfo& first, const wxAuiPaneInfo& second)
{
    return first.IsOk() && second.IsOk() && first.dock_direction == second.dock_direction &&
           first.dock_layer == second.dock_layer && first.dock_row == second.dock_row;
}

bool VLAuiManager::PanesInSameDock(const wxString& first, const wxString& second)
{
    return ::PanesInSameDock(GetPane(first), GetPane(second));
}

void VLAuiManager::Update()
{
    if (MainWindowServices* main = GetMainWindow())
        main->ClearRulerCache();
    wxAuiManager::Update();
    m_laid_out = LayoutSignature();
}

bool VLAuiManager::IsLayoutCurrent() const
{
    return !m_laid_out.empty() && m_laid_out == LayoutSignature();
}

wxString VLAuiManager::LayoutSignature() const
{
    const wxWindow* frame = GetManagedWindow();
    if (frame == nullptr)
        return wxString();
    const wxSize size = frame->GetClientSize();
    // SavePerspective is not const, though it changes nothing.
    return wxString::Format("%dx%d|", size.x, size.y) + const_cast<VLAuiManager*>(this)->SavePerspective();
}

bool VLAuiManager::ProcessDockResult(wxAuiPaneInfo& target, const wxAuiPaneInfo& new_pos)
{
    const bool allowed = wxAuiManager::ProcessDockResult(target, new_pos);
    if (allowed && dockResultHook)
        dockResultHook(target);
    return allowed;
}
