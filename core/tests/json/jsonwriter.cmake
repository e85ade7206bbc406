zu_add_test(ZuDelvoAPI_json_writer_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/JsonStreamWriterTest.cpp
            LIBRARIES ZuDelvoShared)
