include(GoogleTest)

# GoogleTest's headers cost about two seconds per file. They are precompiled once, in a program of their
# own built with the test programs' flags, and every test program reuses that header.
# Test programs compile at this level whatever the build type: they run in seconds either way, and -O2
# doubles the compile time of the template-heavy ones. The libraries they test keep the build's level.
set(ZU_TEST_OPTIMIZATION "-O1" CACHE STRING "Optimisation flag of the test programs (empty: the build type's)")

set(ZU_TEST_PCH_SOURCE ${CMAKE_BINARY_DIR}/ZuTestPrecompiledHeaders.cpp)
if(NOT EXISTS ${ZU_TEST_PCH_SOURCE})
    file(WRITE ${ZU_TEST_PCH_SOURCE} "// Holds the precompiled GoogleTest headers the test programs share.\n")
endif()
add_executable(ZuTestPrecompiledHeaders ${ZU_TEST_PCH_SOURCE})
target_link_libraries(ZuTestPrecompiledHeaders PRIVATE GTest::gmock GTest::gtest_main Threads::Threads)
set_target_properties(ZuTestPrecompiledHeaders PROPERTIES CXX_VISIBILITY_PRESET default VISIBILITY_INLINES_HIDDEN OFF)
target_precompile_headers(ZuTestPrecompiledHeaders PRIVATE <gmock/gmock.h> <gtest/gtest.h>)
if(ZU_TEST_OPTIMIZATION)
    target_compile_options(ZuTestPrecompiledHeaders PRIVATE ${ZU_TEST_OPTIMIZATION})
endif()

# zu_add_test(<name> SOURCES <files...> LIBRARIES <targets...> [LABELS <labels...>])
# One GoogleTest executable, run by ctest as one test.
function(zu_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES;LABELS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gmock GTest::gtest_main Threads::Threads)
    set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET default VISIBILITY_INLINES_HIDDEN OFF)
    target_precompile_headers(${name} REUSE_FROM ZuTestPrecompiledHeaders)
    if(ZU_TEST_OPTIMIZATION)
        target_compile_options(${name} PRIVATE ${ZU_TEST_OPTIMIZATION})
    endif()
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES TIMEOUT 600)
    if(ARG_LABELS)
        set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
    endif()
endfunction()
