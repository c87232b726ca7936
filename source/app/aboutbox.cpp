#include "app/aboutbox.h"

#include "foundation/displayscale.h"
#include "foundation/messagebox.h"
#include "foundation/textutil.h"
#include "foundation/version.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/intl.h>
#include <wx/utils.h>

namespace {

const int kAnimationTimerId = wxWindow::NewControlId();
const wxColour kTextColour(235, 235, 235);

wxFont AboutFont(wxFontWeight weight)
{
    return wxFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, weight, false, wxString());
}

// A blank black picture of that size for a missing resource: opaque for
// the background, clear for the logo (a new bitmap's pixels are undefined).
wxBitmap BlankBitmap(int width, int height, unsigned char alpha)
{
    wxImage image(width, height, true);
    image.InitAlpha();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.SetAlpha(x, y, alpha);
    }
    return wxBitmap(image, 32);
}

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(AboutBox, wxDialog)
    EVT_PAINT(AboutBox::OnPaint)
    EVT_TIMER(kAnimationTimerId, AboutBox::OnTimer)
    EVT_ERASE_BACKGROUND(AboutBox::OnEraseBackground)
    EVT_CLOSE(AboutBox::OnClose)
    EVT_KEY_DOWN(AboutBox::OnKeyDown)
    EVT_MOUSE_EVENTS(AboutBox::OnMouse)
wxEND_EVENT_TABLE()
// clang-format on

int AboutBox::ScaleForFactor(double factor)
{
    return factor >= 2.0 ? 2 : 1;
}

wxString AboutBox::ComposeCredits()
{
    wxString credits;
    credits += _("\n\nOrvane, the screenplay word processor. Written by the Orvane developers. "
                 "https://orvane.org");
    credits += _("\n\nAdditional component information:");
    credits += _("\n\nwxWidgets, the cross-platform GUI library, licensed under the wxWindows "
                 "Library Licence. https://www.wxwidgets.org");
    credits += _("\n\nHunspell, the spell checker, licensed under the Mozilla Public License. "
                 "https://hunspell.github.io");
    credits += _("\n\nUnicode character data, licensed under the Unicode License. "
                 "https://www.unicode.org");
    credits += _("\n\nThe desktop's standard icon set, licensed under Creative Commons "
                 "Attribution.");
    credits += _("\n\nThank you to the many screenwriters, playwrights, novelists, developers, "
                 "and others who have helped improve the software.");
    credits += _("\n\nThanks also to the authors of GTK, Pango, cairo, qpdf, cJSON, espeak-ng "
                 "and the other free software Orvane is built on.");
    credits += _("\n\nPlease see the application documentation for additional licensing "
                 "information.");
    return credits;
}

AboutBox::AboutBox(wxWindow* parent) : m_timer(this, kAnimationTimerId)
{
    Create(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxBORDER_NONE,
           _("About Box"));
    m_scale = ScaleForFactor(GetDisplayScaleFactor(this));
    m_appear_ms = 2000;
    m_logo = LoadResourceBitmap("about_logo.png", "graphics");
    if (!m_logo.IsOk())
        m_logo = BlankBitmap(600 * m_scale, 1, wxALPHA_TRANSPARENT);
    m_background = LoadResourceBitmap("about_bg.png", "graphics");
    if (!m_background.IsOk())
        m_background = BlankBitmap(600 * m_scale, 300 * m_scale, wxALPHA_OPAQUE);
    PrepareBackground();

    SetClientSize(m_background.GetScaledWidth(), m_background.GetScaledHeight());
    Centre(wxBOTH);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Update();

    m_opacity = 0.0;
    m_opacity_step = 1.0 / ((m_appear_ms / 1000) * 20);
    m_timer.Start(50);
}

AboutBox::~AboutBox()
{
    m_timer.Stop();
    m_logo = wxNullBitmap;
    m_background = wxNullBitmap;
}

