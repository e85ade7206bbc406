# The parallel lens-map export over a file-backed sample source. Not yet labelled "threads": under
# ThreadSanitizer it still reports races inside Debian's uninstrumented oneTBB and every map fails.
zu_add_test(ZuExport_lens_map_threads_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/LensMapThreadsTest.cpp
    LIBRARIES ZuTestSupport ZuDelvoCore ZuContainersLib OpenEXR::OpenEXR)
target_include_directories(ZuExport_lens_map_threads_tests PRIVATE ${PROJECT_SOURCE_DIR}/core/tests/optics)
