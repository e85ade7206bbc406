# Take files and their time texts read directly against the container reading and the date library.
zu_add_test(ZuDelvoAPI_query_take_json_fast_path_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/TakeJsonFastPathTest.cpp ${CMAKE_CURRENT_LIST_DIR}/TimePointTextFastPathTest.cpp
    LIBRARIES ZuDelvoCore ZuContainersLib ZuTestSupport)
target_include_directories(ZuDelvoAPI_query_take_json_fast_path_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})
