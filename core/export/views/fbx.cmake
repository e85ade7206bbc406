# FBX camera sequences and FBX point clouds, written through the FBX layer of core/export/fbx.
target_sources(ZuDelvoCore PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CameraFBXView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FbxConventions.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FbxExport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FbxSdkHandler.cpp)
