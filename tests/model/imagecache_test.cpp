#include "model/imagecache.h"

#include "layout_fake_viewer.h"

#include <gtest/gtest.h>

#include <wx/filefn.h>

namespace {

class ImageCacheTest : public ::testing::Test {
protected:
    ImageCacheTest()
    {
        wxInitAllImageHandlers();
        viewer.cache_folder = MakeTestFolder() + "/cache";
        wxMkdir(viewer.cache_folder);
    }

    // A picture file in the cache folder (or at a path from it).
    void Save(const wxString& name, int width, int height)
    {
        ASSERT_TRUE(
            wxImage(width, height).SaveFile(viewer.cache_folder + "/" + name, wxBITMAP_TYPE_PNG));
    }

    CapturedLog log;
    FakeLayoutViewer viewer;
    Screenplay script{&viewer, &viewer};
};

const char kLoadError[] = "ScriptLayout::GetImage(): Error loading non-cached image: ";

}  // namespace

TEST_F(ImageCacheTest, ANameLoadsOnceAndAnswersTheSamePicture)
{
    Save("still.png", 40, 30);
    const wxImage* first = script.layout.GetImage("still.png");
    ASSERT_TRUE(first->IsOk());
    EXPECT_EQ(first->GetWidth(), 40);
    ASSERT_TRUE(wxRemoveFile(viewer.cache_folder + "/still.png"));
    EXPECT_EQ(script.layout.GetImage("still.png"), first);
    EXPECT_EQ(script.layout.image_cache.total, 40 * 30 * 4);

    // Names differ by case.
    Save("Still.png", 10, 10);
    const wxImage* other = script.layout.GetImage("Still.png");
    EXPECT_NE(other, first);
    EXPECT_EQ(script.layout.image_cache.names.size(), 2u);
}

TEST_F(ImageCacheTest, OldestPicturesLeaveFirstPastTwoMebibytes)
{
    Save("one.png", 512, 512);    // 1 MiB charged
    Save("two.png", 512, 384);    // 0.75 MiB
    Save("three.png", 512, 256);  // 0.5 MiB
    script.layout.GetImage("one.png");
    const wxImage* two = script.layout.GetImage("two.png");
    script.layout.GetImage("three.png");
    ASSERT_EQ(script.layout.image_cache.names.size(), 2u);
    EXPECT_EQ(script.layout.image_cache.names[0], "two.png");
    EXPECT_EQ(script.layout.image_cache.names[1], "three.png");
    EXPECT_EQ(script.layout.image_cache.total, (512 * 384 + 512 * 256) * 4);
    EXPECT_EQ(script.layout.GetImage("two.png"), two);

    // One picture above the limit empties the cache and is still kept.
    Save("huge.png", 1024, 600);
    EXPECT_TRUE(script.layout.GetImage("huge.png")->IsOk());
    ASSERT_EQ(script.layout.image_cache.names.size(), 1u);
    EXPECT_EQ(script.layout.image_cache.names[0], "huge.png");
}

TEST_F(ImageCacheTest, AMissingPictureGivesTheSharedPictureAndIsLoggedEachTime)
{
    const wxImage* missing = script.layout.GetImage("nowhere.png");
    EXPECT_EQ(missing, GetMissingImage());
    EXPECT_EQ(script.layout.GetImage("nowhere.png"), missing);
    EXPECT_EQ(log.Count(std::string(kLoadError) + "nowhere.png"), 2u);
    EXPECT_TRUE(script.layout.image_cache.names.empty());
}

TEST_F(ImageCacheTest, NamesThatAreNotPlainFileNamesNeverReachTheDisk)
{
    // A picture lies right outside the cache folder.
    ASSERT_TRUE(wxImage(8, 8).SaveFile(viewer.cache_folder + "/../outside.png",
                                       wxBITMAP_TYPE_PNG));
    Save("inside.png", 8, 8);
    const char* refused[] = {"../outside.png", "..", ".", "", "sub/inside.png",
                             "..\\outside.png", "C:outside.png"};
    for (const char* name : refused) {
        EXPECT_FALSE(IsPlainImageFileName(name)) << name;
        EXPECT_EQ(script.layout.GetImage(name), GetMissingImage()) << name;
    }
    const wxString absolute = viewer.cache_folder + "/inside.png";
    EXPECT_FALSE(IsPlainImageFileName(absolute));
    EXPECT_EQ(script.layout.GetImage(absolute), GetMissingImage());
    EXPECT_TRUE(script.layout.image_cache.names.empty());

    EXPECT_TRUE(IsPlainImageFileName("inside.png"));
    EXPECT_TRUE(IsPlainImageFileName("..hidden..png"));
    EXPECT_NE(script.layout.GetImage("inside.png"), GetMissingImage());
}
