# cmake -DZU_SOURCE_DIR=<root> -P scripts/check-layers.cmake
# Fails on an include of the libraries' and program's sources that goes against the layer order, that
# makes two folders of one layer include each other, or that reaches into another library's private
# folder. Tests, benchmarks and tools may include what they test; they are not checked.

# Folders from the bottom layer up: value containers; container access and core services; take and
# recording model; lens models and optics; exporter API with preferences, queries and app; export
# pipeline; JSON facade; command-line program.
set(layer_1 containers)
set(layer_2 core/containers core/log core/error core/json core/utility core/network core/runnable)
# core/srz holds the archive stream buffers and the archives of the take and time model, so it sits with
# the model it archives.
set(layer_3 core/time core/take core/srz core/io core/geometry)
set(layer_4 modules/ZuVisualOdometry/modules/ZuCameraModel core/optics)
set(layer_5 core/include core/api core/preferences core/query core/app)
set(layer_6 core/export)
set(layer_7 jsonapi)
set(layer_8 cli)
set(layer_count 8)

# Where quoted includes are looked up, after the including file's own folder.
set(include_roots containers/include core core/include jsonapi/include jsonapi/src
                  modules/ZuVisualOdometry/modules/ZuCameraModel/include
                  modules/ZuVisualOdometry/modules/ZuCameraModel/src cli/src)

# Folders only their owners may include from; others use the public include folder. The lens-model
# sources are used by the optics beside them (the camera-model wrapper), and by no one else.
set(private_folders
    "modules/ZuVisualOdometry/modules/ZuCameraModel/src|modules/ZuVisualOdometry/modules/ZuCameraModel,core/optics"
    "jsonapi/src|jsonapi" "cli/src|cli" "containers/src|containers")
# Headers without includes of their own that every layer of their library may use: the export macros.
set(library_wide_headers core/include/ZuDelvoExport.h)
# Known cases still to be made one-way, as "<file>|<included name>"; listed on every run, never a failure.
set(known_exceptions "")
if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/layer-exceptions.txt)
    file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/layer-exceptions.txt known_exceptions REGEX "^[^#]")
endif()
# The facade builds in the core's shared sources; the program sees the facade's and containers' public
# headers only.
set(jsonapi_may_use core/include core/containers core/log core/error core/json core/utility core/srz core/time
                    core/take containers)
set(cli_may_use jsonapi containers)

cmake_minimum_required(VERSION 3.25)

if(NOT ZU_SOURCE_DIR)
    get_filename_component(ZU_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
endif()

# The folder (one of the layer lists) a relative path belongs to, and its layer; empty when none.
function(folder_of relative folder_var layer_var)
    set(found "")
    set(found_layer "")
    foreach(layer RANGE 1 ${layer_count})
        foreach(folder IN LISTS layer_${layer})
            if(relative MATCHES "^${folder}/" AND NOT relative MATCHES "/tests/")
                string(LENGTH "${folder}" length)
                string(LENGTH "${found}" found_length)
                if(length GREATER found_length)
                    set(found ${folder})
                    set(found_layer ${layer})
                endif()
            endif()
        endforeach()
    endforeach()
    set(${folder_var} "${found}" PARENT_SCOPE)
    set(${layer_var} "${found_layer}" PARENT_SCOPE)
endfunction()

set(checked_roots containers/src containers/include core jsonapi cli modules/ZuVisualOdometry/modules/ZuCameraModel)
set(files "")
foreach(root IN LISTS checked_roots)
    file(GLOB_RECURSE found RELATIVE ${ZU_SOURCE_DIR} ${ZU_SOURCE_DIR}/${root}/*.h ${ZU_SOURCE_DIR}/${root}/*.cpp)
    list(APPEND files ${found})
endforeach()
list(FILTER files EXCLUDE REGEX "(^|/)(tests|bench)/")
list(REMOVE_DUPLICATES files)

set(problems "")
set(edges "")
foreach(file IN LISTS files)
    folder_of(${file} from from_layer)
    if(NOT from)
        continue()
    endif()
    get_filename_component(file_dir ${file} DIRECTORY)
    file(STRINGS ${ZU_SOURCE_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" name "${line}")
        set(target "")
        foreach(dir IN ITEMS ${file_dir} ${include_roots})
            if(EXISTS ${ZU_SOURCE_DIR}/${dir}/${name} AND NOT IS_DIRECTORY ${ZU_SOURCE_DIR}/${dir}/${name})
                file(RELATIVE_PATH target ${ZU_SOURCE_DIR} ${ZU_SOURCE_DIR}/${dir}/${name})
                break()
            endif()
        endforeach()
        if(NOT target)
            continue()
        endif()
        folder_of(${target} to to_layer)
        if(NOT to OR to STREQUAL from OR target IN_LIST library_wide_headers)
            continue()
        endif()
        set(where "${file}: #include \"${name}\"")
        if("${file}|${name}" IN_LIST known_exceptions)
            list(APPEND known "${where}")
            continue()
        endif()
        if(to_layer GREATER from_layer)
            list(APPEND problems "${where} goes up from ${from} (layer ${from_layer}) to ${to} (layer ${to_layer})")
        endif()
        foreach(entry IN LISTS private_folders)
            string(REPLACE "|" ";" pair "${entry}")
            list(GET pair 0 private)
            list(GET pair 1 owners)
            string(REPLACE "," ";" owners "${owners}")
            if(target MATCHES "^${private}/" AND NOT from IN_LIST owners)
                list(APPEND problems "${where} reaches into ${private}, private to ${owners}")
            endif()
        endforeach()
        if(from STREQUAL "jsonapi" AND NOT to IN_LIST jsonapi_may_use)
            list(APPEND problems "${where}: the facade reaches into ${to}, private to the core library")
        endif()
        if(from STREQUAL "cli" AND NOT to IN_LIST cli_may_use)
            list(APPEND problems "${where}: the program reaches into ${to}, private to the libraries")
        endif()
        if(to_layer EQUAL from_layer)
            string(REPLACE "/" "_" edge "${from}__${to}")
            list(APPEND edges "${edge}")
            set(edge_example_${edge} "${where}")
        endif()
    endforeach()
endforeach()

# Folders of one layer may use each other one way only.
list(REMOVE_DUPLICATES edges)
foreach(edge IN LISTS edges)
    string(REPLACE "__" ";" ends "${edge}")
    list(GET ends 0 from)
    list(GET ends 1 to)
    set(back "${to}__${from}")
    if(back IN_LIST edges AND from STRLESS to)
        list(APPEND problems "${edge_example_${edge}} and ${edge_example_${back}}: two folders of one layer include each other")
    endif()
endforeach()

list(LENGTH files file_count)
if(known)
    list(LENGTH known known_count)
    list(JOIN known "\n  " listed)
    message(STATUS "${known_count} known include(s) against the layers, still to be made one-way "
                   "(scripts/layer-exceptions.txt):\n  ${listed}")
endif()
if(problems)
    list(LENGTH problems problem_count)
    list(JOIN problems "\n  " listed)
    message(FATAL_ERROR "${problem_count} include(s) against the layers:\n  ${listed}")
endif()
message(STATUS "Layers: the includes of ${file_count} source files follow the layer order")
