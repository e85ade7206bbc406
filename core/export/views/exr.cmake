# The EXR lens-map views and the writer of recorded distortion-map packets.
target_sources(ZuDelvoCore PRIVATE ${CMAKE_CURRENT_LIST_DIR}/DistortionMapEXRView.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/DistortionMapEXRViewWithOverscan.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/LensMapMemory.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/WriteDistortionMapExr.cpp)
