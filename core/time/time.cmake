# Timecodes, frame rates, time points and their ranges; built into both the core and the
# JSON facade.
target_sources(ZuDelvoShared PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/FrameArithmetic.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FrameRate.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ParseTimePoint.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ParseTimePointPlain.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SampleCount.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextCopy.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Timecode.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TimecodeRange.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TimePoint.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TimePointRange.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UtcCalendar.cpp)
