#include "network/WebsocketServer.h"

#include "network/SessionCollection.h"
#include "network/WebsocketSession.h"

#include <string>
#include <utility>

namespace zu::network
{

WebsocketServer::WebsocketServer(const ServerEndpoint& endpoint, std::shared_ptr<net::io_context> ioContext,
                                 const WebsocketSessionSettings& settings)
    : Server(endpoint, std::move(ioContext)), settings_(settings)
{
}

std::shared_ptr<WebsocketServer> WebsocketServer::Create(const ServerEndpoint& endpoint,
                                                         std::shared_ptr<net::io_context> ioContext,
                                                         const WebsocketSessionSettings& settings)
{
    if (!ioContext)
    {
        return nullptr;
    }
    std::shared_ptr<WebsocketServer> server(new WebsocketServer(endpoint, std::move(ioContext), settings));
    server->Start();
    return server;
}

std::shared_ptr<WebsocketServer> WebsocketServer::Create(const ServerEndpoint& endpoint,
                                                         const WebsocketSessionSettings& settings)
{
    return Create(endpoint, std::make_shared<net::io_context>(), settings);
}

ISession::SessionFactory WebsocketServer::GetSessionFactory()
{
    return ISession::CreateSessionFactory<WebsocketSession>(settings_);
}

void WebsocketServer::Broadcast(std::string_view text)
{
    const auto message = std::make_shared<const std::string>(text);
    for (const auto& weakSession : GetSessions()->Snapshot())
    {
        if (auto session = std::dynamic_pointer_cast<WebsocketSession>(weakSession.lock()))
        {
            session->Send(message);
        }
    }
}

} // namespace zu::network
