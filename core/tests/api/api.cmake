zu_add_test(ZuDelvoAPI_core_object_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/CoreObjectTest.cpp
    LIBRARIES ZuDelvoAPI ZuDelvoShared ZuContainersLib ZuTestSupport)

zu_add_test(ZuDelvoAPI_core_object_internal_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/CoreObjectInternalTest.cpp
    LIBRARIES ZuDelvoCore ZuContainersLib ZuTestSupport)

# A library built like the JSON facade (its own hidden copy of the shared sources), and a program that
# drives the real core library beside it in a process of its own: console, log file and the facade's own
# logging core, and an unset installation root.
add_library(ZuApiFacadeProbe SHARED ${CMAKE_CURRENT_LIST_DIR}/probe/FacadeLogProbe.cpp)
target_link_libraries(ZuApiFacadeProbe PRIVATE ZuDelvoShared)
set_property(TARGET ZuApiFacadeProbe PROPERTY LINK_LIBRARY_OVERRIDE_ZuDelvoShared WHOLE_ARCHIVE)
target_link_options(ZuApiFacadeProbe PRIVATE -Wl,--no-undefined)

add_executable(ZuApiCoreProcessProbe ${CMAKE_CURRENT_LIST_DIR}/CoreProcessProbe.cpp)
target_link_libraries(ZuApiCoreProcessProbe PRIVATE ZuDelvoAPI ZuContainersLib ZuApiFacadeProbe)
target_include_directories(ZuApiCoreProcessProbe PRIVATE ${CMAKE_CURRENT_LIST_DIR} ${PROJECT_SOURCE_DIR}/core)

zu_add_test(ZuDelvoAPI_core_process_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/CoreProcessTest.cpp
    LIBRARIES ZuContainersLib ZuTestSupport)
target_include_directories(ZuDelvoAPI_core_process_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_compile_definitions(ZuDelvoAPI_core_process_tests
    PRIVATE ZU_CORE_PROCESS_PROBE="$<TARGET_FILE:ZuApiCoreProcessProbe>")
add_dependencies(ZuDelvoAPI_core_process_tests ZuApiCoreProcessProbe)
