// The per-process instance lock that keeps a start from clearing the cache
// folders of an instance that still runs.
#include "app/instancelock.h"
#include "harness/wx_test_environment.h"

#include <gtest/gtest.h>
#include <wx/file.h>
#include <wx/filename.h>

namespace {

TEST(InstanceLock, AdditionalInstanceCacheSurvivesALaterStart)
{
    const wxString folder = MakeTestFolder();
    InstanceLock additional;  // an instance that started while another ran
    ASSERT_TRUE(additional.Acquire(folder, "101.lock"));
    InstanceLock later;
    ASSERT_TRUE(later.Acquire(folder, "202.lock"));
    EXPECT_TRUE(OtherInstanceHoldsLock(folder, later.GetPath()));

    additional.Release();
    EXPECT_FALSE(wxFileName::FileExists(folder + "/101.lock"));
    EXPECT_FALSE(OtherInstanceHoldsLock(folder, later.GetPath()));
}

TEST(InstanceLock, StaleLockFilesAreRemoved)
{
    const wxString folder = MakeTestFolder();
    {
        wxFile stale;
        ASSERT_TRUE(stale.Create(folder + "/303.lock"));
    }
    InstanceLock own;
    ASSERT_TRUE(own.Acquire(folder, "404.lock"));
    EXPECT_FALSE(OtherInstanceHoldsLock(folder, own.GetPath()));
    EXPECT_FALSE(wxFileName::FileExists(folder + "/303.lock"));
    EXPECT_TRUE(wxFileName::FileExists(own.GetPath()));
}

}  // namespace
