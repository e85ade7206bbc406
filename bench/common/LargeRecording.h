#pragma once

#include "RecordingWriter.h"
#include "zu/testing/TemporaryFolder.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace zu::bench
{

constexpr int kProjects = 20;
constexpr int kTakesPerProject = 100;
constexpr std::size_t kTakes = std::size_t{kProjects} * kTakesPerProject;

// A recordings folder of 2,000 takes over 20 projects, written by the project's recording writer and
// removed with the folder.
class LargeRecording
{
public:
    LargeRecording()
    {
        for (int project = 0; project < kProjects; ++project)
        {
            zu::recwriter::RecordingOptions options;
            options.root = folder_.Path();
            options.project = "Project" + std::to_string(project);
            options.sessionId = 1000 + project;
            options.takeCount = kTakesPerProject;
            options.framesPerTake = 2;
            options.seed = static_cast<uint64_t>(project) + 1;
            zu::recwriter::WriteRecording(options);
        }
    }

    const std::filesystem::path& Root() const { return folder_.Path(); }

private:
    zu::testing::TemporaryFolder folder_{"zu-large-recording-bench"};
};

// Written once per run, on first use, and removed at exit.
inline const LargeRecording& Recording()
{
    static const LargeRecording recording;
    return recording;
}

} // namespace zu::bench
