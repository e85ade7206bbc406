# cmake -DZU_SOURCE_DIR=<root> -P scripts/check-layers.cmake
# Fails on an include of the libraries' and program's sources that goes against the layer order, that
# makes two folders of one layer include each other (each output folder under core/export/outputs/ counts
# on its own), that makes an output include the export driver, or that reaches into another library's
# private folder; on a public header that includes a header outside the public include folders; and on a
# build file that follows includes to find headers to install. Tests, benchmarks and tools may include
# what they test; they are not checked.
# Fails also on the links an include check cannot see, anywhere in the tree, tests and benchmarks
# included: a weak definition (a symbol that something else may silently replace at link time) and a
# link group that rescans libraries (libraries that call each other).

# Folders from the bottom layer up: value containers; container access and core services; take and
# recording model; lens models and optics; exporter API with preferences, queries and app; export
# pipeline; JSON facade; command-line program.
set(layer_1 containers)
# The public interfaces of the utility, time and take code (core/include/zu/{utility,time,take}) sit in the
# layer of the code that implements them, below the rest of the core's public headers.
set(layer_2 core/containers core/log core/error core/json core/utility core/network core/runnable
            core/include/zu/utility)
# core/srz holds the archive stream buffers and the archives of the take and time model, so it sits with
# the model it archives.
set(layer_3 core/time core/take core/srz core/io core/geometry core/include/zu/time core/include/zu/take)
set(layer_4 modules/ZuVisualOdometry/modules/ZuCameraModel core/optics)
set(layer_5 core/include core/api core/preferences core/query core/app)
# The export pipeline: core/export and, each a folder of its own, the output folders under
# core/export/outputs/ (found on every run, so a new output is checked too). In core/export itself the
# driver composes the outputs and sits above them, the rest is what they share and sits below them: see
# export_driver below.
set(layer_6 core/export)
set(export_root core/export)
set(outputs_root core/export/outputs)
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
set(jsonapi_may_use core/include core/include/zu/utility core/include/zu/time core/include/zu/take core/containers
                    core/log core/error core/json core/utility core/srz core/time core/take containers)
set(cli_may_use jsonapi containers)

cmake_minimum_required(VERSION 3.25)

