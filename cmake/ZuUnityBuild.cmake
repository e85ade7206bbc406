# Sources that a batched build (ZU_UNITY_BUILD) compiles on their own: each defines, in an unnamed namespace
# or as a file-local function, a name that another file of its target defines too, or its code draws a
# warning only when compiled together with others. Listed here, per target, so that the folders' own
# files stay as they are; a file leaves the list when its names become unique.
set(ZU_UNITY_SEPARATE
    "ZuDelvoShared|core/json/JsonStreamWriter.cpp"
    "ZuDelvoShared|core/time/ParseTimePoint.cpp"
    "ZuDelvoCore|core/optics/DistortionMapPixels.cpp"
    "ZuDelvoCore|core/optics/ZuCameraModelWrapperRecords.cpp"
    "ZuDelvoCore|core/export/outputs/fbx/FbxSdkHandler.cpp"
    "ZuDelvoCore|core/io/packets/ZuDataStreamImage.cpp"
    "ZuCameraModel|modules/ZuVisualOdometry/modules/ZuCameraModel/src/ZuCameraModelTools.cpp"
    "ZuCameraModel|modules/ZuVisualOdometry/modules/ZuCameraModel/src/ZuDistortPixelCamModel.cpp"
    "ZuCameraModel|modules/ZuVisualOdometry/modules/ZuCameraModel/src/ZuDistortPixelCamModelTools.cpp"
    "ZuCameraModel|modules/ZuVisualOdometry/modules/ZuCameraModel/src/ZuRadialBasisFunction.cpp"
    "ZuCameraModel|modules/ZuVisualOdometry/modules/ZuCameraModel/src/ZuAnamorphicLensDistortionDegree6.cpp"
    "ZuCameraModel|modules/ZuVisualOdometry/modules/ZuCameraModel/src/ZuDistortPixelAnamorphicDegree6.cpp"
    "ZuCameraModel_model_tests|modules/ZuVisualOdometry/modules/ZuCameraModel/tests/ZuLevenbergMarquardtTest.cpp"
    "ZuCameraModel_polynomial_tests|modules/ZuVisualOdometry/modules/ZuCameraModel/tests/ZuAnamorphicLensDistortionTest.cpp"
    "ZuCameraModel_polynomial_tests|modules/ZuVisualOdometry/modules/ZuCameraModel/tests/ZuReciprocalFitTest.cpp"
    "ZuDelvoAPI_take_operations_tests|core/tests/api/TakeListingTest.cpp"
    "ZuDelvoAPI_query_tests|core/tests/query/TakeHandleTest.cpp"
    "ZuDelvoAPI_take_tests|core/tests/take/TakeTest.cpp"
    "ZuDelvoAPI_time_tests|core/tests/time/TimePointRangeTest.cpp"
)

# Static libraries whose test programs link only some of their objects: batched, one object would pull
# in every other's references.
set(ZU_UNITY_SEPARATE_TARGETS ZuDelvoJsonFacade)

# Marks the listed sources as compiled on their own, in the folder of the target that builds them.
function(zu_apply_unity_exclusions)
    if(NOT ZU_UNITY_BUILD)
        return()
    endif()
    foreach(target IN LISTS ZU_UNITY_SEPARATE_TARGETS)
        if(TARGET ${target})
            set_target_properties(${target} PROPERTIES UNITY_BUILD OFF)
        endif()
    endforeach()
    foreach(entry IN LISTS ZU_UNITY_SEPARATE)
        string(REPLACE "|" ";" parts "${entry}")
        list(GET parts 0 target)
        list(GET parts 1 file)
        if(TARGET ${target} AND EXISTS ${PROJECT_SOURCE_DIR}/${file})
            set_source_files_properties(${PROJECT_SOURCE_DIR}/${file} TARGET_DIRECTORY ${target}
                                        PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
        endif()
    endforeach()
endfunction()
