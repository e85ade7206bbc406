#pragma once

#include "NamingTestSupport.h"
#include "api/DelvoAPI.h"
#include "api/ExportDriver.h"
#include "api/OutputConfig.h"
#include "containers/Builders.h"
#include "preferences/PreferenceValues.h"
#include "zu/testing/DefaultHandlerScope.h"
#include "zu/testing/InstallationRoot.h"

#include <fmt/format.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace zu::dlvo::testing
{
// What the take export handed to the export driver, as the recording driver keeps it.
struct DriverCall
{
    std::string takeId;
    std::string mediaSource;
    std::optional<time::TimecodeRange> contextRange;
    std::string outputPath;
};

// Stands in for the export pipeline: records what a take export hands over and, when asked, writes one
// file where the camera track's file would go.
class RecordingExportDriver final : public exporter::ExportDriver
{
public:
    void ExportMediaSourceTracks(const take::Take& take, const take::MediaSource& source,
                                 query::DirectoryNode&, const OutputConfig& output,
                                 const containers::ICompoundObject*, exporter::PointCloudFormats,
                                 take::Context* context) override;

    // What it was handed, oldest first.
    std::vector<DriverCall> calls;
    // When set, it writes one small file at the camera track's file path, as a writer would.
    bool writesFiles = false;
};

// The values of one take file.
struct TakeFile
{
    std::string id;
    std::string project = "P1";
    int64_t sessionId = 1234;
    std::string recordedStart = "2024-03-05T10:00:00.000Z";
    std::string shot = "SH1";
    std::string sequence = "S1";
    int takeNumber = 3;
    std::vector<std::string> mediaSources{"CamA"};
};

// The take file in the recording application's key layout.
inline std::string TakeJson(const TakeFile& take)
{
    std::string sources;
    int id = 1;
    for (const std::string& name : take.mediaSources)
    {
        sources +=
            fmt::format(R"({}{{"type": "ZuviCamera", "id": {}, "version": "2", "tracks": ["Camera", "Audio"],
"source.name": "{}", "source.description": ""}})",
                        sources.empty() ? "" : ", ", id++, name);
    }
    return fmt::format(
        R"({{"id": "{}", "state": "noerror", "project": "{}", "session_id": {}, "framerate": 25.0,
"framemode": "Progressive",
"slate": {{"project": "{}", "sequence": "{}", "shot": "{}", "take_number": {}}},
"media_sources": [{}],
"timecode_recorded": {{"start": {{"hours": 10, "minutes": 0, "seconds": 0, "frames": 0}},
                       "end": {{"hours": 10, "minutes": 0, "seconds": 10, "frames": 0}}}},
"timepoint_recorded": {{"start": "{}", "end": "{}"}}}})",
        take.id, take.project, take.sessionId, take.project, take.sequence, take.shot, take.takeNumber,
        sources, take.recordedStart, take.recordedStart);
}

// "<root>/<project>/<session>/Take/<id>.json"; the project folder is named plainly whatever the take says.
inline void WriteTakeFile(const std::filesystem::path& recordings, const TakeFile& take,
                          const std::string& projectFolder = "Demo")
{
    const auto folder = recordings / projectFolder / std::to_string(take.sessionId) / "Take";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / (take.id + ".json"), std::ios::binary) << TakeJson(take);
}

// The ids of a collection, in its order.
inline std::vector<std::string> IdsOf(take::ITakeCollection* takes)
{
    std::vector<std::string> ids;
    for (std::uint32_t index = 0; index < takes->GetCount(); ++index)
    {
        ids.emplace_back(takes->GetAt(index)->GetId());
    }
    takes->Release();
    return ids;
}

struct RecordedError
{
    std::int32_t value;
    std::string category;
    std::string message;

    bool operator==(const RecordedError&) const = default;
};

inline std::vector<RecordedError> ErrorsOf(const api::IDelvoAPI& core)
{
    std::vector<RecordedError> errors;
    for (std::uint32_t index = 0; index < core.ErrorCount(); ++index)
    {
        RecordedError error{0, std::string(64, '\0'), std::string(512, '\0')};
        core.GetError(index, &error.value, error.category.size(), error.category.data(), error.message.size(),
                      error.message.data());
        error.category.resize(error.category.find('\0'));
        error.message.resize(error.message.find('\0'));
        errors.push_back(error);
    }
    return errors;
}

// A core object whose installation root is a fresh folder, with the recordings below "rec" and the output
// below "out" (neither created).
class CoreObjectFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        installation_.emplace(folder_.Path());
        defaultHandler_.emplace();
        core_ = api::CreateDelvoAPIShared(driver_);
        ASSERT_NE(core_, nullptr);
        std::filesystem::create_directories(Recordings());
        SetRoots(Recordings().string(), Output().string());
    }

    void TearDown() override
    {
        core_.reset();
        defaultHandler_.reset();
        installation_.reset();
    }

    std::vector<DriverCall>& DriverCalls() { return driver_->calls; }
    void SetDriverWritesFiles(bool writes) { driver_->writesFiles = writes; }

    std::filesystem::path Recordings() const { return folder_.Path() / "rec"; }
    std::filesystem::path Output() const { return folder_.Path() / "out"; }

    void SetPreferences(std::vector<containers::NamedValue> values)
    {
        const auto preferences = containers::MakeCompound(values);
        ASSERT_TRUE(core_->SetPreferences(preferences.get(), false));
    }

    void SetRoots(const std::string& recordings, const std::string& output,
                  const std::string& pathFormat = {})
    {
        std::vector<containers::NamedValue> values;
        values.push_back(MakeTextPreference("HarrowenRecordingsRootPath", recordings.c_str()));
        values.push_back(MakeTextPreference("DelvoOutputRootPath", output.c_str()));
        if (!pathFormat.empty())
        {
            values.push_back(MakeTextPreference("OutputPathFormat", pathFormat.c_str()));
        }
        SetPreferences(std::move(values));
    }

    // The first take of the recordings with that id.
    std::optional<take::Take> FindTake(const std::string& id)
    {
        const char* ids[] = {id.c_str()};
        take::ITakeCollection* takes = core_->GetTakesByIds(ids, 1);
        std::optional<take::Take> found;
        if (takes->GetCount() > 0)
        {
            found = dynamic_cast<const take::Take&>(*takes->GetAt(0));
        }
        takes->Release();
        return found;
    }

    TemporaryFolder folder_;
    std::optional<zu::testing::ScopedInstallationRoot> installation_;
    std::optional<zu::testing::DefaultHandlerScope> defaultHandler_;
    std::shared_ptr<RecordingExportDriver> driver_ = std::make_shared<RecordingExportDriver>();
    std::shared_ptr<api::IDelvoAPI> core_;
};
} // namespace zu::dlvo::testing
