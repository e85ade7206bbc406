zu_add_test(ZuDelvoAPI_app_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/LoggingSetupTest.cpp
    LIBRARIES ZuDelvoCore ZuContainersLib ZuTestSupport)
target_include_directories(ZuDelvoAPI_app_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})

zu_add_test(ZuDelvoAPI_app_thread_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/LogFileThreadTest.cpp
    LIBRARIES ZuDelvoCore ZuContainersLib ZuTestSupport
    LABELS threads)
target_include_directories(ZuDelvoAPI_app_thread_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})
