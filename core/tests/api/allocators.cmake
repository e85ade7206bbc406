# The model-object allocator exports, called through the real core library.
zu_add_test(ZuDelvoAPI_allocator_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/AllocatorTest.cpp
    LIBRARIES ZuDelvoAPI)
target_include_directories(ZuDelvoAPI_allocator_tests PRIVATE ${PROJECT_SOURCE_DIR}/core)
