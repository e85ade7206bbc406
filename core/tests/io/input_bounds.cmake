# Sample readers against stored sizes beyond their input; the inputs are small files in inputs/.
zu_add_test(ZuDelvoAPI_io_bounds_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/InputBoundsTest.cpp
    LIBRARIES ZuDelvoCore ZuContainersLib ZuTestSupport)
target_compile_definitions(ZuDelvoAPI_io_bounds_tests PRIVATE ZU_IO_FAULT_INPUTS="${CMAKE_CURRENT_LIST_DIR}/inputs")
