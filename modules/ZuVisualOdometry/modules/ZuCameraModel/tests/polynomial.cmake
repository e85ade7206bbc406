# Polynomial and anamorphic metric lens models and their reciprocal fits.
# OpenCV's calib3d is the oracle of the OpenCV-form laws.
zu_add_test(ZuCameraModel_polynomial_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZuPolynomialLensModelsTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/ZuAnamorphicLensDistortionTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/ZuReciprocalFitTest.cpp
    LIBRARIES ZuCameraModel ZuOpenCVCalib3d)
# Fits that leave their image area or stop at their trial limit, and what they log.
zu_add_test(ZuCameraModel_fit_warning_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZuReciprocalFitFallbackTest.cpp
    LIBRARIES ZuCameraModel ZuTestSupport)
# Auxiliary operations of every model; the slot stores are used from several threads.
zu_add_test(ZuCameraModel_auxiliary_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZuCameraModelAuxiliaryTest.cpp
    LIBRARIES ZuCameraModel ZuTestSupport
    LABELS threads)
