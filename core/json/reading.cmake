# JSON reading into container objects; also built into the JSON facade.
target_sources(ZuDelvoShared PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/JsonContainerValues.cpp
    ${CMAKE_CURRENT_LIST_DIR}/JsonLoading.cpp
    ${CMAKE_CURRENT_LIST_DIR}/JsonParsing.cpp
    ${CMAKE_CURRENT_LIST_DIR}/JsonReading.cpp
    ${CMAKE_CURRENT_LIST_DIR}/JsonReadLog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/JsonValueKind.cpp
    ${CMAKE_CURRENT_LIST_DIR}/JsonValueReader.cpp)
