#include "model/measuringcontext.h"

#include "harness/wx_test_environment.h"
#include "pages_fixture.h"

#include <gtest/gtest.h>

#include <wx/dc.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Everything a context answers about one text in one font.
std::string Extents(wxDC& dc, const wxFont& font, const wxString& text)
{
    wxCoord w = 0;
    wxCoord h = 0;
    wxCoord descent = 0;
    wxCoord leading = 0;
    dc.GetTextExtent(text, &w, &h, &descent, &leading, &font);
    dc.SetFont(font);
    wxArrayInt partial;
    dc.GetPartialTextExtents(text, partial);
    std::ostringstream out;
    out << w << "x" << h << " " << descent << " " << leading << " char " << dc.GetCharWidth()
        << "x" << dc.GetCharHeight() << " |";
    for (int x : partial)
        out << " " << x;
    return out.str();
}

// The generated script laid out with the fixture's view but measuring on
// a memory context, as the view did before.
class MemoryContextViewer : public PagesViewer {
public:
    std::unique_ptr<wxDC> CreateMeasuringContext() const override
    {
        return std::make_unique<OwnBitmapDC>();
    }
};

// Every cell of every page: where it stands, how wide and what it says.
std::string DumpPagesAndCells(Screenplay& script)
{
    std::string text = DumpPages(script);
    const PageInfoArray& pages = script.paginator->GetPages();
    for (size_t p = 0; p < pages.GetCount(); ++p) {
        const PageInfo& page = pages.Item(p);
        for (size_t i = 0; i < page.layout.GetCount(); ++i) {
            const LayoutCell& cell = page.layout[i];
            text += std::to_string(cell.x) + "," + std::to_string(cell.y) + " " +
                    std::to_string(cell.width) + "x" + std::to_string(cell.height) + " " +
                    GetCellText(cell).utf8_string() + "\n";
        }
    }
    return text;
}

}  // namespace

TEST(MeasuringContext, MeasuresAsAMemoryContext)
{
    const wxFont fonts[] = {
        wxFont(12, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
               "Nimbus Mono PS"),
        wxFont(12, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_BOLD, false,
               "Nimbus Mono PS"),
        wxFont(11, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
               "DejaVu Sans"),
        wxFont(19, wxFONTFAMILY_ROMAN, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_NORMAL, false,
               "Liberation Serif"),
    };
    const wxString texts[] = {
        "0", " ", "INT. HOUSE - NIGHT", "fi ffl AV To Wa.", "(beat)",
        wxString::FromUTF8("Caf\xc3\xa9 na\xc3\xafve \xe2\x80\x94 \xe4\xb8\xad\xe6\x96\x87"),
    };
    std::unique_ptr<wxDC> measuring = CreateTextMeasuringContext();
    ASSERT_NE(measuring, nullptr);
    OwnBitmapDC memory;
    for (const wxFont& font : fonts) {
        for (const wxString& text : texts) {
            EXPECT_EQ(Extents(*measuring, font, text), Extents(memory, font, text))
                << font.GetNativeFontInfoDesc() << " \"" << text << "\"";
        }
    }
}

TEST(MeasuringContext, LaysOutTheSamePagesAndCellsAsAMemoryContext)
{
    const std::vector<FixtureParagraph> paragraphs = GeneratedParagraphs(12);
    PagesViewer view;
    auto measured = BuildPaged(paragraphs, view);
    MemoryContextViewer memory_view;
    auto reference = BuildPaged(paragraphs, memory_view);
    for (Screenplay* script : {measured.get(), reference.get()}) {
        // Scene numbers and CONT'D add cells of their own.
        script->styles[kSceneHeading]->numbering = true;
        script->dialogue_continues = true;
    }
    const std::string expected = DumpPagesAndCells(*reference);
    ASSERT_GT(reference->paginator->GetPages().GetCount(), 10u);
    EXPECT_EQ(DumpPagesAndCells(*measured), expected);
}
