zu_add_test(ZuDelvoAPI_time_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/TimecodeFrameCountTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/TimecodeTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/TimecodeRangeTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/TimePointTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/TimePointRangeTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/TimeObjectTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/SampleCountTest.cpp
    LIBRARIES ZuDelvoShared ZuContainersLib)
