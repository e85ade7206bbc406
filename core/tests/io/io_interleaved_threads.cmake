# Handles of one recording file read from many threads in interleaved orders.
zu_add_test(ZuDelvoAPI_io_interleaved_reads_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/StreamInterleavedReadsTest.cpp
    LIBRARIES ZuDelvoCore ZuContainersLib ZuTestSupport
    LABELS threads)
target_include_directories(ZuDelvoAPI_io_interleaved_reads_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})
