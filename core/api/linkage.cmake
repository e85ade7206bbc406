# The empty export through which a program checks that it links against the core library.
target_sources(ZuDelvoCore PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ApiTestLinkage.cpp)
