# UUID texts and enumerators serve the take model, which both libraries build.
target_sources(ZuDelvoShared PRIVATE ${CMAKE_CURRENT_LIST_DIR}/Uuid.cpp)
