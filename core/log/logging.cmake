# Logging core, level filter and stream writers: built into ZuDelvoAPI and
# ZuDelvoJsonAPI alike, each library keeping its own default handler and stacks.
target_sources(ZuDelvoShared PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/DefaultHandlerSlot.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FilteredMessageHandler.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HandlerStack.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Level.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Log.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LogStream.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MessageHandler.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScopedMessageHandler.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StreamMessageHandler.cpp)

# Outputs only the core's logging set-up uses.
target_sources(ZuDelvoCore PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AsyncMessageHandler.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AsyncMessageHandlerWorker.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CompoundMessageHandler.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FileMessageHandler.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LogFileName.cpp)
