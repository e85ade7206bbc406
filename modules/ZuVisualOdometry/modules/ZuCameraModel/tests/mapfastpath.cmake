# The inlined map loops of every lens model against the per-pixel conversions, bit for bit.
zu_add_test(ZuCameraModel_map_fast_path_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZuCameraModelMapFastPathTest.cpp
    LIBRARIES ZuCameraModel
    LABELS threads)
