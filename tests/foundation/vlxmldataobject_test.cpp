#include "foundation/clipboardformats.h"
#include "foundation/vlxmldataobject.h"

#include <wx/clipbrd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

const wxString kText = wxString::FromUTF8("<xmlselection>Caf\xC3\xA9 \xF0\x9F\x8E\xAC</xmlselection>");

std::vector<char> DataOf(const VLXmlDataObject& object)
{
    std::vector<char> bytes(object.GetDataSize());
    EXPECT_TRUE(object.GetDataHere(bytes.data()));
    return bytes;
}

TEST(VLXmlDataObject, DataIsUtf16WithATerminatingZero)
{
    const VLXmlDataObject object(kText, ClipboardFormatName(kClippingFormat));
    const std::vector<char> bytes = DataOf(object);
    // The clapper board lies beyond U+FFFF: two units.
    const size_t units = kText.length() + 1 + 1;
    ASSERT_EQ(bytes.size(), units * sizeof(char16_t));
    char16_t last;
    std::memcpy(&last, bytes.data() + bytes.size() - 2, 2);
    EXPECT_EQ(last, 0);

    VLXmlDataObject read(wxString(), ClipboardFormatName(kClippingFormat));
    ASSERT_TRUE(read.SetData(bytes.size(), bytes.data()));
    EXPECT_EQ(read.GetText(), kText);
}

TEST(VLXmlDataObject, ForeignDataIsNeverReadPastItsEnd)
{
    struct Case {
        const char* what;
        std::vector<char16_t> units;
        size_t extra_bytes;  // an odd byte at the end
        wxString expected;
    };
    const Case cases[] = {
        {"no terminator", {u'a', u'b', u'c'}, 0, "abc"},
        {"odd byte count", {u'a', u'b'}, 1, "ab"},
        {"zero inside", {u'a', 0, u'b'}, 0, "a"},
        {"lone high surrogate at the end", {u'a', 0xD83C}, 0, wxString("a") + wxUniChar(0xFFFD)},
        {"lone low surrogate", {0xDC00, u'z'}, 0, wxString(wxUniChar(0xFFFD)) + "z"},
        {"empty", {}, 0, ""},
    };
    for (const Case& c : cases) {
        const size_t size = c.units.size() * sizeof(char16_t) + c.extra_bytes;
        // An exact-size heap block: reading one byte more is an error that
        // AddressSanitizer reports.
        std::unique_ptr<char[]> block(new char[size == 0 ? 1 : size]);
        if (!c.units.empty())
            std::memcpy(block.get(), c.units.data(), c.units.size() * sizeof(char16_t));
        if (c.extra_bytes != 0)
            block[size - 1] = 'x';
        VLXmlDataObject object("old", ClipboardFormatName(kDropFormat));
        EXPECT_TRUE(object.SetData(size, block.get())) << c.what;
        EXPECT_EQ(object.GetText(), c.expected) << c.what;
    }
}

TEST(VLXmlDataObject, OversizedDataIsRefusedUnread)
{
    const char small[4] = {'a', 0, 0, 0};
    VLXmlDataObject object("old", ClipboardFormatName(kClippingFormat));
    // The length claims more than the bound; nothing may be read.
    EXPECT_FALSE(object.SetData(kMaxClipboardBytes + 2, small));
    EXPECT_TRUE(object.GetText().empty());

    ClipboardTextDataObject text("old");
    EXPECT_FALSE(text.SetData(text.GetPreferredFormat(), kMaxClipboardBytes + 1, small));
    EXPECT_TRUE(text.GetText().empty());
    const char utf8[] = "fine";
    EXPECT_TRUE(text.SetData(text.GetPreferredFormat(), 4, utf8));
    EXPECT_EQ(text.GetText(), "fine");
}

TEST(ClipboardFormats, NamesAreTheIdentifierAndTheSuffix)
{
    EXPECT_EQ(ClipboardFormatName(kClippingFormat), "org.orvane.Orvane.clipping");
    EXPECT_EQ(ClipboardFormatName(kNavigatorInvalidFormat), "org.orvane.Orvane.nav-invalid");
}

TEST(VLXmlDataObject, RoundTripThroughTheSystemClipboard)
{
    const wxString format = ClipboardFormatName(kCardsFormat);
    ASSERT_TRUE(wxTheClipboard->Open());
    auto* composite = new wxDataObjectComposite;
    composite->Add(new VLXmlDataObject(kText, format), true);
    composite->Add(new wxTextDataObject("plain"));
    ASSERT_TRUE(wxTheClipboard->SetData(composite));
    wxTheClipboard->Close();

    ASSERT_TRUE(wxTheClipboard->Open());
    EXPECT_TRUE(wxTheClipboard->IsSupported(wxDataFormat(format)));
    EXPECT_FALSE(wxTheClipboard->IsSupported(wxDataFormat(ClipboardFormatName(kNavigatorFormat))));
    VLXmlDataObject read(wxString(), format);
    EXPECT_TRUE(wxTheClipboard->GetData(read));
    EXPECT_EQ(read.GetText(), kText);
    ClipboardTextDataObject text;
    EXPECT_TRUE(wxTheClipboard->GetData(text));
    EXPECT_EQ(text.GetText(), "plain");
    wxTheClipboard->Clear();
    wxTheClipboard->Close();
}

}  // namespace
