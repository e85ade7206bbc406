# Output folders: every library and program sits beside the others, so the
# programs find their libraries through an $ORIGIN-relative RPATH.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)
set(CMAKE_SKIP_BUILD_RPATH OFF)
set(CMAKE_BUILD_WITH_INSTALL_RPATH OFF)
set(CMAKE_INSTALL_RPATH "$ORIGIN:$ORIGIN/../lib")

# A static library that may be empty until its first sources arrive.
function(zu_add_static_library name)
    set(placeholder ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    if(NOT EXISTS ${placeholder})
        file(WRITE ${placeholder} "// Keeps an otherwise empty library buildable.\n")
    endif()
    add_library(${name} STATIC ${placeholder})
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON CXX_VISIBILITY_PRESET hidden
                                             VISIBILITY_INLINES_HIDDEN ON)
endfunction()

# Adds every direct subfolder of `dir` listed in `names` that holds a CMakeLists.txt.
function(zu_add_subdirectories dir)
    foreach(name IN LISTS ARGN)
        if(EXISTS ${dir}/${name}/CMakeLists.txt)
            add_subdirectory(${dir}/${name})
        endif()
    endforeach()
endfunction()

# Links static libraries whole into a shared library, so that their exported
# symbols are kept even when nothing else in the library refers to them. The
# libraries are also linked normally for their usage requirements; every object
# is already in by then, so nothing is pulled twice.
function(zu_link_whole target)
    target_link_libraries(${target} PRIVATE ${ARGN})
    set(archives "")
    foreach(lib IN LISTS ARGN)
        list(APPEND archives "$<TARGET_FILE:${lib}>")
    endforeach()
    target_link_options(${target} PRIVATE "LINKER:--whole-archive" ${archives} "LINKER:--no-whole-archive")
endfunction()

# Links a shared library with every symbol resolved, so a missing definition fails the build rather than the
# program that loads it. A clang sanitizer build leaves this out: clang puts the sanitizer runtime in the
# program only, and the library finds it there when loaded.
function(zu_link_no_undefined target)
    if(NOT (ZU_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang"))
        target_link_options(${target} PRIVATE -Wl,--no-undefined)
    endif()
endfunction()
