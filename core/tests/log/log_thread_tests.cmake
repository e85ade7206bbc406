zu_add_test(ZuDelvoAPI_log_thread_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/LogThreadTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/WriterConcurrencyTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/AsyncMessageHandlerTest.cpp
    LIBRARIES ZuDelvoCore ZuTestSupport
    LABELS threads)
