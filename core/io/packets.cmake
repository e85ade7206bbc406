# The exported data-stream packet classes, their container and the distortion-map payload archive.
target_sources(ZuDelvoCore PRIVATE ${CMAKE_CURRENT_LIST_DIR}/packets/DistortMapArchive.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/packets/Packets_t.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/packets/ZuDataStreamBase.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/packets/ZuDataStreamCamTrack.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/packets/ZuDataStreamClipInfo.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/packets/ZuDataStreamImage.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/packets/ZuDataStreamOpticalParameters.cpp)
