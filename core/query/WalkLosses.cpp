#include "query/WalkLosses.h"

#include "io/DamagedRecording.h"
#include "io/StreamSampleSource.h"
#include "io/UserHeader.h"

namespace zu::dlvo::query
{

void WalkLosses::AddUndecodable(const io::SamplePlace& place)
{
    held_.push_back({place, true});
}

void WalkLosses::AddRejected(const io::SamplePlace& place)
{
    held_.push_back({place, false});
}

void WalkLosses::ReportBeforeKept()
{
    for (const Loss& loss : held_)
    {
        Report(loss);
    }
    held_.clear();
}

void WalkLosses::ReportAtEnd()
{
    for (const Loss& loss : held_)
    {
        if (loss.undecodable)
        {
            Report(loss);
        }
    }
    held_.clear();
}

void WalkLosses::Report(const Loss& loss)
{
    if (loss.undecodable)
    {
        io::ReportUndecodableUserHeader(source_.GetName(), loss.place);
        return;
    }
    // Only the places are held, since a long take's samples after a short range are all rejected; the few
    // reported are read again.
    const io::StreamSampleSource::Iterator sample(&source_, loss.place.offset);
    if (const auto header = UserHeader::DecodeWhole(sample.GetUserData()))
    {
        io::ReportSampleOutOfPlace(source_.GetName(), loss.place, *header);
    }
}

} // namespace zu::dlvo::query
