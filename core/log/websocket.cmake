# The websocket log output; its server lives in core/network.
target_sources(ZuDelvoCore PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/WebsocketLogDocument.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WebsocketMessageHandler.cpp)
