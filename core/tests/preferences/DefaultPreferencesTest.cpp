/*
 * Checks the built-in default preference compound and the lookups built on it. The tests cover its
 * exact key count, each key's value type by name and by id, the raw default texts and values, and
 * how GetPreference falls back to a default or throws. The defaults come from one shared object
 * returned by GetDefaultPreferences, and every lookup here reads from that object or from a
 * compound built in the test.
 */
#include "PreferencesTestSupport.h"
#include "zu/testing/InstallationRoot.h"
#include "zu/testing/LogCapture.h"
#include "zu/testing/TemporaryFolder.h"

#include "containers/CompoundReaders.h"
#include "preferences/GetPreference.h"
#include "preferences/PreferenceValues.h"

#include <gtest/gtest.h>

#include <cstring>

namespace zu::dlvo
{
namespace
{
using testing::MakePreferences;

// Pairs a key with the type name that its default value must report.
struct DefaultCase
{
    const char* key;
    const char* typeName;
};

TEST(DefaultPreferences, HoldTheTwentyThreeKeysWithTheirTypes)
{
    const DefaultCase cases[] = {
        {"HarrowenRecordingsRootPath", "zu::containers::IStringObject"},
        {"DelvoOutputRootPath", "zu::containers::IStringObject"},
        {"TakeNameFormat", "zu::containers::IStringObject"},
        {"OutputPathFormat", "zu::containers::IStringObject"},
        {"ExportCameraUSD", "bool"},
        {"ExportCameraAlembic", "bool"},
        {"ExportCameraFBX", "bool"},
        {"ExportCameraFBXNuke", "bool"},
        {"ExportCameraJSON", "bool"},
        {"ExportLensDistortionMapsEXR", "bool"},
        {"ExportLensUndistortionMapsEXR", "bool"},
        {"ExportPTSPointCloud", "bool"},
        {"ExportFBXPointCloud", "bool"},
        {"UseTimecodeForKeyFrameLabeling", "bool"},
        {"KeyframeCustomLabelingStartNumber", "int64_t"},
        {"FBXFileStructure", "zu::containers::IStringObject"},
        {"UseFBXLegacyFileFormatVersion", "bool"},
        {"LogLevel", "zu::containers::IStringObject"},
        {"FrustumOverscanMultiplier", "double"},
        {"ImageWidth", "uint32_t"},
        {"PixelAspect", "double"},
        {"RetargetSensorSizeInMm", "zu::containers::IDoubleVectorObject"},
        {"RetargetOpticalFilmOffsetRelativeInMm", "zu::containers::IDoubleVectorObject"},
    };
    const containers::ICompoundObject* defaults = GetDefaultPreferences();
    // The count check makes the table exhaustive, so a key added to or removed from the defaults
    // fails here before the per-key loop runs.
    ASSERT_EQ(defaults->GetCount(), std::size(cases));
    for (const DefaultCase& entry : cases)
    {
        // Get returns an owned value, or null for an absent key. Both the type's name string and
        // the id derived from that name must match.
        const utility::OwnedPtr<containers::ISharedTypelessObject> value(defaults->Get(entry.key, nullptr));
        ASSERT_NE(value, nullptr) << entry.key;
        EXPECT_STREQ(value->GetValueTypeInfo().name, entry.typeName) << entry.key;
        EXPECT_EQ(value->GetValueTypeInfo().id, utility::TypeNameId(entry.typeName)) << entry.key;
    }
    // A second call returns the same object, so every caller shares one default compound.
    EXPECT_EQ(GetDefaultPreferences(), defaults);
}

TEST(DefaultPreferences, KeepTheirUnexpandedTextsAndValues)
{
    // Path defaults keep their ${...} placeholder and their trailing slash, because nothing is
    // expanded in the stored defaults.
    EXPECT_EQ(GetDefaultPreference<std::string>("HarrowenRecordingsRootPath"),
              "${ZU_DELVO_USER_DIR}/data/harrowen/");
    EXPECT_EQ(GetDefaultPreference<std::string>("DelvoOutputRootPath"), "${ZU_DELVO_USER_DIR}/data/delvo/");
    EXPECT_EQ(GetDefaultPreference<std::string>("OutputPathFormat"),
              "/<project>/<sequence>/<take_name>_<clip_start_tc>/<track>/<take_name>_####");
    EXPECT_EQ(GetDefaultPreference<std::string>("LogLevel"), "INFO");
    EXPECT_EQ(GetDefaultPreference<std::int64_t>("KeyframeCustomLabelingStartNumber"), 1);
    // ImageWidth is stored as uint32_t, yet it reads back as int32_t with the same value.
    EXPECT_EQ(GetDefaultPreference<std::int32_t>("ImageWidth"), 1920);
    EXPECT_DOUBLE_EQ(GetDefaultPreference<double>("FrustumOverscanMultiplier"), 1.2);
    EXPECT_TRUE(GetDefaultPreference<bool>("ExportCameraUSD"));
    EXPECT_FALSE(GetDefaultPreference<bool>("ExportCameraJSON"));
}

TEST(GetPreference, FallsBackToTheDefaultWhenMissingOrNotConvertible)
{
    const auto empty = MakePreferences({});
    // An empty compound and a null compound both yield the default, true.
    EXPECT_TRUE(GetPreference<bool>(empty.get(), "ExportCameraUSD"));
    EXPECT_TRUE(GetPreference<bool>(nullptr, "ExportCameraUSD"));

    std::vector<containers::NamedValue> vectorInBoolSlot;
    vectorInBoolSlot.push_back(MakeDoubleVectorPreference("ExportCameraUSD", {1.0, 2.0}));
    // A double vector stored where a bool is expected cannot convert, so the default is returned
    // rather than an error.
    EXPECT_TRUE(GetPreference<bool>(MakePreferences(std::move(vectorInBoolSlot)).get(), "ExportCameraUSD"));
}

TEST(GetPreference, ConvertsTheGivenValue)
{
    std::vector<containers::NamedValue> values;
    values.push_back(MakeTextPreference("ExportCameraUSD", "no"));
    values.push_back(MakeUInt32Preference("ImageWidth", 640));
    const auto prefs = MakePreferences(std::move(values));
    // The text "no" converts to false, and a uint32_t 640 reads as an int32_t 640.
    EXPECT_FALSE(GetPreference<bool>(prefs.get(), "ExportCameraUSD"));
    EXPECT_EQ(GetPreference<std::int32_t>(prefs.get(), "ImageWidth"), 640);
}

TEST(GetPreference, ThrowsForAKeyNobodyHolds)
{
    const auto empty = MakePreferences({});
    try
    {
        // A key found in neither the given preferences nor the defaults throws runtime_error, with
        // the key quoted in the message.
        GetPreference<std::string>(empty.get(), "NoSuchKey");
        FAIL() << "no exception";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "\"NoSuchKey\" is not a valid preference");
    }
    EXPECT_THROW(GetDefaultPreference<bool>("NoSuchKey"), std::runtime_error);
}
} // namespace
} // namespace zu::dlvo
