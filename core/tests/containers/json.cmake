zu_add_test(ZuDelvoAPI_container_json_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/WriteJsonTest.cpp
            LIBRARIES ZuDelvoShared ZuContainersLib)
