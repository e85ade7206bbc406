# The take model: slates, media sources, takes, export contexts, their collections and the decoding of
# take files; built into both the core and the JSON facade.
target_sources(ZuDelvoShared PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CastFailed.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Context.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ContextCollection.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MediaSource.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MetadataObjects.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Slate.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Take.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TakeCollection.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TakeHash.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TakeRecording.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TakeState.cpp)
target_sources(ZuDelvoShared PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CompoundValue.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ModelReaders.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReadTake.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TimeReaders.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ValueReaders.cpp)
