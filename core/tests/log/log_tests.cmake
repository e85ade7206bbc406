zu_add_test(ZuDelvoAPI_log_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/LevelTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/LogCoreTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/FilterAndFanOutTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/StreamMessageHandlerTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/FileMessageHandlerTest.cpp
    LIBRARIES ZuDelvoCore ZuTestSupport)
