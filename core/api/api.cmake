# The core object: IDelvoAPI and DelvoAPI (the library's CreateDelvoAPI is in core/export).
target_sources(ZuDelvoCore PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ArgumentError.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DelvoAPI.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DelvoAPITakes.cpp)
