# Recorded camera tracks built in memory.
target_sources(ZuTestSupport PRIVATE ${CMAKE_CURRENT_LIST_DIR}/src/CameraTrackBuilder.cpp)
