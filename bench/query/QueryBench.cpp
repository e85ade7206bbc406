/*
 * Times the take listing over the shared large recording: each iteration runs the take query from
 * a directory node at the recording's root and reads the take of every node it returns.
 */
#include "LargeRecording.h"
#include "query/ExecuteQuery.h"
#include "query/NodeKinds.h"
#include "query/QueryFactory.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace
{

using zu::bench::kTakes;
using zu::bench::Recording;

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
            // The cast assumes every node the take query returns is a take data node.
            auto& take = static_cast<query::TakeDataNode&>(*node).GetHandle().GetTake();
            benchmark::DoNotOptimize(take);
        }
        // A count other than kTakes ends the run with an error, so a wrong result cannot pass as a
        // fast one.
        if (nodes.size() != kTakes)
        {
            state.SkipWithError("unexpected take count");
            break;
        }
        takes += static_cast<int64_t>(nodes.size());
    }
    // kIsRate divides the summed take count by the elapsed seconds.
    state.counters["takes_per_second"] =
        benchmark::Counter(static_cast<double>(takes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ListTakes)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
