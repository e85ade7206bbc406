# The query engine on take files written by the tests themselves.
zu_add_test(ZuDelvoAPI_query_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/ExecuteQueryTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/PredicateTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/TakeHandleTest.cpp
    LIBRARIES ZuDelvoCore ZuContainersLib ZuTestSupport)
target_include_directories(ZuDelvoAPI_query_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})

# Sample queries over recordings written by the project's recording writer.
zu_add_test(ZuDelvoAPI_query_sample_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/SamplePredicateTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/TrackQueryTest.cpp
    LIBRARIES ZuRecWriterLib ZuDelvoCore ZuContainersLib ZuTestSupport)
target_include_directories(ZuDelvoAPI_query_sample_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})
