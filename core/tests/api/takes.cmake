# Take listing and take export of the core object, handed an export driver that records its calls.
zu_add_test(ZuDelvoAPI_take_operations_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/RecordingExportDriver.cpp
        ${CMAKE_CURRENT_LIST_DIR}/TakeExportTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/TakeListingTest.cpp
    LIBRARIES ZuDelvoCore ZuContainersLib ZuTestSupport)
target_include_directories(ZuDelvoAPI_take_operations_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})
