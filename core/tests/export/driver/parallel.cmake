zu_add_test(ZuExport_parallel_view_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ParallelApplyViewTest.cpp
    LIBRARIES ZuTestSupport ZuDelvoCore ZuContainersLib)
