# Lens-model catalogue, lens-model logger, Delaunay subdivision and parameter interpolation.
zu_add_test(ZuCameraModel_catalogue_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZuLensModelCatalogueTest.cpp
    LIBRARIES ZuCameraModel)
zu_add_test(ZuCameraModel_delaunay_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZuDelaunaySubdivisionTest.cpp
    LIBRARIES ZuCameraModel)
zu_add_test(ZuCameraModel_interpolation_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZuRadialBasisFunctionTest.cpp
    LIBRARIES ZuCameraModel)
zu_add_test(ZuCameraModel_logger_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZuLoggerTest.cpp
    LIBRARIES ZuCameraModel)
# The exports as programs outside the system see them: through the shared core library.
zu_add_test(ZuCameraModel_logger_export_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZuLoggerExportTest.cpp
    LIBRARIES ZuDelvoAPI)
target_include_directories(ZuCameraModel_logger_export_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../include)
