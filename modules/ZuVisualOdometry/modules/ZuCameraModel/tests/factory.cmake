# Camera-model factory and the packet conversions. The factory builds the core's wrapper and reads the
# core's geometry and packets, so both static libraries are scanned as one group.
zu_add_test(ZuCameraModel_factory_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/CameraModelFactoryTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/CameraModelPacketsTest.cpp
    LIBRARIES ZuTestSupport "$<LINK_GROUP:RESCAN,ZuDelvoCore,ZuCameraModel>" ZuContainersLib)
