# Doubles of text archives parsed in place against the stream's own reading, bit for bit.
zu_add_test(ZuDelvoAPI_io_archive_fast_path_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ArchiveDoubleFastPathTest.cpp
    LIBRARIES ZuDelvoCore ZuContainersLib ZuTestSupport)
