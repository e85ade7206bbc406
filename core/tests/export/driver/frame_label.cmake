zu_add_test(ZuExport_frame_label_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/FrameLabelTest.cpp
    LIBRARIES ZuTestSupport ZuDelvoCore)
