# Brown-model map throughput beside OpenCV's initUndistortRectifyMap (test-only calib3d).
if(ZU_BUILD_BENCHMARKS)
    add_executable(ZuPolynomialMapsBench ${CMAKE_CURRENT_LIST_DIR}/../bench/ZuBrownMapBench.cpp)
    target_link_libraries(ZuPolynomialMapsBench PRIVATE benchmark::benchmark ZuCameraModel ZuOpenCVCalib3d)
endif()
