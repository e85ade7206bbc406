zu_add_test(ZuDelvoAPI_identifier_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/UuidTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/EnumeratorTest.cpp LIBRARIES ZuDelvoShared)
