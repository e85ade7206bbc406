/*
 * Tests Slate's text form, its setters that ignore null and its class checks in CopyFrom and
 * Equals. Also tests MediaSource's track list, the deep copy and move of its metadata, track
 * enumeration and NewInstance.
 */
#include "containers/Builders.h"
#include "take/MediaSource.h"
#include "take/Slate.h"
#include "zu/utility/IEnumerator.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace zu::dlvo::take
{
namespace
{

// Reads tracks by index from 0 to count minus 1, copying each C string into a std::string.
std::vector<std::string> TrackNames(const MediaSource& source)
{
    std::vector<std::string> names;
    for (uint32_t i = 0; i < source.GetTrackCount(); ++i)
    {
        names.emplace_back(source.GetTrack(i));
    }
    return names;
}

// A failed ASSERT returns only from this helper, not from the calling test, though the test is
// still marked failed.
void SetText(containers::ICompoundObject& metadata, const char* name, const char* text)
{
    const auto value = containers::MakeStringValue(text);
    ASSERT_TRUE(metadata.Set(name, value.get(), true));
}

TEST(SlateTest, ToStringWritesFourLines)
{
    const Slate slate("P", "E", "Q", "S", 7, "D", "C", "W", "A", "ok");
    std::ostringstream out;
    slate.ToString(out);
    // Only four of the ten constructor values appear, each on its own line.
    EXPECT_EQ(out.str(), "Project: P\nShot: S\nTake: 7\nComment: ok\n");
}

TEST(SlateTest, SettersIgnoreNullAndCopyFromRefusesOtherClasses)
{
    Slate slate;
    slate.SetProject("P");
    // A null project keeps the previous "P", and a comment that was never set reads as an empty
    // string rather than null.
    slate.SetProject(nullptr);
    slate.SetUserComment(nullptr);
    EXPECT_STREQ(slate.GetProject(), "P");
    EXPECT_STREQ(slate.GetUserComment(), "");

    const MediaSource source;
    EXPECT_FALSE(slate.CopyFrom(&source));
    EXPECT_FALSE(slate.Equals(&source));
    EXPECT_FALSE(slate.Equals(nullptr));

    Slate other;
    EXPECT_FALSE(other.Equals(&slate));
    EXPECT_TRUE(other.CopyFrom(&slate));
    EXPECT_TRUE(other.Equals(&slate));
    other.SetTakeNumber(3);
    // Changing only the take number is enough for != to hold.
    EXPECT_NE(other, slate);
}

TEST(MediaSourceTest, TrackListKeepsOrderIgnoresEmptyAndAllowsDuplicates)
{
    MediaSource source("camera", 4, "1.0", "Cam A", "main camera");
    source.AddTrack("a");
    // The empty and null names are skipped, but the second "a" is kept, giving a, b, c, a.
    source.AddTrack("");
    source.AddTrack(nullptr);
    source.AddTrack("b");
    source.AddTrack("c");
    source.AddTrack("a");
    EXPECT_EQ(TrackNames(source), (std::vector<std::string>{"a", "b", "c", "a"}));

    // Index 0 removes the first "a", and an index equal to the count is ignored.
    source.RemoveTrack(0);
    source.RemoveTrack(source.GetTrackCount());
    EXPECT_EQ(TrackNames(source), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(source.GetTrack(source.GetTrackCount()), nullptr);
}

TEST(MediaSourceTest, CopyClonesMetadata)
{
    MediaSource original("camera", 1, "v", "n", "d");
    SetText(*original.GetMetadata(), "lens", "35mm");

    // The copy gets its own metadata object with equal contents.
    MediaSource copy(original);
    ASSERT_NE(copy.GetMetadata(), original.GetMetadata());
    EXPECT_TRUE(copy.Equals(&original));

    SetText(*copy.GetMetadata(), "lens", "50mm");
    EXPECT_FALSE(copy.Equals(&original));
    EXPECT_TRUE(original.GetMetadata()->Has("lens"));
    // check copies the original and is set back to 35mm. It can only still equal the original if
    // the original kept 35mm after the copy was changed to 50mm.
    MediaSource check(original);
    SetText(*check.GetMetadata(), "lens", "35mm");
    EXPECT_TRUE(check.Equals(&original)) << "the original's metadata must be unchanged";

    MediaSource target;
    // CopyFrom also clones the metadata instead of sharing it.
    ASSERT_TRUE(target.CopyFrom(&copy));
    EXPECT_TRUE(target.Equals(&copy));
    EXPECT_NE(target.GetMetadata(), copy.GetMetadata());
}

TEST(MediaSourceTest, MoveTakesMetadataAndLeavesNewEmptyMetadataBehind)
{
    MediaSource original("camera", 1, "v", "n", "d");
    SetText(*original.GetMetadata(), "lens", "35mm");
    const containers::ICompoundObject* metadata = original.GetMetadata();

    // The move transfers the metadata object itself, and the moved-from source receives fresh
    // empty metadata rather than null.
    MediaSource moved(std::move(original));
    EXPECT_EQ(moved.GetMetadata(), metadata);
    ASSERT_NE(original.GetMetadata(), nullptr);
    EXPECT_TRUE(original.GetMetadata()->IsEmpty());
    EXPECT_STREQ(moved.GetType(), "camera");
}

TEST(MediaSourceTest, TrackEnumeratorWalksNames)
{
    MediaSource source;
    source.AddTrack("a");
    source.AddTrack("b");
    const std::unique_ptr<utility::IEnumerator<const char*>> names(source.CreateTrackEnumerator());
    // The enumerator is already on the first name before any MoveNext call.
    EXPECT_STREQ(names->Current(), "a");
    EXPECT_TRUE(names->MoveNext());
    EXPECT_STREQ(names->Current(), "b");
    EXPECT_FALSE(names->MoveNext());
    EXPECT_EQ(names->Current(), nullptr);
}

TEST(MediaSourceTest, NewInstanceIsDefaultAndNamesItsType)
{
    const MediaSource source("t", 9, "v", "n", "d");
    // The instance is given back through Release, not delete, hence the custom deleter.
    const std::unique_ptr<utility::IObject, void (*)(utility::IObject*)> fresh(
        source.NewInstance(), [](utility::IObject* object) { object->Release(); });
    // The new instance equals a default MediaSource, not a copy of this one's values.
    EXPECT_TRUE(fresh->Equals(std::make_unique<MediaSource>().get()));
    EXPECT_STREQ(source.GetTypeInfo().name, "zu::dlvo::take::MediaSource");
    EXPECT_STREQ(Slate().GetTypeInfo().name, "zu::dlvo::take::Slate");
}

} // namespace
} // namespace zu::dlvo::take
