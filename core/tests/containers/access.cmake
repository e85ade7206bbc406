# A shared library built like the core library, labelling values with records of its own.
add_library(ZuContainersAccessProbe SHARED ${CMAKE_CURRENT_LIST_DIR}/AccessProbe.cpp)
set_target_properties(ZuContainersAccessProbe PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
target_link_libraries(ZuContainersAccessProbe PRIVATE ZuDelvoShared ZuContainersLib)
target_link_options(ZuContainersAccessProbe PRIVATE -Wl,--no-undefined)

zu_add_test(ZuDelvoAPI_containers_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/BuildersTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/CastTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ConversionSwitchTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/FromTextTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ToTextTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/TypedVectorTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ValueAccessTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/VisitTest.cpp
    LIBRARIES ZuDelvoShared ZuContainersLib ZuContainersAccessProbe)
