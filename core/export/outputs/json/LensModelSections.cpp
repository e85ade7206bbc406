#include "export/outputs/json/LensModelSections.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>

namespace zu::dlvo::exporter::json
{
namespace
{

// Frames whose sections are built ahead at once: enough to keep every worker busy, few enough that the
// sections waiting to be written stay small.
constexpr std::size_t kBatchSize = 512;

} // namespace

LensModelSections::LensModelSections(std::span<const CameraJsonRecord> records,
                                     optics::ReciprocalFitCache* fits)
    : fits_(fits), records_(records)
{
}

void LensModelSections::BuildAhead(std::span<const CameraJsonRecord> records)
{
    records_ = records;
    next_ = 0;
    batchFirst_ = 0;
    batch_.clear();
}

const std::optional<LensModelSection>& LensModelSections::For(const utility::geometry::Camera& camera)
{
    std::optional<Prepared> prepared = TakePrepared(camera);
    const Inputs inputs = optics::ReciprocalFitCache::KeyOf(camera);
    if (keptInputs_ && *keptInputs_ == inputs)
    {
        return section_;
    }
    if (prepared && prepared->built)
    {
        ReplayWorkerOutput(prepared->output);
        section_ = std::move(prepared->section);
    }
    else
    {
        section_ = BuildLensModelSection(camera, fits_);
    }
    if (section_ && section_->updated)
    {
        keptInputs_ = inputs;
    }
    else
    {
        keptInputs_.reset();
    }
    return section_;
}

std::optional<LensModelSections::Prepared>
LensModelSections::TakePrepared(const utility::geometry::Camera& camera)
{
    if (next_ >= records_.size() || &records_[next_].camera != &camera)
    {
        // Asked out of order: no more building ahead.
        records_ = {};
        batch_.clear();
        return std::nullopt;
    }
    if (next_ >= batchFirst_ + batch_.size())
    {
        PrepareBatch(next_);
    }
    return std::move(batch_[next_++ - batchFirst_]);
}

// Only frames whose inputs differ from those of the frame before (the first: from those of the section
// kept) are built: the others get the section kept last (or, after one whose building logged an error, are
// built again by For, so they log as well).
void LensModelSections::PrepareBatch(std::size_t first)
{
    const std::size_t end = std::min(records_.size(), first + kBatchSize);
    batchFirst_ = first;
    batch_.assign(end - first, Prepared{});
    std::vector<std::size_t> toBuild;
    for (std::size_t index = first; index < end; ++index)
    {
        const Inputs inputs = optics::ReciprocalFitCache::KeyOf(records_[index].camera);
        const bool asBefore = index == first
                                  ? keptInputs_ && *keptInputs_ == inputs
                                  : inputs == optics::ReciprocalFitCache::KeyOf(records_[index - 1].camera);
        if (!asBefore)
        {
            toBuild.push_back(index);
        }
    }
    tbb::parallel_for(tbb::blocked_range<std::size_t>(0, toBuild.size(), 1),
                      [&](const tbb::blocked_range<std::size_t>& indexes)
                      {
                          for (std::size_t k = indexes.begin(); k != indexes.end(); ++k)
                          {
                              const std::size_t index = toBuild[k];
                              Prepared& prepared = batch_[index - first];
                              const ScopedWorkerOutputCapture capture(prepared.output);
                              prepared.section = BuildLensModelSection(records_[index].camera, fits_);
                              prepared.built = true;
                          }
                      });
}

} // namespace zu::dlvo::exporter::json
