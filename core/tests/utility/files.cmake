zu_add_test(ZuDelvoAPI_files_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/PathRulesTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/DirectoryPreparationTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/FileReadingTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/PathSanitizingTest.cpp
    LIBRARIES ZuDelvoCore ZuTestSupport)
