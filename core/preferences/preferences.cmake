# User preferences: defaults, typed lookup, validation, sanitising, the saved file and its exports.
target_sources(ZuDelvoCore PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CallerBuffer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DefaultPreferences.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PreferenceExports.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PreferenceMerging.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PreferenceOptions.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PreferenceSanitizing.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PreferenceValidation.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PreferenceValues.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PreferenceWriting.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SavedPreferences.cpp)
