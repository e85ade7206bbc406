zu_add_test(ZuDelvoAPI_network_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestWebsocketClient.cpp
            ${CMAKE_CURRENT_LIST_DIR}/WebsocketServerTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/ServerLifecycleTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/WebsocketMessageHandlerTest.cpp
    LIBRARIES ZuDelvoCore ZuTestSupport
    LABELS threads)
