# Public headers and install rules.
#
# A public header may include headers that live beside the sources of the core (the take and time
# interfaces live in core/take and core/time). Those are found by following the includes, copied into one
# include tree of the build folder, and installed with the rest, so a program that sees only the
# installed include folder compiles.

# Follows the quoted and angled includes of `header`, resolved against `search_dirs`; appends to
# `found_var` every project header reached (absolute paths, `header` included).
function(_zu_follow_includes header search_dirs found_var)
    set(found ${${found_var}})
    set(pending ${header})
    while(pending)
        list(POP_FRONT pending current)
        if(current IN_LIST found)
            continue()
        endif()
        list(APPEND found ${current})
        file(STRINGS ${current} include_lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]+[\">]")
        get_filename_component(current_dir ${current} DIRECTORY)
        foreach(line IN LISTS include_lines)
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*$" "\\1" name "${line}")
            foreach(dir IN ITEMS ${current_dir} ${search_dirs})
                if(EXISTS ${dir}/${name} AND NOT IS_DIRECTORY ${dir}/${name})
                    get_filename_component(resolved ${dir}/${name} REALPATH)
                    list(APPEND pending ${resolved})
                    break()
                endif()
            endforeach()
        endforeach()
    endwhile()
    set(${found_var} ${found} PARENT_SCOPE)
endfunction()

# zu_public_headers(<target> INCLUDE_DIR <dir> [USES <dirs...>] [SEARCH <dirs...>])
# Every header below INCLUDE_DIR is public; every header they include from a SEARCH folder is public too.
# The latter are copied below ${ZU_PUBLIC_INCLUDE_DIR} (the build tree's copy of the installed include
# folder), which becomes an include folder of the target; all of them are installed into include/.
# USES names the public include folders of other libraries, whose headers those libraries install.
set(ZU_PUBLIC_INCLUDE_DIR ${CMAKE_BINARY_DIR}/include)
function(zu_public_headers target)
    cmake_parse_arguments(ARG "" "INCLUDE_DIR" "USES;SEARCH" ${ARGN})
    get_filename_component(include_dir ${ARG_INCLUDE_DIR} REALPATH)
    set(search_dirs ${include_dir})
    set(private_dirs "")
    foreach(dir IN LISTS ARG_USES ARG_SEARCH)
        get_filename_component(real ${dir} REALPATH)
        list(APPEND search_dirs ${real})
        if(dir IN_LIST ARG_SEARCH)
            list(APPEND private_dirs ${real})
        endif()
    endforeach()
    file(GLOB_RECURSE public CONFIGURE_DEPENDS ${include_dir}/*.h)
    set(reached "")
    foreach(header IN LISTS public)
        get_filename_component(real ${header} REALPATH)
        _zu_follow_includes(${real} "${search_dirs}" reached)
    endforeach()
    install(DIRECTORY ${include_dir}/ DESTINATION include FILES_MATCHING PATTERN "*.h")
    set(copied FALSE)
    foreach(header IN LISTS reached)
        # Headers of another target's include folder are installed by that target.
        set(relative "")
        foreach(dir IN LISTS search_dirs)
            string(FIND "${header}" "${dir}/" at)
            if(at EQUAL 0)
                file(RELATIVE_PATH relative ${dir} ${header})
                if(dir IN_LIST private_dirs)
                    configure_file(${header} ${ZU_PUBLIC_INCLUDE_DIR}/${relative} COPYONLY)
                    get_filename_component(destination include/${relative} DIRECTORY)
                    install(FILES ${header} DESTINATION ${destination})
                    set(copied TRUE)
                endif()
                break()
            endif()
        endforeach()
    endforeach()
    target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${include_dir}>
                                                $<INSTALL_INTERFACE:include>)
    if(copied)
        target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${ZU_PUBLIC_INCLUDE_DIR}>)
    endif()
endfunction()

# zu_install_deliverables(<targets...>): libraries into lib/, programs into bin/; the run paths
# ($ORIGIN and $ORIGIN/../lib) find the libraries from either.
function(zu_install_deliverables)
    install(TARGETS ${ARGN}
            LIBRARY DESTINATION lib
            RUNTIME DESTINATION bin)
endfunction()
