#pragma once

#include "io/SamplePlace.h"

#include <vector>

namespace zu::io
{
class StreamSampleSource;
} // namespace zu::io

namespace zu::dlvo::query
{

// The samples a walk of one recording file has lost since the last sample the query kept, held back so
// that every record of the file comes in file order. A sample whose user header does not decode is always
// reported: it has no known time, so no range can be said to leave it out. A decodable sample the query
// rejected is reported only once a later sample is kept: a query selects one stretch of time and samples
// are recorded in time order, so a sample left out inside the stretch holds times that contradict its
// place, as a damaged header's do. Samples left out after the last kept one lie outside the stretch.
class WalkLosses
{
public:
    explicit WalkLosses(io::StreamSampleSource& source) : source_(source) {}

    void AddUndecodable(const io::SamplePlace& place);
    void AddRejected(const io::SamplePlace& place);
    // A sample was kept: everything held lies before it and is reported.
    void ReportBeforeKept();
    // The walk ended: the undecodable samples held are reported, the rejected ones dropped.
    void ReportAtEnd();
    // Starts again before the first sample, holding nothing.
    void Clear() { held_.clear(); }

private:
    struct Loss
    {
        io::SamplePlace place;
        bool undecodable = false;
    };

    void Report(const Loss& loss);

    io::StreamSampleSource& source_;
    std::vector<Loss> held_;
};

} // namespace zu::dlvo::query
