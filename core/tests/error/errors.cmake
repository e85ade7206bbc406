zu_add_test(ZuDelvoAPI_error_tests
            SOURCES ${CMAKE_CURRENT_LIST_DIR}/ErrorRecordTest.cpp ${CMAKE_CURRENT_LIST_DIR}/ReporterTest.cpp
                    ${CMAKE_CURRENT_LIST_DIR}/ReportingContextTest.cpp
            LIBRARIES ZuDelvoCore ZuContainersLib ZuTestSupport)
zu_add_test(ZuDelvoAPI_error_thread_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/ReporterThreadTest.cpp
            LIBRARIES ZuDelvoCore ZuContainersLib LABELS threads)
