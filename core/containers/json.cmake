# Container values read from their text form; both libraries build it.
target_sources(ZuDelvoShared PRIVATE ${CMAKE_CURRENT_LIST_DIR}/StringObjectFromText.cpp)
