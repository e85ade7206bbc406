/*
 * Turns recorded camera samples into retargeted ones: it checks the sample, decodes its payload as
 * a camera, retargets it for the mode (made symmetric if asked) and saves it again as a text
 * archive next to a copy of the sample's user data. Process hands that pair to the encoder, whose
 * queue HasOutput and Pop then read. Encode builds the finished header and payload itself and
 * leaves the queue alone. Retarget and RetargetedCamera change no member.
 */
#include "export/CameraRetargetView.h"

#include "error/Error.h"
#include "error/Report.h"
#include "export/DecodeCamera.h"
#include "export/RetargetCamera.h"
#include "geometry/CameraArchives.h"
#include "io/SampleHeaderBuilder.h"
#include "io/UserHeader.h"
#include "log/Log.h"
#include "srz/SaveArchive.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>

namespace
{

using zu::utility::geometry::Camera;

// A dropped sample is a frame missing from every output, so the export says which one.
void ReportUndecodedSample(const zu::io::SampleHandle& sample)
{
    char timecode[32] = {};
    // The user-data header is decoded here only to get the sample's timecode for the message.
    zu::dlvo::UserHeader::Decode(sample.GetUserData()).timecode.ToString(false, true, timecode);
    zu::error::Report(zu::error::Error(zu::error::value::kSamplesLost, zu::error::ExportCategory,
                                       std::string("camera sample at ") + timecode +
                                           " could not be deserialized and is left out"));
}

std::unique_ptr<zu::io::UserDataBlock> CopyUserData(const zu::io::SampleHandle& sample)
{
    auto block = std::make_unique<zu::io::UserDataBlock>();
    const uint8_t* userData = sample.GetUserData();
    // Exactly kUserDataSize bytes are copied, so the block owns its own copy of the sample's user
    // data.
    std::copy(userData, userData + zu::io::kUserDataSize, block->begin());
    return block;
}

std::unique_ptr<std::vector<uint8_t>> EncodeCamera(const Camera& camera)
{
    auto payload = std::make_unique<std::vector<uint8_t>>();
    // The output is always a text archive through SaveArchive, never the compact form.
    zu::srz::SaveArchive(*payload, camera);
    return payload;
}

} // namespace

ZuCameraRetargetView::ZuCameraRetargetView(const Eigen::Vector2d& targetSensorSizeMm,
                                           const Eigen::Vector2d& targetFilmOffsetMm)
    : targetSensorSizeMm_(targetSensorSizeMm), targetFilmOffsetMm_(targetFilmOffsetMm),
      encoder_(zu::io::encode::DataStreamEncoder::Create())
{
}

ZuCameraRetargetView::ZuCameraRetargetView(uint8_t mode, bool makeSymmetric)
    : mode_(mode), makeSymmetric_(makeSymmetric), encoder_(zu::io::encode::DataStreamEncoder::Create())
{
}

void ZuCameraRetargetView::Process(const zu::io::SampleHandle& sample)
{
    auto retargeted = Retarget(sample);
    if (retargeted.second)
    {
        // A null payload means the sample was dropped or passed over, so nothing is queued.
        encoder_->Push(std::move(retargeted));
    }
}

zu::io::encode::DataStreamEncoder::EncodedSample
ZuCameraRetargetView::Encode(const zu::io::SampleHandle& sample) const
{
    // Both parts come from Retarget, so this gives nothing in the same cases as Process.
    auto [userData, payload] = Retarget(sample);
    if (!payload)
    {
        return {};
    }
    // The header is built from the copied user data and the encoded camera.
    auto header = zu::io::encode::BuildSampleHeader(userData.get(), payload.get());
    return {std::move(header), std::move(payload)};
}

zu::io::encode::DataStreamEncoder::PendingSample
ZuCameraRetargetView::Retarget(const zu::io::SampleHandle& sample) const
{
    const std::optional<Camera> camera = RetargetedCamera(sample);
    if (!camera)
    {
        return {};
    }
    // The user data is copied only once a camera exists, so a skipped sample makes no block.
    return {CopyUserData(sample), EncodeCamera(*camera)};
}

std::optional<Camera> ZuCameraRetargetView::RetargetedCamera(const zu::io::SampleHandle& sample) const
{
    if (!sample.IsValid())
    {
        return std::nullopt;
    }
    const auto payload = sample.GetData();
    // first is the byte count and second the pointer, as the span below shows. An empty payload is
    // passed over with no log line or record, unlike one that fails to decode.
    if (payload.first == 0)
    {
        return std::nullopt;
    }
    const std::optional<Camera> decoded =
        zu::dlvo::exporter::DecodeCamera(std::span<const uint8_t>(payload.second, payload.first));
    if (!decoded)
    {
        zu::log::Log(zu::log::Level::Error, "ZuCameraRetargetView",
                     "Gallomir Orbalune Camera could not be deserialized correctly and will be skipped.");
        ReportUndecodedSample(sample);
        return std::nullopt;
    }
    // In symmetric mode the result of RetargetAndMakeSymmetric is returned as it is. Otherwise,
    // when RetargetCameraForMode gives no camera, the decoded camera is returned unchanged.
    return makeSymmetric_ ? zu::dlvo::exporter::RetargetAndMakeSymmetric(*decoded, mode_, targetSensorSizeMm_,
                                                                         targetFilmOffsetMm_)
                          : zu::dlvo::exporter::RetargetCameraForMode(*decoded, mode_, targetSensorSizeMm_,
                                                                      targetFilmOffsetMm_)
                                .value_or(*decoded);
}

bool ZuCameraRetargetView::HasOutput() const
{
    // True while the encoder still holds queued samples.
    return encoder_->GetCount() != 0;
}

zu::io::encode::DataStreamEncoder::EncodedSample ZuCameraRetargetView::Pop()
{
    return encoder_->Pop();
}
