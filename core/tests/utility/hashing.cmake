zu_add_test(ZuDelvoAPI_hashing_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/HashBuilderTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/BufferTest.cpp LIBRARIES ZuDelvoCore)
