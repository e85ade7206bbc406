zu_add_test(ZuExport_entries_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/EntriesTest.cpp
    LIBRARIES ZuTestSupport ZuDelvoCore ZuContainersLib)
target_include_directories(ZuExport_entries_tests PRIVATE ${PROJECT_SOURCE_DIR}/core/tests/optics)
