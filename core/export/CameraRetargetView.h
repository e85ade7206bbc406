#pragma once

#include "geometry/Camera.h"
#include "io/DataStreamEncoder.h"
#include "io/SampleHandle.h"

#include <Eigen/Core>

#include <cstdint>
#include <memory>
#include <optional>

// Decodes recorded camera samples, retargets each camera to a target sensor, centres its frustum and
// queues it re-encoded with the source sample's user data. One track's samples go in, then all come out.
class ZuCameraRetargetView
{
public:
    // Mode 0 (the given sensor), not made symmetric.
    ZuCameraRetargetView(const Eigen::Vector2d& targetSensorSizeMm,
                         const Eigen::Vector2d& targetFilmOffsetMm);
    // The given mode and flag, with a target sensor and offset of zero.
    ZuCameraRetargetView(uint8_t mode, bool makeSymmetric);
    ZuCameraRetargetView(const ZuCameraRetargetView&) = delete;
    ZuCameraRetargetView& operator=(const ZuCameraRetargetView&) = delete;

    void SetMode(uint8_t mode) { mode_ = mode; }
    uint8_t GetMode() const { return mode_; }
    void SetMakeSymmetric(bool makeSymmetric) { makeSymmetric_ = makeSymmetric; }
    bool GetMakeSymmetric() const { return makeSymmetric_; }

    // Queues at most one re-encoded sample. Invalid handles and empty payloads are passed over; a payload
    // that does not decode whole is dropped after an ERROR line and a record naming its timecode.
    void Process(const zu::io::SampleHandle& sample);
    // What Process queues for the sample, finished (header and payload), without queueing it; (null,
    // null) where Process queues nothing. Safe to call for different samples at once.
    zu::io::encode::DataStreamEncoder::EncodedSample Encode(const zu::io::SampleHandle& sample) const;
    // The camera Encode would encode for the sample, not encoded; nothing where Encode gives nothing,
    // after the same log line and record. Safe to call for different samples at once.
    std::optional<zu::utility::geometry::Camera> RetargetedCamera(const zu::io::SampleHandle& sample) const;

    bool HasOutput() const;
    // The oldest queued sample as (finished 1024-byte header, payload).
    zu::io::encode::DataStreamEncoder::EncodedSample Pop();

private:
    zu::io::encode::DataStreamEncoder::PendingSample Retarget(const zu::io::SampleHandle& sample) const;

    Eigen::Vector2d targetSensorSizeMm_ = Eigen::Vector2d::Zero();
    Eigen::Vector2d targetFilmOffsetMm_ = Eigen::Vector2d::Zero();
    uint8_t mode_ = 0;
    bool makeSymmetric_ = false;
    std::shared_ptr<zu::io::encode::DataStreamEncoder> encoder_;
};
