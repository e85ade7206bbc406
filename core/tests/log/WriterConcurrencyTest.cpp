/*
 * Stress tests for the file and stream writers, in which eight threads each write 2000 distinct
 * lines through one writer. The result must hold every expected line whole and exactly once, so
 * two writes interleaved inside a line show up as a missing or extra line.
 */
#include "log/BasicMessageHandlers.h"
#include "log/FileMessageHandler.h"

#include "zu/testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace zu::log
{
namespace
{

using testing::ReadWholeFile;
using TemporaryDirectory = testing::TemporaryFolder;

constexpr int ThreadCount = 8;
constexpr int LinesPerThread = 2000;

std::string MessageOf(int thread, int line)
{
    // Long enough that an interleaved write would show inside a line.
    return "thread " + std::to_string(thread) + " line " + std::to_string(line) + " " + std::string(80, 'x');
}

void WriteFromManyThreads(MessageHandler& writer)
{
    std::vector<std::thread> threads;
    for (int t = 0; t < ThreadCount; ++t)
    {
        threads.emplace_back(
            [&writer, t]
            {
                for (int i = 0; i < LinesPerThread; ++i)
                {
                    writer.Handle(Level::Info, "Writer", MessageOf(t, i));
                }
            });
    }
    for (auto& thread : threads)
    {
        thread.join();
    }
}

// Every expected line exactly once, nothing else.
void ExpectEveryLineWhole(const std::string& text)
{
    // A multiset keeps duplicates, so a line written twice counts twice.
    std::multiset<std::string> written;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
    {
        written.insert(line);
    }
    // There must be 16000 lines in total, and a torn write would split or merge lines and change
    // this count.
    ASSERT_EQ(written.size(), static_cast<std::size_t>(ThreadCount * LinesPerThread));
    for (int t = 0; t < ThreadCount; ++t)
    {
        for (int i = 0; i < LinesPerThread; ++i)
        {
            // Each message must appear once, with the full prefix the writer adds.
            ASSERT_EQ(written.count("INFO : Writer : " + MessageOf(t, i)), 1u)
                << "thread " << t << " line " << i;
        }
    }
}

TEST(WriterConcurrency, FileWriterKeepsEveryLineWhole)
{
    TemporaryDirectory directory;
    auto writer = FileMessageHandler::Create(directory.Path(), "concurrent.log");
    ASSERT_NE(writer, nullptr);
    WriteFromManyThreads(*writer);
    ExpectEveryLineWhole(ReadWholeFile(writer->GetPath()));
}

TEST(WriterConcurrency, StreamWriterKeepsEveryLineWhole)
{
    // All threads share one ostringstream, so the writer must keep their writes apart for every
    // line to stay whole.
    std::ostringstream out;
    auto writer = StreamMessageHandler::Create(out);
    WriteFromManyThreads(*writer);
    ExpectEveryLineWhole(out.str());
}

} // namespace
} // namespace zu::log
