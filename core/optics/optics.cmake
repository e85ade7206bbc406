# Camera-model wrapper, its record conversions, the camera-model factory's wrapping and packet halves, and
# the distortion-map generator with its EXR writer.
target_sources(ZuDelvoCore PRIVATE ${CMAKE_CURRENT_LIST_DIR}/CameraModelPackets.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/CameraModelWrapperFactory.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/DistortionMapExr.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/DistortionMapGenerator.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/DistortionMapPixels.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/ExrImageFile.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/OpticalRecordWriting.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/ReciprocalFitCache.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/ZuCameraModelWrapper.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/ZuCameraModelWrapperRecords.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/ZuCameraModelWrapperTypes.cpp)
