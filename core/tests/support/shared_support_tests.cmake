# Checks of the shared test support itself: child processes, temporary folders, the installation root.
zu_add_test(ZuTestSupport_shared_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/SharedSupportTest.cpp
    LIBRARIES ZuTestSupport ZuContainersLib)
