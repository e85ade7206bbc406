# Take listing and the take export entry: root checks, the take query and the export of one take.
target_sources(ZuDelvoCore PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/RootPaths.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TakeExport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TakeListing.cpp)
