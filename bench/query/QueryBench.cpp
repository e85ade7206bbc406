#include "RecordingWriter.h"
#include "query/DirectoryNode.h"
#include "query/ExecuteQuery.h"
#include "query/TakeDataNode.h"
#include "query/TakeQueryFactory.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace
{

constexpr int kProjects = 20;
constexpr int kTakesPerProject = 100;

// A recordings folder of 2,000 takes over 20 projects, written once per run and removed at exit.
class LargeRecording
{
public:
    LargeRecording()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zu-query-bench-XXXXXX").string();
        root_ = ::mkdtemp(pattern.data());
        for (int project = 0; project < kProjects; ++project)
        {
            zu::recwriter::RecordingOptions options;
            options.root = root_;
            options.project = "Project" + std::to_string(project);
            options.sessionId = 1000 + project;
            options.takeCount = kTakesPerProject;
            options.framesPerTake = 2;
            options.seed = static_cast<uint64_t>(project) + 1;
            zu::recwriter::WriteRecording(options);
        }
    }
    ~LargeRecording()
    {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    const std::filesystem::path& Root() const { return root_; }

private:
    std::filesystem::path root_;
};

const LargeRecording& Recording()
{
    static const LargeRecording recording;
    return recording;
}

// What the take listing does: the take query over the folder, then every take decoded once more.
void BM_ListTakes(benchmark::State& state)
{
    namespace query = zu::dlvo::query;
    const auto& root = Recording().Root();
    int64_t takes = 0;
    for (auto _ : state)
    {
        const auto components = query::TakeQueryFactory().Create();
        const auto start = std::make_shared<query::DirectoryNode>(std::filesystem::directory_entry(root));
        const auto nodes =
            query::ExecuteQuery(start, query::GetDefaultSchema(), components.begin(), components.end());
        for (const auto& node : nodes)
        {
            auto& take = static_cast<query::TakeDataNode&>(*node).GetHandle().GetTake();
            benchmark::DoNotOptimize(take);
        }
        if (nodes.size() != static_cast<size_t>(kProjects * kTakesPerProject))
        {
            state.SkipWithError("unexpected take count");
            break;
        }
        takes += static_cast<int64_t>(nodes.size());
    }
    state.counters["takes_per_second"] =
        benchmark::Counter(static_cast<double>(takes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ListTakes)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
