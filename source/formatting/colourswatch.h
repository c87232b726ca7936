// VLColorSwatch: a clickable colour sample. A click, or Space while it has
// the focus, opens the system colour dialog on the swatch's colour; OK
// takes the chosen colour. After every click, confirmed or not, the swatch
// sends a button-clicked event with its own id, which reaches its owner
// like a button's. An invalid colour stands for "mixed" and shows grey.
#pragma once

#include <wx/colour.h>
#include <wx/control.h>

class VLColorSwatch : public wxControl {
public:
    VLColorSwatch(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = 0,
                  const wxString& name = "VLColorSwatch");
    ~VLColorSwatch() override;

    // Stores the colour and shows it; an invalid colour shows "#AAAAAA"
    // while the stored colour stays invalid.
    void SetColor(const wxColour& colour);
    // The stored colour: invalid when mixed or never set.
    const wxColour& GetColor() const { return m_colour; }

    // The grey that a mixed (invalid) colour shows.
    static wxColour MixedColour() { return wxColour(0xAA, 0xAA, 0xAA); }

protected:
    // Sizers keep the size the swatch was made with.
    wxSize DoGetBestSize() const override { return GetSize(); }

private:
    void OnChar(wxKeyEvent& event);
    void OnMouse(wxMouseEvent& event);
    // The colour dialog over the nearest dialog or frame above the swatch.
    void ChooseColour();

    wxColour m_colour;

    wxDECLARE_CLASS(VLColorSwatch);
    wxDECLARE_EVENT_TABLE();
};
