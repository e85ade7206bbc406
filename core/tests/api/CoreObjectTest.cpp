// The core object through the real core library, as another library sees it. The installation root of
// the whole process is a temporary folder set before the first object is made.
#include "containers/CompoundReaders.h"
#include "zu/api/DelvoPreferences.h"
#include "zu/api/IDelvoAPI.h"
#include "zu/testing/InstallationRoot.h"
#include "zu/testing/TemporaryFolder.h"
#include "json/JsonReading.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

namespace zu::api
{
namespace
{
// A function-local static, so the global environment's SetUp can set it and later helpers can read
// it; it stays empty until SetUp runs.
std::filesystem::path& InstallationRoot()
{
    static std::filesystem::path root;
    return root;
}

class TemporaryInstallation : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // The folder is made before the root scope that points at it. TearDown resets them in
        // reverse, so the scope ends before its folder is deleted.
        folder_.emplace("zu-core-object");
        InstallationRoot() = folder_->Path();
        installation_.emplace(folder_->Path());
    }
    void TearDown() override
    {
        installation_.reset();
        folder_.reset();
    }

private:
    std::optional<zu::testing::TemporaryFolder> folder_;
    std::optional<zu::testing::ScopedInstallationRoot> installation_;
};

// gtest takes ownership of the environment and runs its SetUp before the first test; the pointer
// exists only to register it during static initialisation.
[[maybe_unused]] ::testing::Environment* const kInstallation =
    ::testing::AddGlobalTestEnvironment(new TemporaryInstallation);

std::filesystem::path SavedFile()
{
    // Below the installation root, where the core is expected to look for and write the saved
    // preferences.
    return InstallationRoot() / "config" / "DelvoUserPreferences.json";
}

void WriteSavedFile(const std::string& text)
{
    std::filesystem::create_directories(SavedFile().parent_path());
    // The temporary stream is flushed and closed at the end of the statement, so the file is
    // complete before the next CreateDelvoAPI reads it.
    std::ofstream(SavedFile()) << text;
}

std::string ReadSavedFile()
{
    std::ifstream file(SavedFile());
    // Reads the whole file; a missing file makes the stream fail, the range is empty, and an empty
    // string is returned.
    return std::string(std::istreambuf_iterator<char>(file), {});
}

std::string Text(const containers::ICompoundObject* prefs, const char* key)
{
    // "<missing>" is the fallback handed to GetOr, so a lookup that falls back shows a distinctive
    // text in a failed expectation.
    return containers::GetOr(key, *prefs, std::string("<missing>"));
}

using CoreObject = std::unique_ptr<IDelvoAPI, utility::Releaser>;

class CoreObjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // All tests share one installation root, so the saved file is deleted before each object
        // is made to give every test the no-file starting state.
        std::filesystem::remove(SavedFile());
        api_.reset(CreateDelvoAPI());
        ASSERT_NE(api_, nullptr);
    }

    struct ErrorRecord
    {
        // -99 stays in place when GetError writes no value, so such a case shows up in the
        // comparison.
        std::int32_t value = -99;
        std::string category;
        std::string message;
        bool operator==(const ErrorRecord&) const = default;
    };
    ErrorRecord GetError(std::uint32_t index) const
    {
        ErrorRecord record;
        char category[128] = {};
        char message[512] = {};
        // The buffer sizes passed include room for the terminator. The zeroed arrays read as empty
        // strings if GetError writes nothing.
        api_->GetError(index, &record.value, sizeof category, category, sizeof message, message);
        record.category = category;
        record.message = message;
        return record;
    }

    CoreObject api_;
};

TEST_F(CoreObjectTest, WithoutSavedFileHoldsTheSanitisedDefaults)
{
    const containers::ICompoundObject* prefs = api_->GetPreferences();
    ASSERT_NE(prefs, nullptr);
    // Expected without a saved file: 23 entries, the level held lowercase as "info", and both root
    // paths joined onto the installation root. Loading records no error and writes no file.
    EXPECT_EQ(prefs->GetCount(), 23u);
    EXPECT_EQ(Text(prefs, "LogLevel"), "info");
    EXPECT_EQ(Text(prefs, "HarrowenRecordingsRootPath"), (InstallationRoot() / "data/harrowen").string());
    EXPECT_EQ(Text(prefs, "DelvoOutputRootPath"), (InstallationRoot() / "data/delvo").string());
    EXPECT_EQ(api_->ErrorCount(), 0u);
    EXPECT_FALSE(std::filesystem::exists(SavedFile()));
}

