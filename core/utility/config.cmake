# Configuration loading with ${NAME} expansion; also built into the JSON facade.
target_sources(ZuDelvoShared PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ConfigLoading.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EnvironmentExpansion.cpp)
