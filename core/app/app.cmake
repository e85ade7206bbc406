# The core library's logging set-up: console, log file and websocket outputs behind one fan-out.
target_sources(ZuDelvoCore PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ConsoleMessageHandler.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LogDirectory.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LoggingSetup.cpp)
