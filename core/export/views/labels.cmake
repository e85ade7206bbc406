# The frame-label rule every view applies.
target_sources(ZuDelvoCore PRIVATE ${CMAKE_CURRENT_LIST_DIR}/FrameLabel.cpp)
