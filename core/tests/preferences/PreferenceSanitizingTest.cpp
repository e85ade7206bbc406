/*
 * Tests SanitizePreferences, which edits a preference compound in place. It normalises the two
 * root paths, expands placeholders against the installation root and lower-cases some texts. A
 * compound built with other value kinds under the same keys is left as it is. The shared defaults
 * must stay untouched when a clone of them is sanitized.
 */
#include "PreferencesTestSupport.h"
#include "zu/testing/InstallationRoot.h"
#include "zu/testing/LogCapture.h"
#include "zu/testing/TemporaryFolder.h"

#include "containers/ValueAccess.h"
#include "preferences/GetPreference.h"
#include "preferences/PreferenceSanitizing.h"
#include "preferences/PreferenceValues.h"
#include "zu/utility/Clone.h"

#include <gtest/gtest.h>

namespace zu::dlvo
{
namespace
{
using testing::MakePreferences;

// Each test gets a fresh temporary folder installed as the root. installation_ is built from
// root_, so root_ must be declared first.
class PreferenceSanitizing : public ::testing::Test
{
protected:
    zu::testing::TemporaryFolder root_;
    zu::testing::ScopedInstallationRoot installation_{root_.Path()};
};

utility::OwnedPtr<containers::ICompoundObject> RootPaths(const char* recordings, const char* output)
{
    std::vector<containers::NamedValue> values;
    values.push_back(MakeTextPreference("HarrowenRecordingsRootPath", recordings));
    values.push_back(MakeTextPreference("DelvoOutputRootPath", output));
    return MakePreferences(std::move(values));
}

TEST_F(PreferenceSanitizing, NormalisesBothRootPaths)
{
    const struct
    {
        const char* given;
        const char* expected;
    } cases[] = {{"\\a\\b\\", "/a/b"},
                 {"/", "/"},
                 {"", ""},
                 {"/data//", "/data"},
                 {"${ZU_NOT_SET_ANYWHERE}/x/", "${ZU_NOT_SET_ANYWHERE}/x"}};
    for (const auto& entry : cases)
    {
        const auto prefs = RootPaths(entry.given, entry.given);
        SanitizePreferences(prefs.get());
        EXPECT_EQ(GetPreference<std::string>(prefs.get(), "HarrowenRecordingsRootPath"), entry.expected)
            << entry.given;
        EXPECT_EQ(GetPreference<std::string>(prefs.get(), "DelvoOutputRootPath"), entry.expected)
            << entry.given;
    }
}

TEST_F(PreferenceSanitizing, ExpandsTheDefaultRootsOfACopyOnly)
{
    const utility::OwnedPtr<containers::ICompoundObject> copy(
        utility::CloneAs<containers::ICompoundObject>(GetDefaultPreferences()));
    // Sanitizing the clone expands ${ZU_DELVO_USER_DIR} under the test root, drops the trailing
    // slash and lower-cases LogLevel. The later checks show the shared defaults keep their
    // original text.
    SanitizePreferences(copy.get());
    EXPECT_EQ(GetPreference<std::string>(copy.get(), "DelvoOutputRootPath"),
              (root_.Path() / "data/delvo").string());
    EXPECT_EQ(GetPreference<std::string>(copy.get(), "LogLevel"), "info");
    EXPECT_EQ(GetDefaultPreference<std::string>("DelvoOutputRootPath"), "${ZU_DELVO_USER_DIR}/data/delvo/");
    EXPECT_EQ(GetDefaultPreference<std::string>("LogLevel"), "INFO");
}

TEST_F(PreferenceSanitizing, ChangesTheSharedTextInPlaceAndSkipsOtherKinds)
{
    std::vector<containers::NamedValue> values;
    values.push_back(MakeTextPreference("FBXFileStructure", "ASCII"));
    values.push_back(MakeBoolPreference("LogLevel", true));
    // values is copied rather than moved, so the list still holds the value objects that the
    // compound shares and can observe the in-place change.
    const auto prefs = MakePreferences(values);
    SanitizePreferences(prefs.get());
    // The list still holds the very value objects the compound shares.
    EXPECT_STREQ(containers::GetObject<containers::IStringObject>(*values[0].value)->CStr(), "ascii");
    // A bool stored under LogLevel is skipped by the lower-casing and stays a true bool.
    EXPECT_TRUE(prefs->Has("LogLevel", &utility::TypeInfoOf<bool>()));
    EXPECT_TRUE(GetPreference<bool>(prefs.get(), "LogLevel"));
}
} // namespace
} // namespace zu::dlvo
