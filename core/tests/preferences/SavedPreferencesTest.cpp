/*
 * Tests the user preferences file that lives in the installation root's config folder. It covers
 * the C API calls and the lower-level WritePreferences, WritePreferencesToStream and
 * ReadPreferencesFromText. Reading merges the file over the defaults, keeps the defaults' value
 * types, sanitizes, and returns null for missing or invalid content. Writing validates first and
 * merges over the unexpanded defaults unless asked not to. A failed write leaves what was already
 * on disk. A last test removes the installation root and shows that nothing is then read or
 * written in the working folder.
 */
#include "PreferencesTestSupport.h"
#include "zu/testing/InstallationRoot.h"
#include "zu/testing/LogCapture.h"
#include "zu/testing/TemporaryFolder.h"

#include "containers/CompoundReaders.h"
#include "preferences/GetPreference.h"
#include "preferences/PreferenceValues.h"
#include "preferences/SavedPreferences.h"
#include "zu/api/DelvoPreferences.h"
#include "json/JsonReading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>

#include <unistd.h>

namespace zu::dlvo
{
namespace
{
using utility::OwnedPtr;
using zu::testing::LogCapture;
using zu::testing::ReadFileIfPresent;
using zu::testing::WriteWholeFile;

class SavedPreferences : public ::testing::Test
{
protected:
    std::filesystem::path ConfigFolder() const { return root_.Path() / "config"; }
    std::filesystem::path SavedFile() const { return ConfigFolder() / "DelvoUserPreferences.json"; }
    void Save(const std::string& text)
    {
        // The config folder is created first so that the file can be written into it.
        std::filesystem::create_directories(ConfigFolder());
        WriteWholeFile(SavedFile(), text);
    }
    static OwnedPtr<containers::ICompoundObject> OnlyLogLevel(const char* level)
    {
        std::vector<containers::NamedValue> values;
        values.push_back(MakeTextPreference("LogLevel", level));
        return testing::MakePreferences(std::move(values));
    }

