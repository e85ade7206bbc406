# Recorded sample files, sample sources, the user header and the sample encoder; only the core reads
# and writes samples.
target_sources(ZuDelvoCore PRIVATE ${CMAKE_CURRENT_LIST_DIR}/DamagedRecording.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/DataStreamEncoder.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/MemorySampleSource.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/SampleHandle.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/SampleHeaderBuilder.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/SampleSource.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/StreamCache.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/StreamSampleSource.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/UserHeader.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/UserHeaderArchive.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/UserHeaderText.cpp)
