# The FBX camera entry: generic and Nuke conventions.
target_sources(ZuDelvoCore PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ExportCameraFbx.cpp)
