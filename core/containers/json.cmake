# Container values written as JSON; both libraries build it.
target_sources(ZuDelvoShared PRIVATE ${CMAKE_CURRENT_LIST_DIR}/WriteJson.cpp
                                     ${CMAKE_CURRENT_LIST_DIR}/StringObjectFromText.cpp)
