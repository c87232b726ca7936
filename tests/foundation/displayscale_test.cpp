#include "foundation/displayscale.h"

#include "foundation/folders.h"
#include "foundation/globalhook.h"
#include "harness/fake_main_window.h"
#include "harness/wx_test_environment.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/ffile.h>
#include <wx/frame.h>
#include <wx/log.h>

namespace {

// A main window that reports the content scale of a doubled or tripled
// display.
class ScaledMainWindow : public FakeDialogHost {
public:
    explicit ScaledMainWindow(double scale) { content_scale = scale; }
};

// Counts the toolkit's log messages while it is active.
class CountingLog : public wxLog {
public:
    CountingLog() : m_previous(wxLog::SetActiveTarget(this)) {}
    ~CountingLog() override { wxLog::SetActiveTarget(m_previous); }
    int count = 0;

protected:
    void DoLogRecord(wxLogLevel, const wxString&, const wxLogRecordInfo&) override { ++count; }

private:
    wxLog* m_previous;
};

void WriteBytes(const wxString& path, const std::string& bytes)
{
    wxFFile file(path, "wb");
    ASSERT_TRUE(file.IsOpened()) << path;
    file.Write(bytes.data(), bytes.size());
}

void SavePicture(const wxString& path, int size, wxBitmapType type = wxBITMAP_TYPE_PNG)
{
    wxInitAllImageHandlers();
    wxImage image(size, size);
    image.SetRGB(wxRect(0, 0, size, size), 10, 20, 30);
    ASSERT_TRUE(image.SaveFile(path, type)) << path;
}

class ResourceTest : public ::testing::Test {
protected:
    ResourceTest() : m_data(MakeTestFolder())
    {
        SetProgramDataFolder(m_data);
        MakePrivateFolder(m_data + "/icons");
    }
    ~ResourceTest() override { SetProgramDataFolder(wxString()); }

    wxString Icons(const wxString& name) const { return m_data + "/icons/" + name; }

