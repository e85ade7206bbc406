#pragma once

#include "ZuCameraModel.h"

#include <mutex>
#include <vector>

// Reaches the protected state of ZuCameraModel that the auxiliary operations
// belong with but that the class exposes no accessor for. A member pointer
// named through a derived class is the standard's way to that state; the
// class is never instantiated.
class ZuCameraModelFields : private ZuCameraModel
{
public:
    ZuCameraModelFields() = delete;

    static int& IdentifierA(ZuCameraModel& m) { return m.*(&ZuCameraModelFields::identifierA_); }
    static int& IdentifierB(ZuCameraModel& m) { return m.*(&ZuCameraModelFields::identifierB_); }
    static int IdentifierA(const ZuCameraModel& m) { return m.*(&ZuCameraModelFields::identifierA_); }
    static int IdentifierB(const ZuCameraModel& m) { return m.*(&ZuCameraModelFields::identifierB_); }
    static bool& UserFlag(ZuCameraModel& m) { return m.*(&ZuCameraModelFields::userFlag_); }
    static bool UserFlag(const ZuCameraModel& m) { return m.*(&ZuCameraModelFields::userFlag_); }
    static std::array<int, 6>& AxisIntegers(ZuCameraModel& m)
    {
        return m.*(&ZuCameraModelFields::axisIntegers_);
    }
    static const std::array<int, 6>& AxisIntegers(const ZuCameraModel& m)
    {
        return m.*(&ZuCameraModelFields::axisIntegers_);
    }
    // The mutex is mutable in the model; a member pointer does not carry that.
    static std::mutex& StoreMutex(const ZuCameraModel& m)
    {
        return const_cast<std::mutex&>(m.*(&ZuCameraModelFields::storeMutex_));
    }
    static std::vector<cv::Mat>& TableSetA(ZuCameraModel& m) { return m.*(&ZuCameraModelFields::tableSetA_); }
    static std::vector<cv::Mat>& TableSetB(ZuCameraModel& m) { return m.*(&ZuCameraModelFields::tableSetB_); }
    static const std::vector<cv::Mat>& TableSetA(const ZuCameraModel& m)
    {
        return m.*(&ZuCameraModelFields::tableSetA_);
    }
    static const std::vector<cv::Mat>& TableSetB(const ZuCameraModel& m)
    {
        return m.*(&ZuCameraModelFields::tableSetB_);
    }
    static std::vector<std::vector<double>>& ValueLists(ZuCameraModel& m)
    {
        return m.*(&ZuCameraModelFields::valueLists_);
    }
    static const std::vector<std::vector<double>>& ValueLists(const ZuCameraModel& m)
    {
        return m.*(&ZuCameraModelFields::valueLists_);
    }
    static std::vector<cv::Mat>& MatrixSlots(ZuCameraModel& m)
    {
        return m.*(&ZuCameraModelFields::matrixSlots_);
    }
    static const std::vector<cv::Mat>& MatrixSlots(const ZuCameraModel& m)
    {
        return m.*(&ZuCameraModelFields::matrixSlots_);
    }
};
