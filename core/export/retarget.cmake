# Camera retargeting: every camera re-encoded for the export's target sensor into a memory source.
target_sources(ZuDelvoCore PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CameraRetargetView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RetargetCamera.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RetargetCameraSamples.cpp)