TEST_F(CoreObjectTest, StartsFromAValidSavedFileOnly)
{
    // A valid file is taken in: ImageWidth is held as a 32-bit unsigned value, and the level
    // "DEBUG" is held lowercase as "debug".
    WriteSavedFile(R"({"ImageWidth": 1280, "LogLevel": "DEBUG"})");
    CoreObject fromFile(CreateDelvoAPI());
    ASSERT_NE(fromFile, nullptr);
    EXPECT_TRUE(fromFile->GetPreferences()->Has("ImageWidth", &utility::TypeInfoOf<std::uint32_t>()));
    EXPECT_EQ(containers::GetOr("ImageWidth", *fromFile->GetPreferences(), 0), 1280);
    EXPECT_EQ(Text(fromFile->GetPreferences(), "LogLevel"), "debug");

    // "verbose" fails validation, so this object does not take the file's level and holds the
    // default "info".
    WriteSavedFile(R"({"LogLevel": "verbose"})");
    CoreObject fromDefaults(CreateDelvoAPI());
    ASSERT_NE(fromDefaults, nullptr);
    EXPECT_EQ(Text(fromDefaults->GetPreferences(), "LogLevel"), "info");
}

TEST_F(CoreObjectTest, InvalidPreferencesLeaveTheArgumentErrorAndTheHeldObject)
{
    const containers::ICompoundObject* held = api_->GetPreferences();
    // Each call's scope empties the list first, so after two failing calls only the second call's
    // validation record is left.
    EXPECT_FALSE(api_->SetPreferences(nullptr, true));
    const auto verbose = utility::ReadJsonObject(R"({"LogLevel": "verbose"})");
    EXPECT_FALSE(api_->SetPreferences(verbose.get(), true));
    // Failed validation keeps the same held object with unchanged contents, and nothing is saved
    // even though saving was requested.
    EXPECT_EQ(api_->GetPreferences(), held);
    EXPECT_EQ(Text(held, "LogLevel"), "info");
    ASSERT_EQ(api_->ErrorCount(), 1u);
    EXPECT_EQ(
        GetError(0),
        (ErrorRecord{1, "Generic",
                     "invalid argument \"object\" because \"one or more preferences failed validation\""}));
    EXPECT_FALSE(std::filesystem::exists(SavedFile()));
}

TEST_F(CoreObjectTest, GetErrorFollowsTheCallerBufferRule)
{
    api_->SetPreferences(nullptr, false);
    ASSERT_EQ(api_->ErrorCount(), 1u);

    // Eight-byte buffers filled with '#' show exactly which bytes GetError writes.
    char category[8];
    char message[8];
    std::memset(category, '#', sizeof category);
    std::memset(message, '#', sizeof message);
    std::int32_t value = -5;
    // A category size of 4 cuts "Generic" to "Gen" plus a terminator, and a message size of 1
    // leaves room only for the terminator. The bytes after them keep their '#'.
    api_->GetError(0, &value, 4, category, 1, message);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(std::string(category, 8), std::string("Gen\0####", 8));
    EXPECT_EQ(std::string(message, 8), std::string("\0#######", 8));

    std::memset(category, '#', sizeof category);
    // A size of zero writes nothing, not even a terminator.
    api_->GetError(0, &value, 0, category, 0, message);
    EXPECT_EQ(std::string(category, 8), std::string(8, '#'));

    value = -5;
    std::memset(message, '#', sizeof message);
    // An index equal to ErrorCount is out of range: the value and both buffers are left untouched,
    // so -5 and the '#' fill remain.
    api_->GetError(api_->ErrorCount(), &value, sizeof category, category, sizeof message, message);
    EXPECT_EQ(value, -5);
    EXPECT_EQ(std::string(category, 8), std::string(8, '#'));
    EXPECT_EQ(std::string(message, 8), std::string(8, '#'));
}

