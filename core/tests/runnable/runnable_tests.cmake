zu_add_test(ZuDelvoAPI_runnable_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/RunnerStartTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/RunnerProtocolTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/ThreadNameTest.cpp
    LIBRARIES ZuDelvoCore
    LABELS threads)
