#pragma once

#include "network/NetworkTypes.h"
#include "network/Server.h"
#include "network/ServerEndpoint.h"
#include "network/WebsocketSessionSettings.h"

#include <memory>
#include <string_view>

namespace zu::network
{

// Streams texts to every connected websocket client.
class WebsocketServer final : public Server
{
public:
    // Null when the context is null; otherwise the server, already started.
    static std::shared_ptr<WebsocketServer> Create(const ServerEndpoint& endpoint,
                                                   std::shared_ptr<net::io_context> ioContext,
                                                   const WebsocketSessionSettings& settings = {});
    // The same on an I/O context of its own.
    static std::shared_ptr<WebsocketServer> Create(const ServerEndpoint& endpoint,
                                                   const WebsocketSessionSettings& settings = {});

    ISession::SessionFactory GetSessionFactory() override;

    // Queues the text for every session whose handshake has succeeded. The text
    // is copied once and shared by all of them.
    void Broadcast(std::string_view text);

private:
    WebsocketServer(const ServerEndpoint& endpoint, std::shared_ptr<net::io_context> ioContext,
                    const WebsocketSessionSettings& settings);

    WebsocketSessionSettings settings_;
};

} // namespace zu::network
