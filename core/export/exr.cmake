# The EXR lens-map entry, run over the samples on TBB's workers.
target_sources(ZuDelvoCore PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ExportLensMapsExr.cpp)
