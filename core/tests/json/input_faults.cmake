# Values that cannot be read into their member, and texts that are no UTF-8, met by the reader and writer.
zu_add_test(ZuDelvoAPI_json_input_faults_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/JsonUnreadableValueTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/JsonWriterUtf8Test.cpp
    LIBRARIES ZuDelvoShared ZuContainersLib ZuTestSupport ZuRapidJSON)
