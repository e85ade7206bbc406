# Text archives of the take model and the time types, with their load and save entry points; both
# libraries read and write them.
target_sources(ZuDelvoShared PRIVATE ${CMAKE_CURRENT_LIST_DIR}/MetadataArchive.cpp
                                     ${CMAKE_CURRENT_LIST_DIR}/TakeArchives.cpp
                                     ${CMAKE_CURRENT_LIST_DIR}/TakeBytes.cpp
                                     ${CMAKE_CURRENT_LIST_DIR}/TimeArchives.cpp)
