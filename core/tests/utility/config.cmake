zu_add_test(ZuDelvoAPI_config_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/ConfigLoadingTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/EnvironmentExpansionTest.cpp
    LIBRARIES ZuDelvoShared ZuContainersLib ZuTestSupport)
