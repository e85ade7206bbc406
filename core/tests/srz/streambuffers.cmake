zu_add_test(ZuDelvoAPI_srz_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/StreamBufferTest.cpp LIBRARIES ZuDelvoShared)