    wxString m_data;
};

TEST(DisplayScaleTest, ScaleFromPixelsPerInchIsLimitedToOneToThree)
{
    const std::pair<double, double> factors[] = {
        {96, 1.0}, {120, 1.25}, {144, 1.5}, {192, 2.0}, {288, 3.0}, {400, 3.0}, {72, 1.0},
    };
    for (const auto& [ppi, factor] : factors)
        EXPECT_DOUBLE_EQ(DisplayScaleForPixelsPerInch(ppi), factor) << ppi;

    const std::pair<double, int> steps[] = {
        {1.0, 1}, {1.5, 1}, {1.99, 1}, {2.0, 2}, {2.5, 2}, {3.0, 3}, {4.0, 3},
    };
    for (const auto& [factor, step] : steps)
        EXPECT_EQ(BitmapScaleForFactor(factor), step) << factor;
}

TEST(DisplayScaleTest, SizesAreNotScaledAndNeedNoMainWindow)
{
    ASSERT_EQ(GetDialogHost(), nullptr);
    EXPECT_DOUBLE_EQ(GetDisplayScaleFactor(), 1.0);
    EXPECT_EQ(GetBitmapScale(), 1);

    auto* frame = new wxFrame(nullptr, wxID_ANY, "scale");
    EXPECT_DOUBLE_EQ(GetDisplayScaleFactor(frame), 1.0);
    frame->Destroy();

    for (const auto& [content_scale, step] : {std::pair{1.0, 1}, {1.5, 1}, {2.0, 2}, {3.0, 3}}) {
        ScaledMainWindow main_window(content_scale);
        EXPECT_EQ(GetBitmapScale(), step) << content_scale;
        EXPECT_DOUBLE_EQ(GetDisplayScaleFactor(), 1.0);
    }
}

TEST_F(ResourceTest, ScaledVariantIsChosenByTheBitmapScale)
{
    const wxString plain = Icons("new.png");
    const wxString doubled = Icons("new@2x.png");
    const wxString tripled = Icons("new@3x.png");
    for (const wxString& path : {plain, doubled})
        WriteBytes(path, "x");

    {
        ScaledMainWindow main_window(1.0);
        EXPECT_EQ(FindScaledResourceFile("new.png", "icons", false), plain);
    }
    {
        ScaledMainWindow main_window(2.0);
        EXPECT_EQ(FindScaledResourceFile("new.png", "icons", false), doubled);
        EXPECT_EQ(FindScaledResourceFile("new.png", "icons", true), plain);
        EXPECT_EQ(FindScaledResourceFile("open.png", "icons", false), Icons("open.png"));
        // A folder part is kept for the plain file and dropped for the variant.
        EXPECT_EQ(FindScaledResourceFile("sub/new.png", "icons", false), doubled);
        EXPECT_EQ(FindScaledResourceFile("sub/open.png", "icons", false), Icons("sub/open.png"));
    }
    {
        // Triple scale never falls back to the double-size variant.
        ScaledMainWindow main_window(3.0);
        EXPECT_EQ(FindScaledResourceFile("new.png", "icons", false), plain);
        WriteBytes(tripled, "x");
        EXPECT_EQ(FindScaledResourceFile("new.png", "icons", false), tripled);
    }
}

TEST_F(ResourceTest, BitmapsLoadAtTheirLogicalSize)
{
    SavePicture(Icons("tool.png"), 16);
    SavePicture(Icons("tool@2x.png"), 32);

    const wxBitmap plain = LoadResourceBitmap("tool.png", "icons");
    ASSERT_TRUE(plain.IsOk());
    EXPECT_EQ(plain.GetSize(), wxSize(16, 16));

    ScaledMainWindow main_window(2.0);
    const wxBitmap doubled = LoadResourceBitmap("tool.png", "icons");
    ASSERT_TRUE(doubled.IsOk());
    EXPECT_EQ(doubled.GetLogicalSize(), wxSize(16, 16));
    EXPECT_DOUBLE_EQ(doubled.GetScaleFactor(), 2.0);
    EXPECT_EQ(LoadResourceBitmap("tool.png", "icons", true).GetSize(), wxSize(16, 16));

    const wxImage image = LoadResourceImage("tool.png", "icons");
    ASSERT_TRUE(image.IsOk());
    EXPECT_EQ(image.GetWidth(), 32);
}

// A grey or lightened copy of a doubled picture is drawn at the size of the
// picture, not at twice it; a bundle holds every size the folder has, so
// that a window picks the one of its own scale.
TEST_F(ResourceTest, CopiesOfScaledPicturesKeepTheirSizeAndBundlesHoldEveryScale)
{
    SavePicture(Icons("tool.png"), 16);
    SavePicture(Icons("tool@2x.png"), 32);
    SavePicture(Icons("tool@3x.png"), 48);
    ScaledMainWindow main_window(2.0);
    const wxBitmap doubled = LoadResourceBitmap("tool.png", "icons");
    ASSERT_DOUBLE_EQ(doubled.GetScaleFactor(), 2.0);
    const wxBitmap grey = BitmapAtScaleOf(doubled.ConvertToImage().ConvertToGreyscale(), doubled);
    EXPECT_EQ(grey.GetLogicalSize(), wxSize(16, 16));
    EXPECT_EQ(grey.GetSize(), wxSize(32, 32));
    EXPECT_FALSE(BitmapAtScaleOf(wxImage(), doubled).IsOk());

    const wxBitmapBundle bundle = LoadResourceBundle("tool.png", "icons");
    ASSERT_TRUE(bundle.IsOk());
    EXPECT_EQ(bundle.GetDefaultSize(), wxSize(16, 16));
    for (int scale : {1, 2, 3})
        EXPECT_EQ(bundle.GetBitmap(wxSize(16, 16) * scale).GetSize(), wxSize(16, 16) * scale) << scale;
    EXPECT_FALSE(LoadResourceBundle("none.png", "icons").IsOk());
}

TEST_F(ResourceTest, MissingOrBrokenPicturesGiveNullObjectsSilently)
{
    WriteBytes(Icons("broken.png"), "not a picture");
    WriteBytes(Icons("broken.ico"), "not an icon");
    CountingLog log;
    EXPECT_FALSE(LoadResourceBitmap("missing.png", "icons").IsOk());
    EXPECT_FALSE(LoadResourceBitmap("broken.png", "icons").IsOk());
    EXPECT_FALSE(LoadResourceIcon("missing.ico", "icons").IsOk());
    EXPECT_FALSE(LoadResourceIcon("broken.ico", "icons").IsOk());
    EXPECT_FALSE(LoadResourceImage("missing.png", "icons").IsOk());
    EXPECT_FALSE(LoadResourceImage("broken.png", "icons").IsOk());
    EXPECT_EQ(log.count, 0);
}

TEST_F(ResourceTest, IconsLoadFromIcoFiles)
{
    SavePicture(Icons("app.ico"), 32, wxBITMAP_TYPE_ICO);
    const wxIcon icon = LoadResourceIcon("app.ico", "icons");
    ASSERT_TRUE(icon.IsOk());
    EXPECT_EQ(icon.GetWidth(), 32);
}

TEST(FontHelpersTest, MakeFontFitHeightFindsAFontWithinTheHeight)
{
    wxBitmap bitmap(100, 100);
    wxMemoryDC dc(bitmap);
    for (int height : {16, 30, 5}) {
        const wxFont font = MakeFontFitHeight(dc, height, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL,
                                              wxFONTWEIGHT_NORMAL, false, "Nimbus Mono PS");
        ASSERT_TRUE(font.IsOk());
        EXPECT_LT(font.GetPointSize(), height);
        EXPECT_EQ(font.GetFaceName(), "Nimbus Mono PS");
        wxCoord width = 0;
        wxCoord measured = 0;
        dc.GetTextExtent("ABC", &width, &measured, nullptr, nullptr, &font);
        EXPECT_LE(measured, height);
        // One point more would not fit.
        const wxFont larger(font.GetPointSize() + 1, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL,
                            wxFONTWEIGHT_NORMAL, false, "Nimbus Mono PS");
        dc.GetTextExtent("ABC", &width, &measured, nullptr, nullptr, &larger);
        EXPECT_GT(measured, height);
    }
}

TEST(FontHelpersTest, MonospaceFontNameMeansThePlainTwelvePointScriptFont)
{
    struct Case {
        const char* face;
        int size, style, weight;
        bool underlined, plain;
    } const cases[] = {
        {"Courier New", 12, 90, 400, false, true},
        {"Nimbus Mono PS", 12, 90, 400, false, true},
        {"Courier 10 Pitch", 12, 90, 400, false, true},
        {"Source Code Pro", 12, 90, 400, false, true},
        {"Fixedsys", 12, 90, 400, false, true},
        {"Screenplay Sans", 12, 90, 400, false, true},
        {"Courier New", 11, 90, 400, false, false},
        {"Courier New", 12, 90, 700, false, false},
        {"Courier New", 12, 93, 400, false, false},
        {"Courier New", 12, 90, 400, true, false},
        {"courier new", 12, 90, 400, false, false},
        {"Arial", 12, 90, 400, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsMonospaceFontName(c.face, c.size, c.style, c.weight, c.underlined), c.plain)
            << c.face << " " << c.size << " " << c.style << " " << c.weight << " "
            << c.underlined;
}

TEST(RotatePointTest, TurnsCounterclockwiseOnTheScreen)
{
    struct Case {
        wxPoint point, centre;
        double angle;
        wxPoint expected;
    } const cases[] = {
        {{10, 0}, {0, 0}, 90, {0, -10}},  {{10, 0}, {0, 0}, 0, {10, 0}},
        {{10, 0}, {0, 0}, -90, {0, 10}},  {{10, 0}, {0, 0}, 180, {-10, 0}},
        {{15, 5}, {5, 5}, 90, {5, -5}},   {{7, -3}, {7, -3}, 45, {7, -3}},
        {{10, 0}, {0, 0}, 45, {7, -7}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RotatePoint(c.point, c.centre, c.angle), c.expected) << c.angle;
}

}  // namespace
