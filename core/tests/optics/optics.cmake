# Camera-model wrapper and its factory, the packet conversions, distortion-map generator and the EXR map
# image.
zu_add_test(ZuDelvoAPI_optics_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZuCameraModelWrapperTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/CameraModelWrapperFactoryTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/CameraModelPacketsTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/DistortionMapGeneratorTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/MapExrWriterTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/CreateFromCameraFormsTest.cpp
    LIBRARIES ZuTestSupport ZuDelvoCore ZuContainersLib)
# From a sample written by the recording writer to EXR files read back with OpenEXR.
zu_add_test(ZuDelvoAPI_optics_export_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/MapExportEndToEndTest.cpp
    LIBRARIES ZuTestSupport ZuDelvoCore ZuContainersLib)
# Several samples at once, as the lens-map export runs them, and the fits they share; also run under the
# thread sanitizer.
zu_add_test(ZuDelvoAPI_optics_thread_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/MapThreadsTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/ReciprocalFitCacheTest.cpp
    LIBRARIES ZuTestSupport ZuDelvoCore ZuContainersLib
    LABELS threads)
set_tests_properties(ZuDelvoAPI_optics_thread_tests PROPERTIES ENVIRONMENT_MODIFICATION
    "TSAN_OPTIONS=string_append::suppressions=${PROJECT_SOURCE_DIR}/modules/ZuVisualOdometry/modules/ZuCameraModel/tests/ZuTsanTbb.supp")
