# The test-side Alembic reader: Ogawa container and archive structure, for checking every .abc the
# tests write.
target_sources(ZuTestSupport PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/src/alembic/AlembicArchive.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/alembic/AlembicReader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/alembic/OgawaFile.cpp)
