# Node reader for FBX files, binary and text, so tests can check what the FBX writers wrote.
find_package(ZLIB REQUIRED)
target_sources(ZuTestSupport PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/src/fbx/FbxNode.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/fbx/FbxBinaryReader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/fbx/FbxAsciiReader.cpp)
target_link_libraries(ZuTestSupport PRIVATE ZLIB::ZLIB)
