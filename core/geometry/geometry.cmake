# Camera sample geometry and its text archives; only the core decodes camera samples.
target_sources(ZuDelvoCore PRIVATE ${CMAKE_CURRENT_LIST_DIR}/Camera.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/CameraArchives.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/IsApprox.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/LensEncoder.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/Optical.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/Transform.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/ZuCameraModelParams.cpp)
