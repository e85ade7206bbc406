# File and path utilities, path and file-name sanitising.
# Whole-file reading is also built into the JSON facade, so it lives in the shared part.
target_sources(ZuDelvoShared PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/FileReading.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FileStatus.cpp)

target_sources(ZuDelvoCore PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/DirectoryPreparation.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FileSystemErrors.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MemoryLimits.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PathCharacters.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PathLength.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PathSanitizing.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PathSplitting.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PathText.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PathValidation.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Utf.cpp)
