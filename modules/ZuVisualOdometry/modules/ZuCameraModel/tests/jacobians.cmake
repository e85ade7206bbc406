# The central-difference helper, and every numerical derivative of the lens models and the reciprocal
# fits built on them, bit for bit.
zu_add_test(ZuCameraModel_jacobian_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZuJacobianDigestTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/ZuCentralDifferenceTest.cpp
    LIBRARIES ZuCameraModel)
