# Samples with their recorded headers and payloads made in the process.
zu_add_test(ZuDelvoAPI_io_replaced_payload_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ReplacedPayloadSourceTest.cpp
    LIBRARIES ZuDelvoCore ZuContainersLib ZuTestSupport)