void AboutBox::PrepareBackground()
{
    const int s = m_scale;
    wxMemoryDC dc(m_background);
    dc.SetTextForeground(kTextColour);
    const int width = m_background.GetScaledWidth();
    const int height = m_background.GetScaledHeight();

    dc.SetFont(AboutFont(wxFONTWEIGHT_BOLD));
    const wxString version = wxString::Format(_("Version %s"), GetVersionString());
    wxRect version_rect(wxPoint(width - 140 * s, 175 * s), dc.GetMultiLineTextExtent(version));
    dc.DrawLabel(version, version_rect, wxALIGN_LEFT | wxALIGN_TOP);

    dc.SetFont(AboutFont(wxFONTWEIGHT_NORMAL));
    const wxString footer = _("Copyright the Orvane developers. Free software: see the licence.");
    const wxSize footer_size = dc.GetMultiLineTextExtent(footer);
    const int footer_y = height - footer_size.y - 10 * s;
    dc.DrawText(footer, 10 * s, footer_y);

    m_credits = WrapTextToWidth(dc, ComposeCredits(), 400 * s, -1);
    const wxSize credits_size = dc.GetMultiLineTextExtent(m_credits);
    m_credits_width = credits_size.x;
    m_credits_height = credits_size.y;
    m_start_line = footer_y - 5 * s;
    m_end_line = 175 * s - m_credits_height;
    m_credits_y = m_start_line;
    m_credits_step = s;
    dc.SelectObject(wxNullBitmap);
}

void AboutBox::DrawLayers(wxDC& dc)
{
    dc.DrawBitmap(m_background, 0, 0, false);
    wxImage logo = m_logo.ConvertToImage();
    if (logo.HasAlpha()) {
        unsigned char* alpha = logo.GetAlpha();
        const size_t count = static_cast<size_t>(logo.GetWidth()) * logo.GetHeight();
        for (size_t n = 0; n < count; ++n)
            alpha[n] = static_cast<unsigned char>(alpha[n] * m_opacity);
    }
    dc.DrawBitmap(BitmapAtScaleOf(logo, m_logo), 0, 0, true);
    DrawCredits(dc);
}

void AboutBox::Draw(wxDC& dc)
{
    if (IsMainFrameDoubleBuffered()) {
        DrawLayers(dc);
        wxMilliSleep(5);
        return;
    }
    wxBitmap buffer;
    buffer.CreateWithDIPSize(wxSize(m_background.GetScaledWidth(), m_background.GetScaledHeight()),
                             m_background.GetScaleFactor());
    {
        wxMemoryDC memory(buffer);
        DrawLayers(memory);
    }
    dc.DrawBitmap(buffer, 0, 0, false);
}

void AboutBox::DrawCredits(wxDC& dc)
{
    const int s = m_scale;
    dc.SetFont(AboutFont(wxFONTWEIGHT_NORMAL));
    dc.SetTextForeground(kTextColour);
    {
        wxDCClipper clip(dc, wxRect(45 * s, 170 * s, 400 * s, m_start_line - 175 * s));
        dc.DrawLabel(m_credits,
                     wxRect(45 * s, static_cast<int>(m_credits_y), m_credits_width,
                            m_credits_height),
                     wxALIGN_LEFT | wxALIGN_TOP);
    }
    m_credits_y -= m_credits_step;
    if (m_credits_y < m_end_line)
        m_credits_y = m_start_line;
}

void AboutBox::OnPaint(wxPaintEvent& /*event*/)
{
    wxPaintDC dc(this);
    Draw(dc);
}

void AboutBox::OnTimer(wxTimerEvent& /*event*/)
{
    m_opacity += m_opacity_step;
    if (m_opacity >= 1.0) {
        m_opacity = 1.0;
        m_opacity_step = 0.0;
    }
    wxClientDC dc(this);
    if (dc.IsOk())
        Draw(dc);
}

void AboutBox::OnEraseBackground(wxEraseEvent& event)
{
    if (wxDC* dc = event.GetDC())
        Draw(*dc);
}

void AboutBox::OnClose(wxCloseEvent& /*event*/)
{
    m_timer.Stop();
    Hide();
}

void AboutBox::End()
{
    m_timer.Stop();
    if (IsModal())
        EndModal(1);
}

void AboutBox::OnKeyDown(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_ESCAPE || event.GetKeyCode() == WXK_RETURN)
        End();
}

void AboutBox::OnMouse(wxMouseEvent& event)
{
    if (event.LeftDown() || event.RightDown())
        End();
}
