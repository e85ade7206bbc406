/*
 * Connects the logging interface to a websocket server. Each record becomes a JSON document that
 * is broadcast, while status texts are broadcast unchanged. Both Create overloads end in the
 * constructor, which keeps a shared pointer to the server. A null server makes Handle and
 * HandleStatus return without doing anything.
 */
#include "network/WebsocketMessageHandler.h"

#include "network/WebsocketServer.h"
#include "json/JsonStreamWriter.h"

#include <sstream>
#include <string>
#include <utility>

namespace zu::log
{

std::string MakeWebsocketLogDocument(Level level, std::string_view context, std::string_view message)
{
    std::ostringstream stream;
    json::JsonStreamWriter writer(stream);
    writer.BeginObject();
    writer.WriteKey("log");
    writer.BeginObject();
    writer.WriteKey("level").WriteString(LevelName(level));
    writer.WriteKey("context").WriteString(std::string(context));
    writer.WriteKey("message").WriteString(std::string(message));
    writer.EndObject();
    writer.EndObject();
    return std::move(stream).str();
}

std::shared_ptr<WebsocketMessageHandler>
WebsocketMessageHandler::Create(std::string_view address, std::uint16_t port, std::uint16_t threads)
{
    // The address, port and thread count go into one endpoint; the one-argument server Create
    // gives that server a fresh io_context.
    const network::ServerEndpoint endpoint{std::string(address), port, threads};
    return Create(network::WebsocketServer::Create(endpoint));
}

std::shared_ptr<WebsocketMessageHandler>
WebsocketMessageHandler::Create(std::shared_ptr<network::WebsocketServer> server)
{
    return std::make_shared<WebsocketMessageHandler>(std::move(server));
}

WebsocketMessageHandler::WebsocketMessageHandler(std::shared_ptr<network::WebsocketServer> server)
    : server_(std::move(server))
{
}

WebsocketMessageHandler::~WebsocketMessageHandler() = default;

void WebsocketMessageHandler::Handle(Level level, std::string_view context, std::string_view message)
{
    // A handler built over a null server drops records here.
    if (!server_)
    {
        return;
    }
    // The document is built once per record; Broadcast copies it once more and shares that copy
    // among the sessions.
    server_->Broadcast(MakeWebsocketLogDocument(level, context, message));
}

void WebsocketMessageHandler::HandleStatus(std::string_view status)
{
    if (!server_)
    {
        return;
    }
    server_->Broadcast(status);
}

} // namespace zu::log
