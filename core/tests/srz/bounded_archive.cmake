# The bounded text archive: stored lengths and counts against the input left.
zu_add_test(ZuDelvoAPI_srz_bounds_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/BoundedArchiveTest.cpp
    LIBRARIES ZuDelvoShared ZuContainersLib ZuTestSupport)
