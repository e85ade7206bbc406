# Background runners: only the core library starts threads of its own.
target_sources(ZuDelvoCore PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/IRunnable.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Runner.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ThreadName.cpp)
