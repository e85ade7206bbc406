/*
 * Runs ValidatePreferences over table-driven JSON cases and compares the result with the exact log
 * lines expected. It also checks the element count required of vector preferences and the
 * behaviour on null input. The cases show that checks run in a fixed order, and each check reports
 * all of its own faults before validation stops at the first one that fails.
 */
#include "PreferencesTestSupport.h"
#include "zu/testing/InstallationRoot.h"
#include "zu/testing/LogCapture.h"
#include "zu/testing/TemporaryFolder.h"

#include "containers/PlainTypeNames.h"
#include "preferences/PreferenceValidation.h"
#include "preferences/PreferenceValues.h"
#include "json/JsonReading.h"

#include <gtest/gtest.h>

namespace zu::dlvo
{
namespace
{
using zu::testing::LogCapture;

// One row per case: its name for the test label, the JSON text, the expected result, and the log
// lines expected in order.
struct ValidationCase
{
    const char* name;
    const char* json;
    bool valid;
    std::vector<std::string> lines;
};

// Values are read from JSON, which makes whole numbers int32_t and lists typeless lists; the cases that
// need the preference's own types use them where the check does not care.
const ValidationCase kCases[] = {
    {"EmptyObject", "{}", true, {}},
    {"UnknownKeyAndWrongTypeInKeyOrder",
     R"({"Zebra": true, "ImageWidth": 5, "LogLevel": "verbose"})",
     false,
     {"ERROR : UserPreferences : Failed to validate the preferences as \"ImageWidth\" is of type "
      "\"int32_t\" and not \"uint32_t\" as expected",
      "ERROR : UserPreferences : Failed to validate the preferences as \"Zebra\" is not a valid option"}},
    {"CapitalisedLogLevel", R"({"LogLevel": "Warning"})", true, {}},
    {"AbbreviatedLogLevel",
     R"({"LogLevel": "WARN"})",
     false,
     {"ERROR : UserPreferences : Invalid value for preference \"LogLevel\", options are: debug, info, "
      "warning, "
      "error"}},
    {"UpperCaseFbxStructure", R"({"FBXFileStructure": "ASCII"})", true, {}},
    {"BooleanFbxStructure",
     R"({"FBXFileStructure": true})",
     false,
     {"ERROR : UserPreferences : Failed to validate the preferences as \"FBXFileStructure\" is of type "
      "\"bool\" and not \"zu::containers::IStringObject\" as expected"}},
    {"UnknownFbxStructure",
     R"({"FBXFileStructure": "text", "LogLevel": "loud"})",
     false,
     {"ERROR : UserPreferences : Invalid value for preference \"FBXFileStructure\", options are: binary, "
      "ascii"}},
};

class PreferenceValidation : public ::testing::TestWithParam<ValidationCase>
{
};

// Type errors are reported in key order, with ImageWidth before Zebra although Zebra comes first
// in the JSON. They stop validation before the bad LogLevel is checked. Likewise a bad
// FBXFileStructure stops validation before the bad LogLevel.
TEST_P(PreferenceValidation, LogsEachFaultUntilTheFirstFailingCheck)
{
    const ValidationCase& entry = GetParam();
    const auto prefs = utility::ReadJsonObject(entry.json);
    ASSERT_NE(prefs, nullptr);
    // The capture starts after parsing, so only lines from validation are compared.
    const LogCapture log;
    EXPECT_EQ(ValidatePreferences(prefs.get()), entry.valid);
    EXPECT_EQ(log.Lines(), entry.lines);
}

// Each instance is named after its case, so a failure shows the row's name.
INSTANTIATE_TEST_SUITE_P(Cases, PreferenceValidation, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PreferenceValidationVectors, NeedTheDefaultsElementCount)
{
    std::vector<containers::NamedValue> values;
    // The defaults for these vectors hold 2 elements. Three elements fail, while the two-element
    // offset passes and adds no line.
    values.push_back(MakeDoubleVectorPreference("RetargetSensorSizeInMm", {1.0, 2.0, 3.0}));
    values.push_back(MakeDoubleVectorPreference("RetargetOpticalFilmOffsetRelativeInMm", {0.5, 0.5}));
    const auto prefs = testing::MakePreferences(std::move(values));
    const LogCapture log;
    EXPECT_FALSE(ValidatePreferenceTypes(prefs.get()));
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{"ERROR : UserPreferences : Failed to validate the "
                                        "preferences as \"RetargetSensorSizeInMm\" must contain 2 "
                                        "elements"}));
}

TEST(PreferenceValidationNull, FailsEveryCheck)
{
    const LogCapture log;
    // A null object fails all three checks, yet only one line is logged in total.
    EXPECT_FALSE(ValidatePreferences(nullptr));
    EXPECT_FALSE(ValidateFBXFileStructure(nullptr));
    EXPECT_FALSE(ValidateLogLevel(nullptr));
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"ERROR : UserPreferences : Failed to validate the "
                                                     "preferences as the object is invalid"}));
}
} // namespace
} // namespace zu::dlvo
