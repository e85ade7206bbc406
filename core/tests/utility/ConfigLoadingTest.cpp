/*
 * Exercises loading JSON configuration from text or from files into compound objects. With
 * ConfigTexts::kExpandVariables, ${NAME} references in the string members of objects are replaced
 * from the environment at any depth, while strings inside arrays are left alone. kAsWritten keeps
 * every text unchanged. A failed load returns false or nullptr, leaves the target compound as it
 * was and logs an error record, except that a file with a wrong extension is refused silently.
 * File loads also check that the path is a file this process can read.
 */
#include "utility/ConfigLoading.h"

#include "../json/JsonReadingSupport.h"
#include "ScopedVariables.h"
#include "zu/testing/TemporaryFolder.h"
#include "zu/testing/UnprivilegedFileAccess.h"

#include <gtest/gtest.h>

namespace zu::utility
{
namespace
{

namespace fs = std::filesystem;
using namespace zu::testing;
using zu::containers::ITypelessVectorObject;
using zu::log::Level;

// Builds the record LoadConfig is expected to log: error level, the function's qualified name as
// source, and the given message.
CapturedLog LoadConfigError(std::string message)
{
    return {Level::Error, "zu::utility::LoadConfig", std::move(message)};
}

class ConfigLoadingTest : public ::testing::Test
{
protected:
    TemporaryFolder temp;
    ScopedVariables variables;
};

TEST_F(ConfigLoadingTest, ExpandsTextMembersOfCompoundsOnly)
{
    variables.Set("ZU_X_VALUE", "expanded");
    const std::string json = R"({"a": "${ZU_X_VALUE}", "b": {"c": ["${ZU_X_VALUE}"], "d": "${ZU_X_VALUE}",
                                 "e": {"f": "<${ZU_X_VALUE}>"}}, "n": 1})";
    // Members are addressed by slash-separated paths, so "b/e/f" reaches f inside e inside b. The
    // reference inside "<...>" is replaced where it stands.
    const auto config = LoadConfig(std::string_view(json), ConfigTexts::kExpandVariables);
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(MemberAs<std::string>(*config, "a"), "expanded");
    EXPECT_EQ(MemberAs<std::string>(*config, "b/d"), "expanded");
    EXPECT_EQ(MemberAs<std::string>(*config, "b/e/f"), "<expanded>");
    const auto list = Member(*config, "b/c");
    // The array element is fetched through ITypelessVectorObject and held by OwnedPtr. Its text
    // still shows the reference because array elements are not expanded.
    const OwnedPtr<ISharedTypelessObject> element(
        zu::containers::GetObject<ITypelessVectorObject>(*list)->At(0));
    EXPECT_EQ(zu::containers::Cast<std::string>(element.get()), "${ZU_X_VALUE}");

    const auto untouched = LoadConfig(std::string_view(json), ConfigTexts::kAsWritten);
    EXPECT_EQ(MemberAs<std::string>(*untouched, "a"), "${ZU_X_VALUE}");
}

TEST_F(ConfigLoadingTest, FailuresLeaveTheTargetAsItWas)
{
    auto target = NewCompound();
    SetMember(*target, "keep", MakePlainValue<int32_t>(1));
    LogCapture recorder;
    // A root array is no compound and a null target has nowhere to receive members, so both loads
    // fail and the member set beforehand survives.
    EXPECT_FALSE(LoadConfigFromString("[1]", ConfigTexts::kExpandVariables, target.get()));
    EXPECT_FALSE(LoadConfigFromString("{}", ConfigTexts::kExpandVariables, nullptr));
    EXPECT_EQ(MemberAs<int32_t>(*target, "keep"), 1);
    EXPECT_EQ(LoadConfig(std::string_view("5"), ConfigTexts::kExpandVariables), nullptr);
    // Three failures above leave only two records, so one of them fails without logging.
    EXPECT_EQ(recorder.Records().size(), 2u);
}

TEST_F(ConfigLoadingTest, ReadsJsonFilesOfAnyCase)
{
    variables.Set("ZU_X_VALUE", "v");
    // The extension check ignores case, and a name with no extension at all is accepted too.
    for (const std::string name : {"settings.JSON", "settings.json", "settings"})
    {
        const fs::path file = temp.WriteFile(name, R"({"a": "${ZU_X_VALUE}"})");
        auto target = NewCompound();
        EXPECT_TRUE(LoadConfigFromFile(file, ConfigTexts::kExpandVariables, target.get())) << name;
        EXPECT_EQ(MemberAs<std::string>(*target, "a"), "v") << name;
    }
}

TEST_F(ConfigLoadingTest, RejectsWhatIsNoReadableJsonFile)
{
    const fs::path text = temp.WriteFile("settings.txt", "{}");
    const fs::path folder = temp.Path() / "folder.json";
    fs::create_directory(folder);
    const fs::path missing = temp.Path() / "missing.json";
    const fs::path array = temp.WriteFile("array.json", "[]");

    LogCapture recorder;
    auto target = NewCompound();
    EXPECT_FALSE(LoadConfigFromFile(text, ConfigTexts::kAsWritten, target.get()));
    EXPECT_TRUE(recorder.Records().empty()) << "a wrong extension is no error";
    EXPECT_FALSE(LoadConfigFromFile(folder, ConfigTexts::kAsWritten, target.get()));
    EXPECT_FALSE(LoadConfigFromFile(missing, ConfigTexts::kAsWritten, target.get()));
    // A readable .json file whose root is an array fails inside the JSON reader, which logs the
    // third expected record.
    EXPECT_EQ(LoadConfig(array, ConfigTexts::kAsWritten), nullptr);
    EXPECT_EQ(
        recorder.Records(),
        (std::vector{LoadConfigError("Path \"" + folder.string() + "\" is invalid"),
                     LoadConfigError("Path \"" + missing.string() + "\" is invalid"),
                     ReadJsonError("Failed to read Json because the expected root object was not found")}));
}

TEST_F(ConfigLoadingTest, ChecksWhetherThisProcessCanRead)
{
    const zu::testing::UnprivilegedFileAccess unprivileged(temp.Path());
    if (!unprivileged.Holds())
    {
        GTEST_SKIP() << unprivileged.Reason();
    }
    const fs::path own = temp.WriteFile("own.json", R"({"a": 1})");
    fs::permissions(own, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_NE(LoadConfig(own, ConfigTexts::kAsWritten), nullptr) << "a private file of the user is readable";

    const fs::path locked = temp.WriteFile("locked.json", "{}");
    fs::permissions(locked, fs::perms::none);
    const fs::path hidden = temp.WriteFile("closed/inner.json", "{}");
    // The folder keeps read but loses execute permission, so its inner file cannot be reached
    // although it exists.
    fs::permissions(temp.Path() / "closed", fs::perms::owner_read);
    LogCapture recorder;
    EXPECT_EQ(LoadConfig(locked, ConfigTexts::kAsWritten), nullptr);
    EXPECT_EQ(LoadConfig(hidden, ConfigTexts::kAsWritten), nullptr);
    EXPECT_EQ(recorder.Records(),
              (std::vector{
                  LoadConfigError("User 'Owner' has no read access to path \"" + locked.string() + "\""),
                  LoadConfigError("User 'Owner' has no read access to path \"" + hidden.string() + "\"")}));
}

} // namespace
} // namespace zu::utility
