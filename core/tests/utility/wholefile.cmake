# Files written whole: the temporary name, the guard and the callback writer, on the shared part alone.
zu_add_test(ZuDelvoAPI_wholefile_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/WholeFileTest.cpp
            LIBRARIES ZuDelvoShared ZuTestSupport)
