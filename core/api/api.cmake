# The core object: IDelvoAPI, DelvoAPI and CreateDelvoAPI.
target_sources(ZuDelvoCore PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ArgumentError.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CreateDelvoAPI.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DelvoAPI.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DelvoAPITakes.cpp)
