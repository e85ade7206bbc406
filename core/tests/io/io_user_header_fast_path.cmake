# The user-header text read directly against the archive library's reading, field for field.
zu_add_test(ZuDelvoAPI_io_user_header_fast_path_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/UserHeaderTextFastPathTest.cpp
    LIBRARIES ZuDelvoCore ZuContainersLib ZuTestSupport)
