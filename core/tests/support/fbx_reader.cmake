# Node reader for FBX files, binary and text, so tests can check what the FBX writers wrote, and the runs
# of the external FBX readers (assimp, three.js) that several test programs share.
find_package(ZLIB REQUIRED)
target_sources(ZuTestSupport PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/src/fbx/FbxNode.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/fbx/FbxBinaryReader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/fbx/FbxAsciiReader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/fbx/FbxExternalReaders.cpp)
target_link_libraries(ZuTestSupport PRIVATE ZLIB::ZLIB)
