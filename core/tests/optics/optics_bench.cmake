# Per-sample costs of the lens-map export (wrapper from a camera sample, 1080p map pair as EXR).
if(ZU_BUILD_BENCHMARKS)
    add_executable(ZuOpticsMapExportBench ${CMAKE_CURRENT_LIST_DIR}/MapExportBench.cpp)
    target_link_libraries(ZuOpticsMapExportBench PRIVATE benchmark::benchmark ZuRecWriterLib
                                                         ZuDelvoCore
                                                         ZuContainersLib)
endif()
