# Text forms of container values with the reason of a refusal; only the core uses them.
target_sources(ZuDelvoCore PRIVATE ${CMAKE_CURRENT_LIST_DIR}/TryCastWithError.cpp)
