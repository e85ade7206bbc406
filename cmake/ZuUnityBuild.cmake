# Sources that a batched build (ZU_UNITY_BUILD) compiles on their own, as "target|path" entries: for a file
# that defines, in an unnamed namespace or as a file-local function, a name that another file of its target
# defines too, or whose code draws a warning only when compiled together with others. Every file's names
# are its own; a file goes here only with a comment on why it cannot be batched.
set(ZU_UNITY_SEPARATE
    # GCC 12 sees date.h's inlined parser leave a seconds value uninitialised (-Wmaybe-uninitialized, a
    # false positive) in some batches, depending on which files come before it.
    "ZuDelvoShared|core/time/ParseTimePoint.cpp"
)

# Static libraries whose test programs link only some of their objects: batched, one object would pull
# in every other's references (the facade's text tests link its text objects without the core library).
set(ZU_UNITY_SEPARATE_TARGETS ZuDelvoJsonFacade)

# Marks the listed sources as compiled on their own, in the folder of the target that builds them.
function(zu_apply_unity_exclusions)
    if(NOT ZU_UNITY_BUILD)
        return()
    endif()
    foreach(target IN LISTS ZU_UNITY_SEPARATE_TARGETS)
        if(TARGET ${target})
            set_target_properties(${target} PROPERTIES UNITY_BUILD OFF)
        endif()
    endforeach()
    foreach(entry IN LISTS ZU_UNITY_SEPARATE)
        string(REPLACE "|" ";" parts "${entry}")
        list(GET parts 0 target)
        list(GET parts 1 file)
        if(TARGET ${target} AND EXISTS ${PROJECT_SOURCE_DIR}/${file})
            set_source_files_properties(${PROJECT_SOURCE_DIR}/${file} TARGET_DIRECTORY ${target}
                                        PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
        endif()
    endforeach()
endfunction()
