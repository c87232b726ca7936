// What the layout and command benchmarks share: a view on the script view's
// grid, measured once as the view measures it, and the generated 120-page
// script with scene numbers, MORE and CONT'D and CONTINUED on.
#pragma once

#include "fixtures/numbered_script.h"
#include "fixtures/screenplay_builder.h"
#include "model/layoutgrid.h"
#include "model/paginator.h"

#include <wx/dc.h>

#include <memory>
#include <vector>

class GridViewer : public FakeViewer {
public:
    GridViewer()
    {
        std::unique_ptr<wxDC> dc = CreateLayoutContext(nullptr);
        m_grid = MeasureLayoutGrid(*dc, 2159, 2794);
    }
    int GetHorizontalPixelsPerInch() const override { return m_grid.pixels_per_inch_x; }
    int GetVerticalPixelsPerInch() const override { return m_grid.pixels_per_inch_y; }
    std::unique_ptr<wxDC> CreateMeasuringContext() const override
    {
        return CreateLayoutContext(nullptr);
    }

private:
    LayoutGrid m_grid;
};

inline const std::vector<FixtureParagraph>& NumberedScript120()
{
    static const std::vector<FixtureParagraph> script = GeneratedParagraphs(120);
    return script;
}

inline std::unique_ptr<Screenplay> MakeNumberedScript120(GridViewer& viewer)
{
    auto script = std::make_unique<Screenplay>(&viewer);
    FillScreenplay(*script, NumberedScript120());
    NumberScenesAndContinue(*script);
    return script;
}