    zu::testing::TemporaryFolder root_;
    zu::testing::ScopedInstallationRoot installation_{root_.Path()};
};

TEST_F(SavedPreferences, PathLiesInTheConfigurationFolder)
{
    EXPECT_EQ(GetSavedPreferencesPath(), SavedFile());
    const std::string full = SavedFile().string();
    char buffer[8];
    std::memset(buffer, 'x', sizeof buffer);
    // An 8-byte buffer receives the first 7 characters of the path plus a terminator, and the call
    // returns 7. A size of 0 writes nothing and returns 0.
    EXPECT_EQ(ZuDelvoSavedPreferencesPath(sizeof buffer, buffer), 7u);
    EXPECT_EQ(std::string(buffer), full.substr(0, 7));
    EXPECT_EQ(ZuDelvoSavedPreferencesPath(0, buffer), 0u);
}

TEST_F(SavedPreferences, ReadFillsMissingKeysFromTheDefaultsInTheirOwnTypes)
{
    Save(R"({"ImageWidth": 1280, "LogLevel": "Debug", "DelvoOutputRootPath": "/out/"})");
    const OwnedPtr<containers::ICompoundObject> prefs(ZuDelvoReadSavedPreferences());
    ASSERT_NE(prefs, nullptr);
    // 23 keys result: the 3 from the file plus the 20 other defaults. The JSON integer for
    // ImageWidth is kept as the default's uint32_t, LogLevel is lower-cased and the output path
    // loses its trailing slash.
    EXPECT_EQ(prefs->GetCount(), 23u);
    EXPECT_TRUE(prefs->Has("ImageWidth", &utility::TypeInfoOf<std::uint32_t>()));
    EXPECT_EQ(GetPreference<std::int32_t>(prefs.get(), "ImageWidth"), 1280);
    EXPECT_EQ(GetPreference<std::string>(prefs.get(), "LogLevel"), "debug");
    EXPECT_EQ(GetPreference<std::string>(prefs.get(), "DelvoOutputRootPath"), "/out");
}

TEST_F(SavedPreferences, ReadRefusesInvalidOrMissingFiles)
{
    // No file at all, an unknown key, an invalid LogLevel and malformed JSON each give null.
    EXPECT_EQ(ZuDelvoReadSavedPreferences(), nullptr);
    for (const char* text : {R"({"Unknown": 1})", R"({"LogLevel": "verbose"})", "{ not json"})
    {
        Save(text);
        EXPECT_EQ(ZuDelvoReadSavedPreferences(), nullptr) << text;
    }
}

TEST_F(SavedPreferences, ReadLogsWhereItLooks)
{
    const LogCapture log;
    ZuDelvoReadSavedPreferences();
    const std::vector<std::string> lines = log.Lines();
    ASSERT_FALSE(lines.empty());
    // The first line logged names the full path of the file that is looked for.
    EXPECT_EQ(lines.front(), "INFO : DelvoAPI : Loading Delvo UserPreferences at location: '" +
                                 SavedFile().string() + "' ...");
}

TEST_F(SavedPreferences, WriteMergesOverTheDefaultsInKeyOrder)
{
    // Only LogLevel is given. The file holds all 23 keys, and the other defaults are written
    // unexpanded.
    ASSERT_EQ(ZuDelvoWriteSavedPreferences(OnlyLogLevel("debug").get()), 0);
    const auto written = utility::ReadJsonObject(ReadFileIfPresent(SavedFile()));
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->GetCount(), 23u);
    EXPECT_EQ(GetPreference<std::string>(written.get(), "LogLevel"), "debug");
    EXPECT_EQ(GetPreference<std::string>(written.get(), "DelvoOutputRootPath"),
              "${ZU_DELVO_USER_DIR}/data/delvo/");
    const std::string text = ReadFileIfPresent(SavedFile());
    // Key positions in the text must follow key order.
    EXPECT_LT(text.find("\"DelvoOutputRootPath\""), text.find("\"ExportCameraAlembic\""));
    EXPECT_LT(text.find("\"PixelAspect\""), text.find("\"RetargetOpticalFilmOffsetRelativeInMm\""));
    // Nothing but the file is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(ConfigFolder()), {}), 1);
}

TEST_F(SavedPreferences, NullOrInvalidObjectsFail)
{
    // Null and the invalid level "loud" return 1 from both calls, while "error" validates with 0.
    // No failed call creates the file.
    EXPECT_EQ(ZuDelvoWriteSavedPreferences(nullptr), 1);
    EXPECT_EQ(ZuDelvoValidatePreferences(nullptr), 1);
    EXPECT_EQ(ZuDelvoWriteSavedPreferences(OnlyLogLevel("loud").get()), 1);
    EXPECT_EQ(ZuDelvoValidatePreferences(OnlyLogLevel("loud").get()), 1);
    EXPECT_EQ(ZuDelvoValidatePreferences(OnlyLogLevel("error").get()), 0);
    EXPECT_FALSE(std::filesystem::exists(SavedFile()));
}

TEST_F(SavedPreferences, WriteReplacesTheExtension)
{
    const auto prefs = OnlyLogLevel("info");
    // Any extension is replaced by .json and a bare name gains it. With merging off, the file
    // holds only the one key given.
    EXPECT_TRUE(WritePreferences(prefs.get(), root_.Path() / "other" / "prefs.txt", false));
    EXPECT_TRUE(WritePreferences(prefs.get(), root_.Path() / "other" / "bare", false));
    EXPECT_TRUE(std::filesystem::exists(root_.Path() / "other" / "prefs.json"));
    EXPECT_TRUE(std::filesystem::exists(root_.Path() / "other" / "bare.json"));
    const auto written = utility::ReadJsonObject(ReadFileIfPresent(root_.Path() / "other" / "bare.json"));
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->GetCount(), 1u);
}

