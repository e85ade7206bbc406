# The distortion-map generator's maps against the straightforward form: the model's map in a vector,
# tested for finiteness and copied.
zu_add_test(ZuDelvoAPI_optics_fast_path_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/DistortionMapGeneratorFastPathTest.cpp
    LIBRARIES ZuTestSupport ZuDelvoCore ZuContainersLib)
