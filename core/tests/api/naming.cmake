zu_add_test(ZuDelvoAPI_naming_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/DriverPlaceholderTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/OutputConfigTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/PathContainmentTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/TagFormatterTest.cpp
    LIBRARIES ZuDelvoCore ZuContainersLib ZuTestSupport)
target_include_directories(ZuDelvoAPI_naming_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})
