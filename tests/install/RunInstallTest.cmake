# cmake -P RunInstallTest.cmake with ZU_BUILD_DIR, ZU_CONSUMER_SOURCE_DIR, ZU_WORK_DIR, ZU_REC_WRITER,
# ZU_GENERATOR, ZU_CXX_COMPILER and ZU_SANITIZE set.

function(run_step description)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${description} failed (${result}):\n${out}\n${err}")
    endif()
    set(step_output "${out}${err}" PARENT_SCOPE)
endfunction()

set(prefix ${ZU_WORK_DIR}/prefix)
set(root ${ZU_WORK_DIR}/root)
set(recordings ${ZU_WORK_DIR}/recordings)
file(REMOVE_RECURSE ${ZU_WORK_DIR})
file(MAKE_DIRECTORY ${root}/config ${root}/logs)

run_step("Installing" ${CMAKE_COMMAND} --install ${ZU_BUILD_DIR} --prefix ${prefix})
foreach(installed IN ITEMS lib/libZuContainersLib.so lib/libZuDelvoAPI.so lib/libZuDelvoJsonAPI.so bin/ZuDelvoCli
                           include/zu/api/IDelvoJsonAPI.h include/zu/api/IDelvoAPI.h
                           include/zu/containers/Containers.h)
    if(NOT EXISTS ${prefix}/${installed})
        message(FATAL_ERROR "The install left out ${installed}")
    endif()
endforeach()

run_step("Configuring the program against the prefix"
         ${CMAKE_COMMAND} -S ${ZU_CONSUMER_SOURCE_DIR} -B ${ZU_WORK_DIR}/build -G ${ZU_GENERATOR}
         -DCMAKE_CXX_COMPILER=${ZU_CXX_COMPILER} -DZU_PREFIX=${prefix} -DZU_SANITIZE=${ZU_SANITIZE})
run_step("Building the program against the prefix" ${CMAKE_COMMAND} --build ${ZU_WORK_DIR}/build)

run_step("Writing a recording" ${ZU_REC_WRITER} --root ${recordings} --takes 2 --frames 5)

run_step("Listing takes through the installed facade"
         ${CMAKE_COMMAND} -E env ZU_DELVO_ROOT_DIR=${root} ${ZU_WORK_DIR}/build/ZuDelvoConsumer ${recordings})
string(REGEX MATCHALL "\"id\": \"[0-9a-f-]+\"" ids "${step_output}")
list(LENGTH ids count)
if(NOT count EQUAL 2)
    message(FATAL_ERROR "Expected the 2 takes of the recording, listed:\n${step_output}")
endif()

set(preferences "{\"HarrowenRecordingsRootPath\": \"${recordings}\", \"DelvoOutputRootPath\": \"${root}/out\"}")
run_step("Running the installed program"
         ${CMAKE_COMMAND} -E env ZU_DELVO_ROOT_DIR=${root} ${prefix}/bin/ZuDelvoCli --preferences ${preferences} --takes)
string(REGEX MATCHALL "\"id\": \"[0-9a-f-]+\"" ids "${step_output}")
list(LENGTH ids count)
if(NOT count EQUAL 2)
    message(FATAL_ERROR "Expected the installed program to list the 2 takes:\n${step_output}")
endif()
message(STATUS "Installed into ${prefix}; a program built against it alone listed ${count} takes")
