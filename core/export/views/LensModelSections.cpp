/*
 * Reuses a camera's lens-model section while its model inputs stay bit for bit the same. InputsOf
 * packs them into a fixed array, which For compares with the array kept from the last successful
 * build.
 */
#include "export/views/LensModelSections.h"

#include <bit>
#include <cstddef>

namespace zu::dlvo::view::json
{
namespace
{

class InputsFiller
{
public:
    explicit InputsFiller(std::array<uint64_t, 41>& inputs) : inputs_(inputs) {}

    void Add(double value) { inputs_[next_++] = std::bit_cast<uint64_t>(value); }
    // Integers are widened through uint32_t, so a negative value fills only the low 32 bits rather
    // than sign-extending.
    void Add(int32_t value) { inputs_[next_++] = static_cast<uint32_t>(value); }

private:
    std::array<uint64_t, 41>& inputs_;
    std::size_t next_ = 0;
};

} // namespace

LensModelSections::Inputs LensModelSections::InputsOf(const utility::geometry::Camera& camera)
{
    const utility::geometry::ZuCameraModelParams& params = camera.modelParams;
    Inputs inputs{};
    InputsFiller filler(inputs);
    filler.Add(params.distortionType);
    filler.Add(params.resolution.x());
    filler.Add(params.resolution.y());
    filler.Add(params.carriedValue1);
    filler.Add(params.carriedValue2);
    for (const Eigen::Vector2d& pair : params.sizePairs)
    {
        filler.Add(pair.x());
        filler.Add(pair.y());
    }
    for (const double parameter : params.parameters)
    {
        filler.Add(parameter);
    }
    for (const double value : params.lensValues)
    {
        filler.Add(value);
    }
    filler.Add(camera.optical.sensorSizeInMM[0]);
    filler.Add(camera.optical.sensorSizeInMM[1]);
    return inputs;
}

const std::optional<LensModelSection>& LensModelSections::For(const utility::geometry::Camera& camera)
{
    const Inputs inputs = InputsOf(camera);
    // A hit returns the kept section without building; the reference stays valid until a later
    // call rebuilds it.
    if (keptInputs_ && *keptInputs_ == inputs)
    {
        return section_;
    }
    section_ = BuildLensModelSection(camera);
    // Inputs are kept only for a section that exists and was updated; otherwise they are dropped
    // so the next camera builds, and logs, again.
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

} // namespace zu::dlvo::view::json
