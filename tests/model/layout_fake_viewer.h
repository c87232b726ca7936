// A stand-in for the script view in model, layout and command tests, and the
// helpers those tests share.
#pragma once

#include "foundation/applog.h"
#include "fixtures/screenplay_builder.h"
#include "harness/wx_test_environment.h"
#include "model/layoutgrid.h"
#include "model/measuringcontext.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/viewerservices.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <memory>
#include <string>

// A memory context with a small bitmap of its own.
class OwnBitmapDC : public wxMemoryDC {
public:
    OwnBitmapDC() : m_bitmap(8, 8) { SelectObject(m_bitmap); }
    ~OwnBitmapDC() override { SelectObject(wxNullBitmap); }

private:
    wxBitmap m_bitmap;
};

// A view on the script view's grid: measures the layout grid on a memory
// context and hands out the view's own measuring context (which measures
// the same).
class FakeLayoutViewer : public FakeViewer {
public:
    FakeLayoutViewer()
    {
        grid = MeasureLayoutGrid(m_dc, 2159, 2794);
        document_name = wxString();
    }

    int GetHorizontalPixelsPerInch() const override { return grid.pixels_per_inch_x; }
    int GetVerticalPixelsPerInch() const override { return grid.pixels_per_inch_y; }
    std::unique_ptr<wxDC> CreateMeasuringContext() const override
    {
        return CreateTextMeasuringContext();
    }

    // The context layout measures on.
    wxDC& dc() { return m_dc; }

    LayoutGrid grid;

private:
    OwnBitmapDC m_dc;
};

// Sets a paragraph's text as one run and its element.
inline void SetParagraph(Screenplay& script, Paragraph* p, int element, const wxString& text)
{
    p->style.Change([&](ScriptStyle& changed) { changed.SetBaseStyle(*script.styles[static_cast<size_t>(element)]); });
    p->GetLeaf(0)->text = text;
}

// Appends a paragraph of the element after p and returns it.
inline Paragraph* AddParagraph(Screenplay& script, Paragraph* after, int element,
                               const wxString& text)
{
    Paragraph* p = new Paragraph(&script, after);
    SetParagraph(script, p, element, text);
    return p;
}

// Appends a run in bold to the paragraph.
inline void AppendBoldRun(Paragraph* p, const wxString& text)
{
    ScriptStyle bold(nullptr, 0);
    bold.weight = kWeightBold;
    bold.set_mask |= kStyleWeight;
    p->AppendLeaf(TextLeaf(text, bold));
}

// The application log of a test, in a folder of its own; the earlier log
// comes back afterwards.
class CapturedLog {
public:
    CapturedLog() : m_data_home("XDG_DATA_HOME", MakeTestFolder()), m_before(gApplicationLog)
    {
        m_log = std::make_unique<ApplicationLog>();
        gApplicationLog = m_log.get();
    }
    ~CapturedLog() { gApplicationLog = m_before; }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    std::string Text() const { return ReadFileBytes(m_log->GetPath()); }
    size_t Count(const std::string& line) const
    {
        const std::string text = Text();
        size_t count = 0;
        for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
            ++count;
        return count;
    }
    ApplicationLog& log() { return *m_log; }

private:
    ScopedEnv m_data_home;
    ApplicationLog* m_before;
    std::unique_ptr<ApplicationLog> m_log;
};
