# The JSON track's lens sections, kept while the lens holds still.
zu_add_test(ZuExport_lens_sections_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/LensModelSectionsTest.cpp
    LIBRARIES ZuTestSupport ZuDelvoCore ZuContainersLib)
target_include_directories(ZuExport_lens_sections_tests PRIVATE ${PROJECT_SOURCE_DIR}/core/tests/export/json)
