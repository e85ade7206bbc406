# The read-ahead windows of the stream sample source.
target_sources(ZuDelvoCore PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ReadAheadWindows.cpp)
