# Camera sample geometry: archives (golden and legacy texts), equality rules and frustum operations.
zu_add_test(ZuDelvoAPI_geometry_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/CameraArchiveTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/CameraEqualityTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/FrustumTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/LegacyCameraArchiveTest.cpp
    LIBRARIES ZuDelvoCore ZuContainersLib ZuTestSupport)
target_include_directories(ZuDelvoAPI_geometry_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})
