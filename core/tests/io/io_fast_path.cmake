# The stream source's reads (no seek when already in place, the length found once) against the
# straightforward reading of the same bytes.
zu_add_test(ZuDelvoAPI_io_fast_path_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/StreamReadsFastPathTest.cpp
    LIBRARIES ZuDelvoCore ZuContainersLib ZuTestSupport)
