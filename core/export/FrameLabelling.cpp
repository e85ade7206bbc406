/*
 * Reads the two labelling preferences, timecode labelling and the start number, the latter kept
 * signed so a negative one can be refused later.
 */
#include "export/FrameLabelling.h"

#include "preferences/GetPreference.h"
#include "preferences/PreferenceKeys.h"

namespace zu::dlvo::exporter
{

FrameLabelling ReadFrameLabelling(const containers::ICompoundObject* preferences)
{
    return FrameLabelling{GetPreference<bool>(preferences, keys::kUseTimecodeForKeyFrameLabeling),
                          GetPreference<int64_t>(preferences, keys::kKeyframeCustomLabelingStartNumber)};
}

} // namespace zu::dlvo::exporter
