/*
 * Writes 80,000 Info lines from eight threads through one file handler. It then checks that the
 * single log file holds each line whole, with 10,000 from every thread.
 */
#include "zu/testing/DefaultHandlerScope.h"
#include "zu/testing/InstallationRoot.h"
#include "zu/testing/LogCapture.h"
#include "zu/testing/TemporaryFolder.h"

#include "app/LoggingSetup.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <thread>

namespace zu::dlvo::app
{
namespace
{
using namespace testing;

TEST(LogFileThreads, LinesFromManyThreadsStayWhole)
{
    constexpr int kThreads = 8;
    constexpr int kLinesPerThread = 10000;
    TemporaryFolder root;
    const ScopedInstallationRoot installation(root.Path());
    const LogSinkSettings disabled{false, true, log::Level::Warning};
    std::shared_ptr<log::CompoundMessageHandler> handler;
    {
        // Creating the handler logs a notice of where the file goes; this capture catches that
        // notice.
        const LogCapture quiet;
        handler = CreateMessageHandler("Delvo", {true, true, log::Level::Debug}, disabled, disabled,
                                       {"127.0.0.1", 4000, 1});
    }
    ASSERT_NE(handler, nullptr);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back(
            [&handler, t]
            {
                for (int i = 0; i < kLinesPerThread; ++i)
                {
                    handler->Handle(log::Level::Info, "thread" + std::to_string(t),
                                    "line " + std::to_string(i));
                }
            });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    // Drops the handler before the file is read, once all threads have joined.
    handler.reset();

    const std::vector<std::filesystem::path> files = FilesIn(root.Path() / "logs" / "Delvo");
    ASSERT_EQ(files.size(), 1u);
    // One digit covers thread numbers 0 to 7; a line mixed with another thread's output fails this
    // match.
    const std::regex wholeLine(R"(INFO : thread(\d) : line \d+)");
    std::map<std::string, int> perThread;
    const std::vector<std::string> lines = ReadLines(files[0]);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kLinesPerThread));
    for (const std::string& line : lines)
    {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(line, match, wholeLine)) << line;
        ++perThread[match[1]];
    }
    // Every thread must appear, each with exactly its own count, so no line went missing or was
    // doubled.
    EXPECT_EQ(perThread.size(), static_cast<std::size_t>(kThreads));
    for (const auto& [thread, count] : perThread)
    {
        EXPECT_EQ(count, kLinesPerThread) << thread;
    }
}
} // namespace
} // namespace zu::dlvo::app
