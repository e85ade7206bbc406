# Changes the process environment, so it runs in a process of its own.
zu_add_test(ZuDelvoAPI_environment_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/EnvironmentTest.cpp
    LIBRARIES ZuDelvoCore ZuTestSupport)
target_compile_definitions(ZuDelvoAPI_environment_tests PRIVATE
    ZU_EXPECTED_PYTHON_VERSION="${ZU_DEFAULT_PYTHON_VERSION}")
