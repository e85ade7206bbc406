# The export driver's entry, called by the take export once per media source.
target_sources(ZuDelvoCore PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ExportMediaSourceTracks.cpp)
