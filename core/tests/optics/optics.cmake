# Camera-model wrapper, distortion-map generator and the EXR map image. The core's wrapper and the
# lens-model factory call each other, so both static libraries are scanned as one group.
zu_add_test(ZuDelvoAPI_optics_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZuCameraModelWrapperTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/DistortionMapGeneratorTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/MapExrWriterTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/CreateFromCameraFormsTest.cpp
    LIBRARIES ZuTestSupport "$<LINK_GROUP:RESCAN,ZuDelvoCore,ZuCameraModel>" ZuContainersLib)
# From a sample written by the recording writer to EXR files read back with OpenEXR.
zu_add_test(ZuDelvoAPI_optics_export_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/MapExportEndToEndTest.cpp
    LIBRARIES ZuTestSupport "$<LINK_GROUP:RESCAN,ZuDelvoCore,ZuCameraModel>" ZuContainersLib)
# Several samples at once, as the lens-map export runs them, and the fits they share; also run under the
# thread sanitizer.
zu_add_test(ZuDelvoAPI_optics_thread_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/MapThreadsTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/ReciprocalFitCacheTest.cpp
    LIBRARIES ZuTestSupport "$<LINK_GROUP:RESCAN,ZuDelvoCore,ZuCameraModel>" ZuContainersLib
    LABELS threads)
set_tests_properties(ZuDelvoAPI_optics_thread_tests PROPERTIES ENVIRONMENT_MODIFICATION
    "TSAN_OPTIONS=string_append::suppressions=${PROJECT_SOURCE_DIR}/modules/ZuVisualOdometry/modules/ZuCameraModel/tests/ZuTsanTbb.supp")
