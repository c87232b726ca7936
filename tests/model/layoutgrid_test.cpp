#include "model/layoutgrid.h"

#include "harness/wx_test_environment.h"
#include "layout_fake_viewer.h"
#include "model/layoutcell.h"
#include "model/pageinfo.h"

#include <gtest/gtest.h>

#include <wx/ffile.h>
#include <wx/fontenum.h>
#include <wx/utils.h>

#include <unistd.h>

#include <cstdlib>

namespace {

// The environment variable that makes the probe below write its findings.
const char kProbeVariable[] = "ORVANE_LAYOUT_GRID_PROBE";

// Grid densities and the line texts of a long Action paragraph, one a line.
wxString DescribeGridAndLines()
{
    FakeLayoutViewer viewer;
    Screenplay script(&viewer);
    SetParagraph(script, script.root, kAction,
                 "The rain hammers the windows of the old lighthouse while MARGARET, sixty and "
                 "unbowed, climbs the spiral stairs two at a time, a lantern swinging from her "
                 "fist and a letter she has not opened tucked under her arm.");
    PageInfo page;
    page.pagenumber = 1;
    wxPoint pen;
    ScriptPosition position(script.root, 0);
    script.layout.LayoutParagraph(viewer.dc(), pen, page, position, 0);

    wxString out = wxString::Format("%d %d\n", viewer.grid.pixels_per_inch_x,
                                    viewer.grid.pixels_per_inch_y);
    for (size_t i = 0; i < page.layout.GetCount(); ++i)
        out << GetCellText(page.layout[i]) << "\n";
    return out;
}

}  // namespace

TEST(LayoutGrid, ConversionsFollowTheGrid)
{
    // A 12-point face measuring 8 x 15 pixels gives 80 across and 90 down.
    const GridMetrics grid{80, 90};
    EXPECT_EQ(grid.X(254), 80);
    EXPECT_EQ(grid.Y(254), 90);
    EXPECT_EQ(grid.X(-127), -40);
    EXPECT_EQ(grid.NormalCharWidth(10.0), 8);
    EXPECT_EQ(grid.LineHeight(6.0), 15);
    EXPECT_EQ(grid.X(3175), 1000);  // 1.25 inch = 100 pixels at 80 ppi
}

TEST(LayoutGrid, MeasuresTheDefaultScriptFaceWhenCourierNewIsMissing)
{
    OwnBitmapDC dc;
    const LayoutGrid grid = MeasureLayoutGrid(dc, 2159, 2794);
    const wxFont font = MakeGridMeasuringFont();
    if (!wxFontEnumerator::IsValidFacename("Courier New")) {
        EXPECT_EQ(grid.face, "Nimbus Mono PS");
    }
    wxCoord w = 0;
    wxCoord h = 0;
    dc.GetTextExtent("0", &w, &h, nullptr, nullptr, &font);
    EXPECT_EQ(grid.pixels_per_inch_x, 10 * w);
    EXPECT_EQ(grid.pixels_per_inch_y, 6 * h);
    EXPECT_NEAR(grid.yscale_adjust,
                static_cast<double>(grid.pixels_per_inch_x) / grid.pixels_per_inch_y, 1e-9);
    // A Courier design is a tenth of an inch wide at 100 grid pixels an inch.
    EXPECT_EQ(grid.pixels_per_inch_x, 100);
}

TEST(LayoutGrid, GridProbe)
{
    // Runs as the child of the test below; does nothing otherwise.
    const char* target = std::getenv(kProbeVariable);
    if (target == nullptr)
        return;
    wxFFile file(wxString::FromUTF8(target), "w");
    ASSERT_TRUE(file.IsOpened());
    file.Write(DescribeGridAndLines());
}

TEST(LayoutGrid, GrowsWithTheDesktopTextScaleAndKeepsLineBreaks)
{
    const wxString here = DescribeGridAndLines();
    const wxString probe = MakeTestFolder() + "/grid.txt";

    wxExecuteEnv env;
    wxGetEnvMap(&env.env);
    env.env["GDK_DPI_SCALE"] = "1.5";
    env.env[kProbeVariable] = probe;
    wxString exe;
    {
        char buffer[4096] = {};
        const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
        ASSERT_GT(n, 0);
        exe = wxString::FromUTF8(buffer, static_cast<size_t>(n));
    }
    const char* argv[] = {nullptr, "--gtest_filter=LayoutGrid.GridProbe", nullptr};
    const wxScopedCharBuffer exe_utf8 = exe.utf8_str();
    argv[0] = exe_utf8.data();
    const long status = wxExecute(const_cast<char**>(argv), wxEXEC_SYNC | wxEXEC_NOEVENTS,
                                  nullptr, &env);
    ASSERT_EQ(status, 0);

    wxString there;
    ASSERT_TRUE(wxFFile(probe).ReadAll(&there));
    long here_x = 0;
    long there_x = 0;
    long here_y = 0;
    long there_y = 0;
    here.BeforeFirst(' ').ToLong(&here_x);
    there.BeforeFirst(' ').ToLong(&there_x);
    here.AfterFirst(' ').BeforeFirst('\n').ToLong(&here_y);
    there.AfterFirst(' ').BeforeFirst('\n').ToLong(&there_y);
    EXPECT_GE(there_x, here_x * 13 / 10);
    EXPECT_LE(there_x, here_x * 16 / 10);
    EXPECT_GT(there_y, here_y);
    // The same lines, broken at the same words.
    EXPECT_EQ(here.AfterFirst('\n'), there.AfterFirst('\n'));
}
