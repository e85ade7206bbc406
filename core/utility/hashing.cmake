# SHA-512 hash builder and byte buffers: only the core's sample handling uses them.
target_sources(ZuDelvoCore PRIVATE ${CMAKE_CURRENT_LIST_DIR}/HashBuilder.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/BufferContainer.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/BufferWrapper.cpp)
