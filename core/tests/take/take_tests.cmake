# A second library with its own copy of the take model, hidden like the real ones, to show that model
# objects made in one library are accepted by the other's setters.
add_library(ZuTakeProbe SHARED ${CMAKE_CURRENT_LIST_DIR}/probe/TakeProbe.cpp)
target_link_libraries(ZuTakeProbe PRIVATE ZuDelvoShared)
set_property(TARGET ZuTakeProbe PROPERTY LINK_LIBRARY_OVERRIDE_ZuDelvoShared WHOLE_ARCHIVE)
target_link_options(ZuTakeProbe PRIVATE -Wl,--no-undefined)

zu_add_test(ZuDelvoAPI_take_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/ContextCollectionTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/CrossLibraryTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/SlateMediaSourceTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/TakeArchiveTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/TakeFileTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/TakeTest.cpp
    LIBRARIES ZuDelvoShared ZuContainersLib ZuTakeProbe ZuTestSupport)
target_include_directories(ZuDelvoAPI_take_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})
