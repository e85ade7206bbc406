#include "take/ReadTake.h"

#include "take/HeldObjects.h"
#include "take/ModelReaders.h"
#include "take/TimeReaders.h"
#include "take/ValueReaders.h"

namespace zu::dlvo::take
{

Take ReadTake(const containers::ITypelessObject* value, const Take& defaultTake)
{
    const auto* shared = dynamic_cast<const containers::ISharedTypelessObject*>(value);
    const auto* root = HeldObjectOf<containers::ICompoundObject>(shared);
    if (root == nullptr)
    {
        return defaultTake;
    }
    const auto& in = *root;
    const Take& base = defaultTake;
    return Take(ReadDouble(in, "framerate", base.GetFrameRate()),
                ReadFrameMode(in, "framemode", base.GetFrameMode()),
                ReadTimePointRange(in, "timepoint_recorded", *base.GetMasterTimePointRangeRecorded()),
                ReadTimePointRange(in, "timepoint_available", *base.GetMasterTimePointRangeAvailable()),
                ReadTimecodeRange(in, "timecode_recorded", *base.GetMasterTimecodeRangeRecorded()),
                ReadTimecodeRange(in, "timecode_available", *base.GetMasterTimecodeRangeAvailable()),
                ReadMediaSources(in, "media_sources", base.GetMediaSources()),
                ReadSlate(in, "slate", *base.GetSlate()),
                static_cast<int64_t>(ReadConverted<uint64_t>(in, "session_id", base.GetSessionId())),
                ReadString(in, "project", base.GetProject()), ReadString(in, "id", base.GetId()),
                ReadTakeState(in, "state", base.GetState()));
}

} // namespace zu::dlvo::take
