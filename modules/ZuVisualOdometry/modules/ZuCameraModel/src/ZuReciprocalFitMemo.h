#pragma once

class ZuCameraModel;

// Stands in for a model's next reciprocal fit: either runs it (ZuCameraModel::ComputeReciprocal) or puts
// back, through ZuCameraModel::RestoreUndistortParameters, what a fit of the same inputs left.
class ZuReciprocalFitMemo
{
public:
    virtual void Fit(ZuCameraModel& model) = 0;

protected:
    ~ZuReciprocalFitMemo() = default;
};
