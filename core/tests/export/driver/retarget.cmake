zu_add_test(ZuExport_retarget_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/CompactCameraTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/RetargetTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/RetargetFormsTest.cpp
    LIBRARIES ZuTestSupport ZuDelvoCore ZuContainersLib)
target_include_directories(ZuExport_retarget_tests PRIVATE ${PROJECT_SOURCE_DIR}/core/tests/optics)
