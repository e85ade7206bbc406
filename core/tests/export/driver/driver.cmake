zu_add_test(ZuExport_driver_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/DriverTest.cpp
    LIBRARIES ZuTestSupport ZuDelvoCore ZuContainersLib)
target_include_directories(ZuExport_driver_tests PRIVATE ${PROJECT_SOURCE_DIR}/core/tests/optics)
