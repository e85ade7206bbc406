# Samples that keep their recorded headers and carry payloads made in the process (retargeted cameras).
target_sources(ZuDelvoCore PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ReplacedPayloadSource.cpp)
