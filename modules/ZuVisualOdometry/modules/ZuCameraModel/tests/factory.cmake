# The camera-model factory, linked against the lens library alone: the library needs nothing of the core.
zu_add_test(ZuCameraModel_factory_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/CameraModelFactoryTest.cpp
    LIBRARIES ZuCameraModel)
