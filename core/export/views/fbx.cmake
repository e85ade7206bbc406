# FBX camera sequences and FBX point clouds.
target_sources(ZuDelvoCore PRIVATE ${CMAKE_CURRENT_LIST_DIR}/FbxExport.cpp)
