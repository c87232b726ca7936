#include "foundation/installedfaces.h"

#include "harness/wx_test_environment.h"

#include <gtest/gtest.h>
#include <wx/fontenum.h>

#include <thread>

namespace {

// The list answers as the toolkit's own enumeration does: every family it
// lists, in any case, and nothing else; asked first from a thread of its
// own, as the start-up warm-up asks.
TEST(InstalledFacesTest, AnswersAsTheToolkitsEnumerationFromAnyThread)
{
    const wxArrayString families = wxFontEnumerator::GetFacenames();
    ASSERT_FALSE(families.empty());
    bool first_on_thread = false;
    std::thread([&] { first_on_thread = IsFaceInstalled(families[0]); }).join();
    EXPECT_TRUE(first_on_thread);
    for (const wxString& family : families) {
        EXPECT_TRUE(IsFaceInstalled(family)) << family;
        EXPECT_TRUE(IsFaceInstalled(family.Upper())) << family;
    }
    for (const char* name : {"", "No Such Face Anywhere", "Courier New Bold Italic Extra"})
        EXPECT_EQ(IsFaceInstalled(name), wxFontEnumerator::IsValidFacename(name)) << name;
    // A family's name with a letter missing names no family the toolkit has.
    const wxString clipped = families[0].Mid(1);
    EXPECT_EQ(IsFaceInstalled(clipped), wxFontEnumerator::IsValidFacename(clipped)) << clipped;
}

}  // namespace
