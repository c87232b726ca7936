#include "foundation/version.h"

#include <gtest/gtest.h>
#include <wx/utils.h>

namespace {

TEST(VersionTest, NumbersAndTexts)
{
    EXPECT_EQ(GetVersionNumber(), 40200);
    EXPECT_EQ(GetVersionString(), "4.2.0");
    EXPECT_EQ(GetFullVersionString(), "4.2.0.1039");
    EXPECT_EQ(GetBuildNumber(), 1039);
    EXPECT_EQ(GetFileFormatVersion(), 42);
    EXPECT_EQ(gDocumentFormatVersion, 42);
}

TEST(VersionTest, WebAddressesUseHttpsAndASingleSlash)
{
    const wxString site = GetWebsiteURL();
    EXPECT_TRUE(site.StartsWith("https://"));
    EXPECT_FALSE(site.EndsWith("/"));
    EXPECT_EQ(GetWebPageURL("page.pl?content=support"), site + "/page.pl?content=support");
    const wxString page = GetWebPageURL("page.pl?content=version_notes");
    EXPECT_EQ(page.find("//", wxString("https://").length()), wxString::npos) << page;
}

}  // namespace

TEST(VersionTest, OsDescriptionIsTheTextDocumentsRecordedBefore)
{
    // Documents store it as the system they were saved on: it must read as
    // the toolkit's description did, only without starting a shell.
    EXPECT_EQ(OsDescription(), wxGetOsDescription());
}
