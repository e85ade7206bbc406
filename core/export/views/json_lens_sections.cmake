# The JSON camera track's lens sections, built once per run of frames with the same lens.
target_sources(ZuDelvoCore PRIVATE ${CMAKE_CURRENT_LIST_DIR}/LensModelSections.cpp)
