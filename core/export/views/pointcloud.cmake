# The point-cloud export: PTS text and, through the FBX layer, FBX point clouds.
target_sources(ZuDelvoCore PRIVATE ${CMAKE_CURRENT_LIST_DIR}/PointCloudExporter.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/PointCloudJson.cpp)
