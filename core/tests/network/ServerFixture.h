#pragma once

#include "TestWebsocketClient.h"

#include "network/Session.h"
#include "network/WebsocketServer.h"
#include "zu/testing/DefaultHandlerScope.h"
#include "zu/testing/RecordingHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace zu::network::testing
{

using zu::testing::DefaultHandlerScope;
using zu::testing::RecordingHandler;
using LogRecord = zu::testing::CapturedLog;

inline bool WaitUntil(const std::function<bool()>& condition,
                      std::chrono::milliseconds timeout = TestWebsocketClient::DefaultTimeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Records what the server logs (its I/O threads log through the default
// handler) and offers a server on 127.0.0.1 with a port the system picked.
class ServerFixture : public ::testing::Test
{
protected:
    std::shared_ptr<WebsocketServer> StartServer(const WebsocketSessionSettings& settings = {})
    {
        auto server = WebsocketServer::Create(ServerEndpoint{"127.0.0.1", 0, 2}, settings);
        EXPECT_NE(server->GetListeningPort(), 0);
        return server;
    }

    // Sessions join the collection on the server's strand after the client saw
    // the handshake answer, so tests wait for the server's view.
    static bool WaitForSessionCount(const WebsocketServer& server, std::size_t count)
    {
        return WaitUntil([&] { return server.GetSessions()->Size() == count; });
    }

    // A session leaves the collection just before it logs its closing.
    bool WaitForClosedSessions(std::size_t count) const
    {
        return recorder_->WaitFor(
            [count](const std::vector<LogRecord>& records)
            {
                return static_cast<std::size_t>(std::count_if(records.begin(), records.end(),
                                                              [](const LogRecord& record) {
                                                                  return record.message == "Closed Session";
                                                              })) >= count;
            });
    }

    std::shared_ptr<RecordingHandler> recorder_ = std::make_shared<RecordingHandler>();
    DefaultHandlerScope defaultHandler_{recorder_};
};

} // namespace zu::network::testing
