# The parallel lens-map export over a file-backed sample source, run under ThreadSanitizer by
# scripts/test-tsan.sh.
zu_add_test(ZuExport_lens_map_threads_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/LensMapThreadsTest.cpp
    LIBRARIES ZuTestSupport ZuDelvoCore ZuContainersLib OpenEXR::OpenEXR
    LABELS threads)
target_include_directories(ZuExport_lens_map_threads_tests PRIVATE ${PROJECT_SOURCE_DIR}/core/tests/optics)
