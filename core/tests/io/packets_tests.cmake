# The exported packet classes and their container, through the core library's exports.
zu_add_test(ZuDelvoAPI_packets_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/packets/PacketTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/packets/PacketsContainerTest.cpp
    LIBRARIES ZuDelvoAPI)
target_include_directories(ZuDelvoAPI_packets_tests PRIVATE ${PROJECT_SOURCE_DIR}/core)
