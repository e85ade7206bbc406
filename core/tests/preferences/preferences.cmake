zu_add_test(ZuDelvoAPI_preferences_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/DefaultPreferencesTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/PreferenceSanitizingTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/PreferenceValidationTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/SavedPreferencesTest.cpp
    LIBRARIES ZuDelvoCore ZuContainersLib ZuTestSupport)
target_include_directories(ZuDelvoAPI_preferences_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})
