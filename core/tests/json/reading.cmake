zu_add_test(ZuDelvoAPI_jsonread_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/JsonParsingTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/JsonNewObjectsTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/JsonMergeTest.cpp
    LIBRARIES ZuDelvoShared ZuContainersLib ZuTestSupport)
