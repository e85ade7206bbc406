# The model-object allocator exports and the wrapper their objects are instances of.
target_sources(ZuDelvoCore PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ApiTestLinkage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EnumeratorAllocators.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TakeModelAllocators.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextArgument.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TimeAllocators.cpp)
