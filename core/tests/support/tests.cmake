# The support's own checks.
zu_add_test(ZuTestSupport_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/CameraTrackBuilderTest.cpp
    LIBRARIES ZuTestSupport ZuContainersLib)
