# The JSON camera-track entry.
target_sources(ZuDelvoCore PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ExportCameraJson.cpp)
