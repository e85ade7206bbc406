# Camera-model base, metric models, the Levenberg-Marquardt minimiser and the Fov model.
zu_add_test(ZuCameraModel_model_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZuCameraModelTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/ZuCalibCameraModelTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/ZuLevenbergMarquardtTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/ZuFovCameraTest.cpp
    LIBRARIES ZuCameraModel)
# The distortion map runs on OpenCV's workers: run under the thread sanitizer too.
zu_add_test(ZuCameraModel_map_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZuCameraModelMapTest.cpp
    LIBRARIES ZuCameraModel
    LABELS threads)
# Appended, so the options CI sets (halt_on_error, ...) still hold.
set_tests_properties(ZuCameraModel_map_tests PROPERTIES ENVIRONMENT_MODIFICATION
    "TSAN_OPTIONS=string_append::suppressions=${CMAKE_CURRENT_LIST_DIR}/ZuTsanTbb.supp")