TEST_F(SavedPreferences, AFailedReplacementKeepsWhatWasThere)
{
    // A folder in the file's place cannot be replaced by a file.
    const std::filesystem::path target = root_.Path() / "blocked.json";
    std::filesystem::create_directories(target / "kept");
    const LogCapture log;
    // Merging is on and the write fails. The blocking folder and its contents remain, the root
    // still holds only that one entry, and a single error names the target.
    EXPECT_FALSE(WritePreferences(OnlyLogLevel("info").get(), target, true));
    EXPECT_TRUE(std::filesystem::is_directory(target / "kept"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root_.Path()), {}), 1);
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{"ERROR : UserPreferences : Failed to write preferences to \"" +
                                        target.string() + "\""}));
}

TEST_F(SavedPreferences, AParentThatIsAFileIsReported)
{
    WriteWholeFile(root_.Path() / "file", "x");
    const LogCapture log;
    EXPECT_FALSE(WritePreferences(OnlyLogLevel("info").get(), root_.Path() / "file" / "prefs.json", true));
    ASSERT_EQ(log.Lines().size(), 1u);
    // Only the prefix of the warning is compared, because the rest carries the reason reported by
    // the system.
    EXPECT_EQ(log.Lines()[0].rfind(
                  "WARNING : UserPreferences : failed to find or create parent directory becuase \"", 0),
              0u)
        << log.Lines()[0];
}

TEST_F(SavedPreferences, WritesToAStreamWithoutMerging)
{
    std::ostringstream stream;
    // With merging off, only the one key reaches the stream. Null input fails even with merging
    // on.
    EXPECT_TRUE(WritePreferencesToStream(OnlyLogLevel("warning").get(), stream, false));
    const auto written = utility::ReadJsonObject(stream.str());
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->GetCount(), 1u);
    EXPECT_FALSE(WritePreferencesToStream(nullptr, stream, true));
}

TEST_F(SavedPreferences, ReadFromTextUsesTheSameRules)
{
    const OwnedPtr<containers::ICompoundObject> prefs(
        ReadPreferencesFromText(R"({"FBXFileStructure": "ASCII"})"));
    ASSERT_NE(prefs, nullptr);
    // Text reading follows the same rules as file reading: the text is lower-cased, and a number
    // where text is expected gives null.
    EXPECT_EQ(GetPreference<std::string>(prefs.get(), "FBXFileStructure"), "ascii");
    EXPECT_EQ(ReadPreferencesFromText(R"({"FBXFileStructure": 3})"), nullptr);
}

// The working folder of the process is changed for the test and put back afterwards.
class WorkingFolder
{
public:
    // The previous folder is saved before the change, and the destructor restores it, so a failing
    // assertion still puts the folder back.
    explicit WorkingFolder(const std::filesystem::path& folder) : previous_(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    ~WorkingFolder() { std::filesystem::current_path(previous_); }

private:
    std::filesystem::path previous_;
};

TEST(SavedPreferencesWithoutRoot, NothingIsReadOrWrittenInTheWorkingFolder)
{
    zu::testing::TemporaryFolder cwd;
    // With no installation root, the path call returns 0 and leaves an empty string, reading gives
    // null and writing returns 1.
    const zu::testing::ScopedInstallationRoot installation(std::nullopt);
    const WorkingFolder working(cwd.Path());
    const LogCapture log;
    char buffer[16] = "untouched";
    EXPECT_EQ(ZuDelvoSavedPreferencesPath(sizeof buffer, buffer), 0u);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(ZuDelvoReadSavedPreferences(), nullptr);
    std::vector<containers::NamedValue> values;
    values.push_back(MakeTextPreference("LogLevel", "info"));
    EXPECT_EQ(ZuDelvoWriteSavedPreferences(testing::MakePreferences(std::move(values)).get()), 1);
    // The working folder stays empty, so neither call fell back to a relative path.
    EXPECT_TRUE(std::filesystem::is_empty(cwd.Path()));
    const std::string warning =
        "WARNING : DelvoAPI : The Delvo UserPreferences are neither read nor saved as the "
        "environment variable \"ZU_DELVO_ROOT_DIR\" is not set";
    const std::vector<std::string> lines = log.Lines();
    // One cause, reported once, though both reading and saving met it.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), warning), 1);
}
} // namespace
} // namespace zu::dlvo
