# Container value access: type identities of plain types, conversions, text forms, casts and builders.
target_sources(ZuDelvoShared PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/BadCast.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BoolWords.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Builders.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CompoundReaders.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ListText.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextNumbers.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ValueAccess.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VectorInfo.cpp)
