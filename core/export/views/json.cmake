# The JSON camera track: the view, its document and file, its writers, the lens-model section and the
# lens-type table.
target_sources(ZuDelvoCore PRIVATE ${CMAKE_CURRENT_LIST_DIR}/CameraJsonDocument.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/CameraJsonFile.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/CameraJsonView.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/CameraJsonWriters.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/LensModelJson.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/LensTypeNames.cpp)
