# A second library with its own copy of the shared sources, hidden like the
# real ones, to show that each library keeps its own default handler.
add_library(ZuLogProbe SHARED ${CMAKE_CURRENT_LIST_DIR}/probe/LogProbe.cpp)
target_link_libraries(ZuLogProbe PRIVATE ZuDelvoShared)
set_property(TARGET ZuLogProbe PROPERTY LINK_LIBRARY_OVERRIDE_ZuDelvoShared WHOLE_ARCHIVE)
target_link_options(ZuLogProbe PRIVATE -Wl,--no-undefined)

zu_add_test(ZuDelvoAPI_log_isolation_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/LibraryIsolationTest.cpp
    LIBRARIES ZuLogProbe ZuDelvoShared ZuTestSupport)
target_include_directories(ZuDelvoAPI_log_isolation_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})
