# The cause given when the installation folders are missing.
target_sources(ZuDelvoAPI_environment_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/EnvironmentRootProblemTest.cpp)