if(NOT ZU_SOURCE_DIR)
    get_filename_component(ZU_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
endif()

file(GLOB output_entries LIST_DIRECTORIES true RELATIVE ${ZU_SOURCE_DIR} ${ZU_SOURCE_DIR}/${outputs_root}/*)
set(output_folders "")
foreach(entry IN LISTS output_entries)
    if(IS_DIRECTORY ${ZU_SOURCE_DIR}/${entry})
        list(APPEND output_folders ${entry})
    endif()
endforeach()
list(APPEND layer_6 ${output_folders})

# The file a quoted include names, relative to the source folder, looked up beside the including file
# and then in the include roots; empty when it is none of the tree's files.
function(resolve_include file_dir name target_var)
    foreach(dir IN ITEMS ${file_dir} ${include_roots})
        if(EXISTS ${ZU_SOURCE_DIR}/${dir}/${name} AND NOT IS_DIRECTORY ${ZU_SOURCE_DIR}/${dir}/${name})
            file(RELATIVE_PATH target ${ZU_SOURCE_DIR} ${ZU_SOURCE_DIR}/${dir}/${name})
            set(${target_var} ${target} PARENT_SCOPE)
            return()
        endif()
    endforeach()
    set(${target_var} "" PARENT_SCOPE)
endfunction()

# The quoted includes of a file, as the files they name (relative to the source folder).
function(included_files file targets_var)
    get_filename_component(file_dir ${file} DIRECTORY)
    file(STRINGS ${ZU_SOURCE_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
    set(targets "")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" name "${line}")
        resolve_include(${file_dir} ${name} target)
        if(target)
            list(APPEND targets ${target})
        endif()
    endforeach()
    set(${targets_var} ${targets} PARENT_SCOPE)
endfunction()

# A header and its source are one unit: the path without its extension.
function(unit_of file unit_var)
    string(REGEX REPLACE "\\.[^./]+$" "" unit ${file})
    set(${unit_var} ${unit} PARENT_SCOPE)
endfunction()

# The export driver: the units of core/export that include an output, and those that include a unit of
# the driver. Found rather than listed, so that a file that starts composing outputs joins the driver by
# itself; an output that includes any of them fails below.
file(GLOB export_files RELATIVE ${ZU_SOURCE_DIR} ${ZU_SOURCE_DIR}/${export_root}/*.h
     ${ZU_SOURCE_DIR}/${export_root}/*.cpp)
set(export_driver "")
set(grown TRUE)
while(grown)
    set(grown FALSE)
    foreach(file IN LISTS export_files)
        unit_of(${file} unit)
        if(unit IN_LIST export_driver)
            continue()
        endif()
        included_files(${file} targets)
        foreach(target IN LISTS targets)
            unit_of(${target} target_unit)
            if(target MATCHES "^${outputs_root}/" OR target_unit IN_LIST export_driver)
                list(APPEND export_driver ${unit})
                file(RELATIVE_PATH shown ${ZU_SOURCE_DIR}/core ${ZU_SOURCE_DIR}/${target})
                set(driver_reason_${unit} "${file} includes \"${shown}\"")
                set(grown TRUE)
                break()
            endif()
        endforeach()
    endforeach()
endwhile()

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
        resolve_include(${file_dir} ${name} target)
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
        # Between core/export and its outputs the driver decides, not the folders: the driver includes the
        # outputs and they include what it shares.
        set(from_output FALSE)
        set(to_output FALSE)
        if(from IN_LIST output_folders)
            set(from_output TRUE)
        endif()
        if(to IN_LIST output_folders)
            set(to_output TRUE)
        endif()
        if(from_output AND to STREQUAL export_root)
            unit_of(${target} target_unit)
            if(target_unit IN_LIST export_driver)
                string(CONCAT problem "${where}: an output includes the export driver "
                                      "(${driver_reason_${target_unit}}), which sits above the outputs")
                list(APPEND problems "${problem}")
            endif()
            continue()
        endif()
        if(from STREQUAL export_root AND to_output)
            continue()
        endif()
        if(to_layer EQUAL from_layer)
            string(REPLACE "/" "_" edge "${from}__${to}")
            list(APPEND edges "${edge}")
            set(edge_example_${edge} "${where}")
        endif()
    endforeach()
endforeach()

# Links the include check cannot see. The patterns are written so that they do not match themselves, and
# joined by hand: brackets in a CMake list would keep its items together.
set(weak_attribute "__attribute__[ \t]*\\(\\((.*[(, \t])?_*weak(ref)?_*[ \t]*[,)(]")
set(weak_standard_attribute "\\[\\[[ \t]*(gnu|__gnu__)::_*weak_*[ \t]*[],(]")
set(weak_pragma "^[ \t]*#[ \t]*pragma[ \t]+weak[ \t]")
set(weak_pattern "${weak_attribute}|${weak_standard_attribute}|${weak_pragma}")
set(link_group_pattern "LINK_GROUP:[ \t]*RESCAN|--start-grou[p]|-Wl,-\\(")
file(GLOB top_entries RELATIVE ${ZU_SOURCE_DIR} ${ZU_SOURCE_DIR}/*)
set(tree_roots "")
foreach(entry IN LISTS top_entries)
    # Build folders and hidden folders hold generated or foreign files.
    if(IS_DIRECTORY ${ZU_SOURCE_DIR}/${entry} AND NOT entry MATCHES "^(build|\\.)")
        list(APPEND tree_roots ${entry})
    endif()
endforeach()
set(code_files "")
set(cmake_files CMakeLists.txt)
foreach(root IN LISTS tree_roots)
    file(GLOB_RECURSE found RELATIVE ${ZU_SOURCE_DIR} ${ZU_SOURCE_DIR}/${root}/*.h ${ZU_SOURCE_DIR}/${root}/*.hpp
         ${ZU_SOURCE_DIR}/${root}/*.inl ${ZU_SOURCE_DIR}/${root}/*.c ${ZU_SOURCE_DIR}/${root}/*.cc
         ${ZU_SOURCE_DIR}/${root}/*.cpp ${ZU_SOURCE_DIR}/${root}/*.cxx)
    list(APPEND code_files ${found})
    file(GLOB_RECURSE found RELATIVE ${ZU_SOURCE_DIR} ${ZU_SOURCE_DIR}/${root}/CMakeLists.txt
         ${ZU_SOURCE_DIR}/${root}/*.cmake)
    list(APPEND cmake_files ${found})
endforeach()
list(FILTER code_files EXCLUDE REGEX "(^|/)node_modules/")
list(FILTER cmake_files EXCLUDE REGEX "(^|/)node_modules/")
# Reported per file: a source line may hold semicolons and brackets, which a CMake list cannot keep whole.
string(CONCAT weak_problem "a weak definition (__attribute__((weak)), [[gnu::weak]] or #pragma weak), a link "
                           "the include check cannot see: hand the code an object to call instead")
string(CONCAT link_group_problem "a link group that the linker rescans (RESCAN, or a linker start group): the "
                                 "libraries it names call each other, make the calls go one way")
foreach(file IN LISTS code_files)
    file(STRINGS ${ZU_SOURCE_DIR}/${file} found REGEX "${weak_pattern}")
    if(found)
        list(APPEND problems "${file}: ${weak_problem}")
    endif()
endforeach()
foreach(file IN LISTS cmake_files)
    file(STRINGS ${ZU_SOURCE_DIR}/${file} found REGEX "${link_group_pattern}")
    if(found)
        list(APPEND problems "${file}: ${link_group_problem}")
    endif()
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

# Public headers include only public headers: their own library's and those of the libraries it uses,
# which those install. So the installed include folder stands by itself without following includes.
set(public_folders "containers/include|containers/include"
                   "core/include|core/include,containers/include"
                   "jsonapi/include|jsonapi/include,core/include,containers/include")
foreach(entry IN LISTS public_folders)
    string(REPLACE "|" ";" pair "${entry}")
    list(GET pair 0 public)
    list(GET pair 1 allowed)
    string(REPLACE "," ";" allowed "${allowed}")
    file(GLOB_RECURSE headers RELATIVE ${ZU_SOURCE_DIR} ${ZU_SOURCE_DIR}/${public}/*.h)
    foreach(header IN LISTS headers)
        get_filename_component(header_dir ${header} DIRECTORY)
        file(STRINGS ${ZU_SOURCE_DIR}/${header} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]+[\">]")
        foreach(line IN LISTS lines)
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*$" "\\1" name "${line}")
            foreach(dir IN ITEMS ${header_dir} ${include_roots})
                if(EXISTS ${ZU_SOURCE_DIR}/${dir}/${name} AND NOT IS_DIRECTORY ${ZU_SOURCE_DIR}/${dir}/${name})
                    file(RELATIVE_PATH target ${ZU_SOURCE_DIR} ${ZU_SOURCE_DIR}/${dir}/${name})
                    set(inside FALSE)
                    foreach(folder IN LISTS allowed)
                        if(target MATCHES "^${folder}/")
                            set(inside TRUE)
                        endif()
                    endforeach()
                    if(NOT inside)
                        list(JOIN allowed ", " allowed_text)
                        set(where "${header}: #include \"${name}\"")
                        list(APPEND problems
                             "${where}: a public header includes ${target}, outside ${allowed_text}")
                    endif()
                    break()
                endif()
            endforeach()
        endforeach()
    endforeach()
endforeach()

# The install rules install the public include folders whole; a build file that reads include lines would
# be gathering private headers to install beside them.
file(GLOB build_files RELATIVE ${ZU_SOURCE_DIR} ${ZU_SOURCE_DIR}/CMakeLists.txt ${ZU_SOURCE_DIR}/cmake/*.cmake)
foreach(root IN LISTS checked_roots)
    file(GLOB_RECURSE found RELATIVE ${ZU_SOURCE_DIR} ${ZU_SOURCE_DIR}/${root}/CMakeLists.txt
                                                      ${ZU_SOURCE_DIR}/${root}/*.cmake)
    list(APPEND build_files ${found})
endforeach()
list(REMOVE_DUPLICATES build_files)
foreach(build_file IN LISTS build_files)
    file(STRINGS ${ZU_SOURCE_DIR}/${build_file} lines REGEX "(REGEX|MATCHES).*#.*include")
    if(lines)
        list(GET lines 0 line)
        string(STRIP "${line}" line)
        list(APPEND problems
             "${build_file}: \"${line}\" follows includes (public include folders are installed whole)")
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
    message(FATAL_ERROR "${problem_count} problem(s) with the layers:\n  ${listed}")
endif()
list(LENGTH code_files code_count)
list(LENGTH cmake_files cmake_count)
message(STATUS "Layers: the includes of ${file_count} source files follow the layer order; no weak definition "
               "in ${code_count} code files, no rescanned link group in ${cmake_count} CMake files")
