#include "export/outputs/alembic/ArchiveTree.h"

namespace zu::dlvo::exporter::alembic
{

uint32_t ArchiveTree::AddTimeSampling(const TimeSampling& sampling)
{
    for (std::size_t i = 0; i < timeSamplings.size(); ++i)
    {
        if (timeSamplings[i] == sampling)
        {
            return static_cast<uint32_t>(i);
        }
    }
    timeSamplings.push_back(sampling);
    return static_cast<uint32_t>(timeSamplings.size() - 1);
}

} // namespace zu::dlvo::exporter::alembic
