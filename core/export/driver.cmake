# The export driver: per media source, every camera and point-cloud track is queried and written; and the
# library's CreateDelvoAPI, which hands it to the core object.
target_sources(ZuDelvoCore PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CameraTrackNames.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CreateDelvoAPI.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ExportCameraTrack.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ExportMediaSourceTracks.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ExportPointCloudTrack.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReportNoData.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SharedFrameLabels.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TrackQuery.cpp)
