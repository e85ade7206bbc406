# Every dependency is found here, even those only later code uses, so that a
# missing package fails the configure step at once.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

set(Boost_NO_WARN_NEW_VERSIONS ON)
find_package(Boost 1.81 EXACT REQUIRED COMPONENTS serialization regex thread system locale)

find_package(RapidJSON REQUIRED)
if(NOT TARGET ZuRapidJSON)
    add_library(ZuRapidJSON INTERFACE)
    target_include_directories(ZuRapidJSON SYSTEM INTERFACE ${RAPIDJSON_INCLUDE_DIRS} ${RapidJSON_INCLUDE_DIRS})
endif()

find_package(fmt REQUIRED)
find_package(Eigen3 3.4 REQUIRED NO_MODULE)
find_package(TBB REQUIRED)
find_package(OpenEXR REQUIRED)

pkg_check_modules(CRYPTOPP REQUIRED IMPORTED_TARGET libcrypto++)

# Debian's OpenCV core package ships no CMake configuration.
find_path(OPENCV_INCLUDE_DIR opencv2/core.hpp PATH_SUFFIXES opencv4 REQUIRED)
find_library(OPENCV_CORE_LIBRARY opencv_core REQUIRED)
add_library(ZuOpenCVCore INTERFACE)
target_include_directories(ZuOpenCVCore SYSTEM INTERFACE ${OPENCV_INCLUDE_DIR})
target_link_libraries(ZuOpenCVCore INTERFACE ${OPENCV_CORE_LIBRARY})

find_path(HH_DATE_INCLUDE_DIR date/date.h REQUIRED)
add_library(ZuDate INTERFACE)
target_include_directories(ZuDate SYSTEM INTERFACE ${HH_DATE_INCLUDE_DIR})

if(ZU_BUILD_TESTS)
    find_package(GTest REQUIRED)
    # A reference for lens-model formulas, used by tests only.
    find_library(OPENCV_CALIB3D_LIBRARY opencv_calib3d REQUIRED)
    find_library(OPENCV_IMGPROC_LIBRARY opencv_imgproc REQUIRED)
    find_library(OPENCV_FEATURES2D_LIBRARY opencv_features2d REQUIRED)
    find_library(OPENCV_FLANN_LIBRARY opencv_flann REQUIRED)
    add_library(ZuOpenCVCalib3d INTERFACE)
    target_link_libraries(ZuOpenCVCalib3d INTERFACE ${OPENCV_CALIB3D_LIBRARY} ${OPENCV_FEATURES2D_LIBRARY}
                                                    ${OPENCV_FLANN_LIBRARY} ${OPENCV_IMGPROC_LIBRARY} ZuOpenCVCore)
endif()
if(ZU_BUILD_BENCHMARKS)
    find_package(benchmark REQUIRED)
endif()
