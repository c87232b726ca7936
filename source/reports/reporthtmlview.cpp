#include "reports/reporthtmlview.h"

#include <wx/dcgraph.h>
#include <wx/html/winpars.h>

#include <map>
#include <memory>
#include <utility>

namespace {

struct TextExtent {
    wxCoord width = 0;
    wxCoord height = 0;
    wxCoord descent = 0;
    wxCoord leading = 0;
};

// Draws nothing of its own: it works on the graphics context of the device
// context the page is read with, which stays that context's owner, and
// answers a text's extent from its record when the same text in the same
// font was measured before. The parser changes the font at every bold or
// underlined stretch; the context is given a font only when a text in it
// has to be measured.
class MeasuringDCImpl : public wxGCDCImpl {
public:
    MeasuringDCImpl(wxDC* owner, wxGraphicsContext* context) : wxGCDCImpl(owner, context) {}
    ~MeasuringDCImpl() override { m_graphicContext = nullptr; }

    void SetFont(const wxFont& font) override
    {
        m_font = font;
        m_font_pending = true;
    }

    void DoGetTextExtent(const wxString& text, wxCoord* width, wxCoord* height, wxCoord* descent, wxCoord* leading,
                         const wxFont* font) const override
    {
        // The parser's fonts live as long as the page is being read, and so
        // does this record: a font's data is its identity here.
        const wxFont& used = font != nullptr && font->IsOk() ? *font : m_font;
        auto key = std::make_pair(static_cast<const void*>(used.GetRefData()), text);
        auto found = m_extents.find(key);
        if (found == m_extents.end()) {
            ApplyPendingFont();
            TextExtent extent;
            wxGCDCImpl::DoGetTextExtent(text, &extent.width, &extent.height, &extent.descent, &extent.leading, font);
            found = m_extents.emplace(std::move(key), extent).first;
        }
        const TextExtent& extent = found->second;
        if (width != nullptr)
            *width = extent.width;
        if (height != nullptr)
            *height = extent.height;
        if (descent != nullptr)
            *descent = extent.descent;
        if (leading != nullptr)
            *leading = extent.leading;
    }

    wxCoord GetCharHeight() const override
    {
        ApplyPendingFont();
        return wxGCDCImpl::GetCharHeight();
    }

    wxCoord GetCharWidth() const override
    {
        ApplyPendingFont();
        return wxGCDCImpl::GetCharWidth();
    }

private:
    void ApplyPendingFont() const
    {
        if (!m_font_pending)
            return;
        m_font_pending = false;
        auto* self = const_cast<MeasuringDCImpl*>(this);
        const wxFont font = m_font;
        self->m_font = wxNullFont;
        self->wxGCDCImpl::SetFont(font);
    }

    mutable std::map<std::pair<const void*, wxString>, TextExtent> m_extents;
    mutable bool m_font_pending = false;
};

class MeasuringDC : public wxDC {
public:
    explicit MeasuringDC(wxGraphicsContext* context) : wxDC(new MeasuringDCImpl(this, context)) {}
};

// Reads a page through a measuring context in front of the window's own.
// The window hands its parser a device context for each page; when that one
// draws through a graphics context (as every window does with GTK 3), the
// page is read through the measuring context instead, which is let go when
// the page has been read.
class ReportHtmlParser : public wxHtmlWinParser {
public:
    explicit ReportHtmlParser(wxHtmlWindowInterface* window) : wxHtmlWinParser(window) {}

    void InitParser(const wxString& source) override
    {
        wxDC* dc = GetDC();
        if (dc != nullptr && dc->GetGraphicsContext() != nullptr) {
            m_measuring = std::make_unique<MeasuringDC>(dc->GetGraphicsContext());
            m_measuring->SetMapMode(dc->GetMapMode());
            m_measuring->SetFont(dc->GetFont());
            // The window reads its pages with fonts at their own scale.
            SetDC(m_measuring.get(), GetPixelScale(), 1.0);
        }
        wxHtmlWinParser::InitParser(source);
    }

    void DoneParser() override
    {
        wxHtmlWinParser::DoneParser();
        if (m_measuring != nullptr) {
            SetDC(nullptr, GetPixelScale(), 1.0);
            m_measuring.reset();
        }
    }

private:
    std::unique_ptr<MeasuringDC> m_measuring;
};

}  // namespace

ReportHtmlView::ReportHtmlView(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                               const wxString& name)
    : VLHtmlWindow(parent, id, pos, size, style, name)
{
    auto* parser = new ReportHtmlParser(this);
    parser->SetFS(m_FS);
    delete m_Parser;
    m_Parser = parser;
}
