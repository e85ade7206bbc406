zu_add_test(ZuDelvoAPI_status_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/StatusMonitorTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/DefaultStatusTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/StatusLoggingTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/ProjectCreationTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/TryCastWithErrorTest.cpp
    LIBRARIES ZuDelvoCore ZuContainersLib ZuTestSupport)
target_include_directories(ZuDelvoAPI_status_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})

zu_add_test(ZuDelvoAPI_status_thread_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/StatusMonitorThreadTest.cpp
    LIBRARIES ZuDelvoCore ZuContainersLib ZuTestSupport
    LABELS threads)
