# Recorded samples: walks over good and bad fixtures, keys, handles, the file cache, the user header, the
# encoder, a hand-written golden sample and the distortion-map payload archive.
zu_add_test(ZuDelvoAPI_io_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/DataStreamEncoderTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/DistortMapArchiveTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/GoldenSampleTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/SampleHandleTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/SampleWalkTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/UserHeaderTest.cpp
    LIBRARIES ZuDelvoCore ZuContainersLib ZuTestSupport)
target_include_directories(ZuDelvoAPI_io_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}
                                                       ${CMAKE_CURRENT_LIST_DIR}/../geometry)
