zu_add_test(ZuExport_retarget_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/RetargetTest.cpp
    LIBRARIES ZuTestSupport ZuDelvoCore ZuContainersLib)
target_include_directories(ZuExport_retarget_tests PRIVATE ${PROJECT_SOURCE_DIR}/core/tests/optics)
