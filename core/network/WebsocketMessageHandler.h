#pragma once

#include "log/Log.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace zu::network
{
class WebsocketServer;
}

namespace zu::log
{

// One record as the websocket log stream sends it: an indented JSON document
// {"log": {"level": ..., "context": ..., "message": ...}} without a final line feed.
std::string MakeWebsocketLogDocument(Level level, std::string_view context, std::string_view message);

// The log output that streams every record, as a small JSON document, to the
// clients of a websocket server. Status texts are sent as they are.
class WebsocketMessageHandler : public MessageHandler
{
public:
    // Starts a server on an I/O context of its own, so that destroying it stops
    // no other server. A text that is no numeric address, or a thread that cannot
    // start, raises an exception; listening failures are only logged.
    static std::shared_ptr<WebsocketMessageHandler> Create(std::string_view address, std::uint16_t port,
                                                           std::uint16_t threads);
    // A handler over an existing server; a null server makes a handler that drops everything.
    static std::shared_ptr<WebsocketMessageHandler> Create(std::shared_ptr<network::WebsocketServer> server);

    explicit WebsocketMessageHandler(std::shared_ptr<network::WebsocketServer> server);
    virtual ~WebsocketMessageHandler();

    WebsocketMessageHandler(const WebsocketMessageHandler&) = delete;
    WebsocketMessageHandler& operator=(const WebsocketMessageHandler&) = delete;

    void Handle(Level level, std::string_view context, std::string_view message) override;
    void HandleStatus(std::string_view status) override;

    const std::shared_ptr<network::WebsocketServer>& GetServer() const { return server_; }

private:
    std::shared_ptr<network::WebsocketServer> server_;
};

} // namespace zu::log
