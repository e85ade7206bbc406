# The blocks the stream source reads ahead: the windows against the straightforward reading, and handles
# of one file read through them from many threads.
zu_add_test(ZuDelvoAPI_io_read_ahead_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ReadAheadWindowsTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/StreamReadAheadTest.cpp
    LIBRARIES ZuDelvoCore ZuContainersLib ZuTestSupport
    LABELS threads)
