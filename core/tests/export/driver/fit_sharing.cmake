# The reciprocal fits the JSON track and the lens maps of a camera track share.
zu_add_test(ZuExport_fit_sharing_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/FitSharingTest.cpp
    LIBRARIES ZuTestSupport ZuDelvoCore ZuContainersLib)
target_include_directories(ZuExport_fit_sharing_tests PRIVATE ${PROJECT_SOURCE_DIR}/core/tests/optics)
