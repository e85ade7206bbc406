# The real program over the inputs that once made it fail, kept as small files in inputs/.
zu_add_test(ZuDelvoCli_input_faults_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/CliInputFaultsTest.cpp
    LIBRARIES ZuTestSupport ZuRapidJSON)
target_compile_definitions(ZuDelvoCli_input_faults_tests
    PRIVATE ZU_CLI="$<TARGET_FILE:ZuDelvoCli>" ZU_REC_WRITER="$<TARGET_FILE:ZuRecWriter>"
            ZU_CLI_FAULT_INPUTS="${CMAKE_CURRENT_LIST_DIR}/inputs")
add_dependencies(ZuDelvoCli_input_faults_tests ZuDelvoCli ZuRecWriter)
