#pragma once

#include "CliExport.h"
#include "zu/testing/Recording.h"
#include "zu/testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace zu::dlvo::endtoend
{

// The one file of the folder whose name ends with the suffix; fails the test when there is not
// exactly one.
inline std::filesystem::path OneFileEndingWith(const std::filesystem::path& folder, const std::string& suffix)
{
    std::vector<std::filesystem::path> found;
    for (const std::string& name : SortedFileNames(folder))
        if (name.ends_with(suffix))
            found.push_back(folder / name);
    EXPECT_EQ(found.size(), 1u) << "files ending with " << suffix << " in " << folder;
    return found.empty() ? std::filesystem::path() : found.front();
}

// A fresh installation root per test, a recording written into it by the recording writer (one take of
// ten camera samples at 25 fps from 10:00:00:00), and ZuDelvoCli to export it.
class EndToEndTest : public ::testing::Test
{
protected:
    static constexpr int kFrames = 10;
    static constexpr double kRate = 25.0;

    zu::testing::SampleRecording Record(bool pointCloud = false)
    {
        return zu::testing::WriteSampleRecording(cli_.Recordings(),
                                                 [&](recwriter::RecordingOptions& options)
                                                 {
                                                     options.framesPerTake = kFrames;
                                                     options.frameRate = kRate;
                                                     options.pointCloud = pointCloud;
                                                 });
    }

    static const std::string& TakeId(const zu::testing::SampleRecording& recording)
    {
        return recording.written.takes.front().id;
    }

    zu::testing::TemporaryFolder root_{"zu-endtoend"};
    CliInstallation cli_{root_.Path()};
};

} // namespace zu::dlvo::endtoend
