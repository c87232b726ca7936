#include "chrome/dockart.h"

#include "app/mainwindowservices.h"
#include "foundation/theme.h"

void VLDockArt::UpdateColoursFromSystem()
{
    // The toolkit's SetColour rebuilds every caption button picture on each
    // call; the colours are set together here and the pictures made once,
    // which takes most of the cost out of creating a themed docking manager.
    const wxColour background = GetThemeBackgroundColour();
    const wxColour text = GetThemeTextColour();
    const wxColour active = GetThemeSecondaryBackgroundColour();
    m_backgroundBrush.SetColour(background);
    m_sashBrush.SetColour(background);
    m_borderPen.SetColour(background);
    m_inactiveCaptionColour = background;
    m_inactiveCaptionGradientColour = background;
    m_activeCaptionColour = active;
    m_activeCaptionGradientColour = active;
    m_inactiveCaptionTextColour = text;
    m_activeCaptionTextColour = text;
    InitBitmaps();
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
