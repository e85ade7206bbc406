// Listing 2,000 takes over 20 projects as the core lists them (the take query over the folder, every
// take decoded, newest first) beside the bare baseline in the same program: walking the folder tree
// and parsing every take file with RapidJSON.
#include "LargeRecording.h"
#include "api/TakeListing.h"
#include "log/Log.h"

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace
{

using zu::bench::kTakes;
using zu::bench::Recording;

// Logs nothing while it lives, so that the listing's own log lines stay out of the figures.
class QuietLog
{
public:
    QuietLog() : scope_(std::make_shared<Handler>()) {}

private:
    class Handler final : public zu::log::MessageHandler
    {
    public:
        void Handle(zu::log::Level, std::string_view, std::string_view) override {}
        virtual ~Handler() = default;
    };
    zu::log::ScopedMessageHandler scope_;
};

// Reads the file into text, whose memory is kept from file to file.
void ReadText(const std::filesystem::path& path, std::string& text)
{
    text.clear();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
    {
        return;
    }
    char block[65536];
    std::size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, file)) > 0)
    {
        text.append(block, got);
    }
    std::fclose(file);
}

void BM_BareWalkAndParse(benchmark::State& state)
{
    const auto& root = Recording().Root();
    std::string text;
    for (auto _ : state)
    {
        std::size_t parsed = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        {
            if (entry.is_regular_file() && entry.path().extension() == ".json")
            {
                rapidjson::Document document;
                ReadText(entry.path(), text);
                document.Parse(text.c_str());
                parsed += document.IsObject() ? 1 : 0;
            }
        }
        if (parsed < kTakes)
        {
            state.SkipWithError("fewer take files than written");
            break;
        }
    }
}
BENCHMARK(BM_BareWalkAndParse)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ListTakes(benchmark::State& state)
{
    const QuietLog quiet;
    const auto& root = Recording().Root();
    for (auto _ : state)
    {
        std::vector<zu::dlvo::take::Take> takes = zu::dlvo::LoadTakes(zu::dlvo::FindTakeNodes(root));
        zu::dlvo::SortNewestFirst(takes);
        if (takes.size() != kTakes)
        {
            state.SkipWithError("unexpected take count");
            break;
        }
        benchmark::DoNotOptimize(takes.data());
    }
}
BENCHMARK(BM_ListTakes)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
