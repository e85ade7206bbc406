zu_add_test(ZuExport_duplicate_frames_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/DuplicateFramesTest.cpp
    LIBRARIES ZuTestSupport ZuDelvoCore ZuContainersLib)
