# Parallel reads: one stream source from many threads, camera decodes from a memory source.
zu_add_test(ZuDelvoAPI_io_thread_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/SampleThreadsTest.cpp
    LIBRARIES ZuDelvoCore ZuContainersLib ZuTestSupport
    LABELS threads)
target_include_directories(ZuDelvoAPI_io_thread_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}
                                                              ${CMAKE_CURRENT_LIST_DIR}/../geometry)
