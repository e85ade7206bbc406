# Runtime environment: the installation root and the folders derived from it.
set(ZU_DEFAULT_PYTHON_VERSION "3.7.9" CACHE STRING "Python version whose runtime the installation carries")

string(REGEX MATCH "^[0-9]+" ZU_DEFAULT_PYTHON_MAJOR_VERSION "${ZU_DEFAULT_PYTHON_VERSION}")
set(ZU_DEFAULT_PYTHON_ROOT_DIR "${CMAKE_BINARY_DIR}/python/${ZU_DEFAULT_PYTHON_VERSION}")
set(ZU_DELVO_VERSION_MAJOR 3)
set(ZU_DELVO_VERSION_MINOR 0)
set(ZU_DELVO_VERSION_PATCH 0)
set(ZU_DELVO_VERSION "${ZU_DELVO_VERSION_MAJOR}.${ZU_DELVO_VERSION_MINOR}.${ZU_DELVO_VERSION_PATCH}")
if(DEFINED ENV{CI})
    set(ZU_CI_BUILD ON)
else()
    set(ZU_CI_BUILD OFF)
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildConfiguration.cpp.in
               ${CMAKE_CURRENT_BINARY_DIR}/generated/BuildConfiguration.cpp @ONLY)

target_sources(ZuDelvoCore PRIVATE
    ${CMAKE_CURRENT_BINARY_DIR}/generated/BuildConfiguration.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Environment.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EnvironmentSnapshot.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EnvironmentVariables.cpp)
