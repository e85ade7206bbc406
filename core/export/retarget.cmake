# Camera retargeting: every camera retargeted for the export's target sensor, held in a compact form.
target_sources(ZuDelvoCore PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CameraRetargetView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RetargetCamera.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RetargetCameraSamples.cpp)
