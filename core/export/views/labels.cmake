# The frame-label rule and the camera decoding every view applies (recorded text or compact form).
target_sources(ZuDelvoCore PRIVATE ${CMAKE_CURRENT_LIST_DIR}/FrameLabel.cpp ${CMAKE_CURRENT_LIST_DIR}/DecodeCamera.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/CompactCamera.cpp)
