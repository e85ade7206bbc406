# Take listing (one read and one decoding per take file) against the straightforward decoding of every
# listed file.
zu_add_test(ZuDelvoAPI_query_fast_path_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/TakeListingFastPathTest.cpp
    LIBRARIES ZuDelvoCore ZuContainersLib ZuTestSupport)
target_include_directories(ZuDelvoAPI_query_fast_path_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})