TEST_F(CoreObjectTest, EachScopedCallStartsAnEmptyList)
{
    // A null take fails the call and is recorded as a Generic argument error.
    EXPECT_FALSE(api_->ExportTake(nullptr, nullptr));
    ASSERT_EQ(api_->ErrorCount(), 1u);
    EXPECT_EQ(GetError(0), (ErrorRecord{1, "Generic", "invalid argument \"take\" because \"it is null\""}));

    // Calls without a scope leave the list alone; the name's own record goes to the caller's reporter.
    api_->GetPreferences();
    char name[16] = {};
    api_->GetTakeName(nullptr, sizeof name, name);
    EXPECT_EQ(api_->ErrorCount(), 1u);

    // The next scoped call empties the list first: only its own record (no recordings folder) is left.
    const std::unique_ptr<dlvo::take::ITakeCollection, utility::Releaser> takes(api_->GetTakes());
    ASSERT_NE(takes, nullptr);
    ASSERT_EQ(api_->ErrorCount(), 1u);
    EXPECT_EQ(GetError(0).category, "FileSystem");
    // Only the start of the message is fixed; the rest depends on the temporary root.
    EXPECT_TRUE(GetError(0).message.starts_with("Harrowen root path is invalid ("));
}

TEST_F(CoreObjectTest, SavingWritesTheGivenObjectAndHoldsItSanitised)
{
    // The trailing slash shows sanitising: the held copy drops it, while the saved file keeps the
    // caller's text.
    const std::string output = (InstallationRoot() / "out").string() + "/";
    const auto prefs =
        utility::ReadJsonObject(R"({"DelvoOutputRootPath": ")" + output + R"(", "LogLevel": "Error"})");
    ASSERT_NE(prefs, nullptr);

    // With saving off, the sanitised copy is held and no file appears.
    ASSERT_TRUE(api_->SetPreferences(prefs.get(), false));
    EXPECT_FALSE(std::filesystem::exists(SavedFile()));
    EXPECT_EQ(Text(api_->GetPreferences(), "DelvoOutputRootPath"), output.substr(0, output.size() - 1));

    // With saving on, the file holds 23 entries although the object gave only two, with the path
    // and "Error" written exactly as given. The held copy is again sanitised to no trailing slash
    // and lowercase "error".
    ASSERT_TRUE(api_->SetPreferences(prefs.get(), true));
    const auto saved = utility::ReadJsonObject(ReadSavedFile());
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->GetCount(), 23u);
    EXPECT_EQ(Text(saved.get(), "DelvoOutputRootPath"), output);
    EXPECT_EQ(Text(saved.get(), "LogLevel"), "Error");
    EXPECT_EQ(Text(api_->GetPreferences(), "DelvoOutputRootPath"), output.substr(0, output.size() - 1));
    EXPECT_EQ(Text(api_->GetPreferences(), "LogLevel"), "error");
    // The caller's object is not sanitised.
    EXPECT_EQ(Text(prefs.get(), "LogLevel"), "Error");
}

TEST(PreferenceExports, ValidateAndPathFollowTheirRules)
{
    // A null object gives 1 and the defaults give 0. Repeated calls return the same defaults
    // pointer.
    EXPECT_EQ(ZuDelvoValidatePreferences(nullptr), 1);
    EXPECT_EQ(ZuDelvoValidatePreferences(ZuDelvoDefaultPreferences()), 0);
    EXPECT_EQ(ZuDelvoDefaultPreferences(), ZuDelvoDefaultPreferences());
    char buffer[4096];
    // The returned length excludes the terminator, because the first length bytes alone must equal
    // the path.
    const std::size_t length = ZuDelvoSavedPreferencesPath(sizeof buffer, buffer);
    EXPECT_EQ(std::string(buffer, length), SavedFile().string());
}
} // namespace
} // namespace zu::api
