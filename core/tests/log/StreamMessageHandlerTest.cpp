/*
 * Tests for StreamMessageHandler: writing formatted lines and raw status texts to a stream it
 * borrows or owns, and refusing a null owned stream. They also check that standard output and
 * standard error each get one shared writer.
 */
#include "log/BasicMessageHandlers.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

namespace zu::log
{
namespace
{

TEST(StreamMessageHandler, WritesLogLinesAndRawStatusTexts)
{
    std::ostringstream out;
    auto writer = StreamMessageHandler::Create(out);
    writer->Handle(Level::Info, "C", "first");
    writer->HandleStatus("status without line feed");
    writer->Handle(Level::Error, "C", "second");
    // The status text goes out exactly as given, so the next line starts right after it.
    EXPECT_EQ(out.str(), "INFO : C : first\nstatus without line feedERROR : C : second\n");
}

// Tells when the writer deletes the stream it owns.
class WatchedStream final : public std::ostringstream
{
public:
    explicit WatchedStream(bool& destroyed) : destroyed_(destroyed) {}
    // Sets the caller's flag, which must outlive this stream.
    ~WatchedStream() override { destroyed_ = true; }

private:
    bool& destroyed_;
};

TEST(StreamMessageHandler, DeletesAnOwnedStreamWhenDestroyed)
{
    bool destroyed = false;
    auto writer = StreamMessageHandler::Create(std::make_unique<WatchedStream>(destroyed));
    ASSERT_NE(writer, nullptr);
    writer->Handle(Level::Info, "C", "M");
    EXPECT_FALSE(destroyed);
    // Dropping the last shared pointer destroys the writer, which deletes the stream it owns.
    writer.reset();
    EXPECT_TRUE(destroyed);
}

TEST(StreamMessageHandler, IsNotMadeOverANullOwnedStream)
{
    EXPECT_EQ(StreamMessageHandler::Create(std::unique_ptr<std::ostream>()), nullptr);
}

TEST(StreamMessageHandler, StandardWritersAreProcessWide)
{
    // Each getter hands back the same writer on every call, and the two getters return different
    // writers.
    EXPECT_EQ(StreamMessageHandler::GetStdOut(), StreamMessageHandler::GetStdOut());
    EXPECT_EQ(StreamMessageHandler::GetStdErr(), StreamMessageHandler::GetStdErr());
    EXPECT_NE(StreamMessageHandler::GetStdOut(), StreamMessageHandler::GetStdErr());
}

} // namespace
} // namespace zu::log
