# Output naming: tag expansion and the output configuration of one take export.
target_sources(ZuDelvoCore PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/OutputConfig.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PathContainment.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TagFormatter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TagText.cpp)
