# One sample per frame of a camera track, chosen by the track's arrival-time grid.
target_sources(ZuDelvoCore PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ArrivalPhase.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RemoveDuplicateFrames.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SampleFrameMap.cpp)
