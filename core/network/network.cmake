# The websocket log server.
target_sources(ZuDelvoCore PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AsyncSession.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HandshakeError.cpp
    ${CMAKE_CURRENT_LIST_DIR}/IoThread.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Listener.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OriginPolicy.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Server.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Session.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SessionCollection.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SessionName.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WebsocketServer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WebsocketSession.cpp)
