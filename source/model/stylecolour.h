// StyleColour: a colour attribute of a style or paragraph, held as plain
// bytes. Styles are copied into every paragraph, run and laid-out cell, and
// a wxColour there costs a shared-data count on every copy and a library
// call on every destruction; these bytes cost nothing to copy or free.
//
// It reads as a wxColour: it converts to one implicitly, takes one on
// assignment, and answers the colour questions callers ask of styles.
// Equality is wxColour's: both invalid, or equal red, green, blue and alpha.
#pragma once

#include <wx/colour.h>
#include <wx/gdicmn.h>

#include <cstdint>

class StyleColour {
public:
    // Invalid, like a default wxColour.
    constexpr StyleColour() noexcept = default;
    StyleColour(const wxColour& colour) noexcept
    {
        if (colour.IsOk()) {
            m_red = colour.Red();
            m_green = colour.Green();
            m_blue = colour.Blue();
            m_alpha = colour.Alpha();
            m_ok = true;
        }
    }
    constexpr StyleColour(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = wxALPHA_OPAQUE) noexcept
        : m_red(red), m_green(green), m_blue(blue), m_alpha(alpha), m_ok(true)
    {
    }

    // A wxColour of these bytes; black and white share the toolkit's stock
    // colours, so the common cases allocate nothing.
    wxColour ToColour() const;
    operator wxColour() const { return ToColour(); }

    bool IsOk() const { return m_ok; }
    uint8_t Red() const { return m_red; }
    uint8_t Green() const { return m_green; }
    uint8_t Blue() const { return m_blue; }
    uint8_t Alpha() const { return m_alpha; }
    wxString GetAsString(long flags = wxC2S_NAME | wxC2S_CSS_SYNTAX) const { return ToColour().GetAsString(flags); }

    friend bool operator==(const StyleColour& a, const StyleColour& b)
    {
        if (a.m_ok != b.m_ok)
            return false;
        return !a.m_ok || (a.m_red == b.m_red && a.m_green == b.m_green && a.m_blue == b.m_blue &&
                           a.m_alpha == b.m_alpha);
    }
    friend bool operator!=(const StyleColour& a, const StyleColour& b) { return !(a == b); }
    friend bool operator==(const StyleColour& a, const wxColour& b) { return a == StyleColour(b); }
    friend bool operator==(const wxColour& a, const StyleColour& b) { return StyleColour(a) == b; }
    friend bool operator!=(const StyleColour& a, const wxColour& b) { return !(a == b); }
    friend bool operator!=(const wxColour& a, const StyleColour& b) { return !(a == b); }

private:
    uint8_t m_red = 0;
    uint8_t m_green = 0;
    uint8_t m_blue = 0;
    uint8_t m_alpha = wxALPHA_OPAQUE;
    bool m_ok = false;
};

inline wxColour StyleColour::ToColour() const
{
    if (!m_ok)
        return wxColour();
    if (m_alpha == wxALPHA_OPAQUE) {
        if (m_red == 0 && m_green == 0 && m_blue == 0)
            return *wxBLACK;
        if (m_red == 255 && m_green == 255 && m_blue == 255)
            return *wxWHITE;
    }
    return wxColour(m_red, m_green, m_blue, m_alpha);
}
