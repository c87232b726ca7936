// The per-process instance lock that keeps a start from clearing the cache
// folders of an instance that still runs, and the first instance's lock
// that later starts find held.
#include "foundation/instancelock.h"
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

TEST(InstanceLock, TheFirstInstanceLockTellsALaterStartThatOneRuns)
{
    const wxString folder = MakeTestFolder();
    InstanceLock first;
    first.KeepFileOnRelease();
    ASSERT_TRUE(first.Acquire(folder, "org.orvane.Orvane.lock"));
    EXPECT_FALSE(first.IsHeldElsewhere());
    InstanceLock later;
    EXPECT_FALSE(later.Acquire(folder, "org.orvane.Orvane.lock"));
    EXPECT_TRUE(later.IsHeldElsewhere());

    // The first one ends: its file stays, and the next start is the first.
    first.Release();
    EXPECT_TRUE(wxFileName::FileExists(folder + "/org.orvane.Orvane.lock"));
    EXPECT_TRUE(later.Acquire(folder, "org.orvane.Orvane.lock"));
    EXPECT_FALSE(later.IsHeldElsewhere());

    // A folder where no lock can be made is not another instance.
    InstanceLock nowhere;
    EXPECT_FALSE(nowhere.Acquire(folder + "/missing-folder", "org.orvane.Orvane.lock"));
    EXPECT_FALSE(nowhere.IsHeldElsewhere());
}

}  // namespace
