# Pixel-table distortion base, the five pixel-table models, their reciprocal
# calibrator and the line-segment calibration.
zu_add_test(ZuCameraModel_pixeltable_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZuDistortPixelCamModelTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/ZuDistortPixelModelsTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/ZuDistorPixelCamModelReciprocalCalibratorTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/ZuDistortionPixelCamModelCalibratorTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/ZuReciprocalFitFormsTest.cpp
    LIBRARIES ZuCameraModel)
