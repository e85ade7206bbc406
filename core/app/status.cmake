# Status monitor with its observers, the standard status topics and their logging, default slates and
# project folders.
target_sources(ZuDelvoCore PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/DefaultSlate.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DefaultSlateProvider.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DefaultStatus.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProjectCreation.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StatusLogging.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StatusMonitor.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StatusValues.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TypedValueObserver.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ValueObserver.cpp)
