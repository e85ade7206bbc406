# The JSON assertion hook, the stream writer and container values written through it; both libraries
# build them.
target_sources(ZuDelvoShared PRIVATE ${CMAKE_CURRENT_LIST_DIR}/JsonAssertion.cpp
                                     ${CMAKE_CURRENT_LIST_DIR}/JsonStreamWriter.cpp
                                     ${CMAKE_CURRENT_LIST_DIR}/Utf8Text.cpp
                                     ${CMAKE_CURRENT_LIST_DIR}/WriteJson.cpp)
