# The websocket log output over the server beside it: records broadcast as JSON documents.
target_sources(ZuDelvoCore PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/WebsocketLogDocument.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WebsocketMessageHandler.cpp)
