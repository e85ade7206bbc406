# Memory stream buffers of the text archives and their version error; both
# libraries load archives of the take model.
target_sources(ZuDelvoShared PRIVATE ${CMAKE_CURRENT_LIST_DIR}/BoundedTextIArchive.cpp
                                     ${CMAKE_CURRENT_LIST_DIR}/InputStreamBuffer.cpp
                                     ${CMAKE_CURRENT_LIST_DIR}/OutputStreamBuffer.cpp
                                     ${CMAKE_CURRENT_LIST_DIR}/UnsupportedVersion.cpp)
