# Public headers and install rules.

# zu_public_headers(<target> INCLUDE_DIR <dir>)
# Every header below INCLUDE_DIR is public: it becomes an include folder of the target and is installed into
# include/. A public header includes only public headers (its own folder's and those of the libraries it
# uses, which they install), so the installed include folder stands by itself; scripts/check-layers.sh
# checks that.
function(zu_public_headers target)
    cmake_parse_arguments(ARG "" "INCLUDE_DIR" "" ${ARGN})
    install(DIRECTORY ${ARG_INCLUDE_DIR}/ DESTINATION include FILES_MATCHING PATTERN "*.h")
    target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${ARG_INCLUDE_DIR}>
                                                $<INSTALL_INTERFACE:include>)
endfunction()

# zu_install_deliverables(<targets...>): libraries into lib/, programs into bin/; the run paths
# ($ORIGIN and $ORIGIN/../lib) find the libraries from either.
function(zu_install_deliverables)
    install(TARGETS ${ARGN}
            LIBRARY DESTINATION lib
            RUNTIME DESTINATION bin)
endfunction()
