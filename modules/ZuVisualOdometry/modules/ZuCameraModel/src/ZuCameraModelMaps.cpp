// Distortion and undistortion maps, the map window and the coarse maps.
#include "ZuCameraModel.h"
#include "ZuMapLoops.h"

#include <opencv2/core.hpp>

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdint>

namespace
{

// cv::Range counts in int; taller maps are handed over in blocks of rows.
constexpr std::uint64_t kMaxRowsPerLoop = INT_MAX;
// Rows computed before they are tested for finiteness: 16 rows of a 1920-pixel
// map are about 250 KB, which the cache still holds.
constexpr std::uint64_t kTestedRows = 16;

// OpenCV's workers synchronise inside an uninstrumented library; under the
// thread sanitizer the fork and join of a map loop are told explicitly.
#if defined(__SANITIZE_THREAD__)
#define ZU_HAPPENS_BEFORE(token) __tsan_release(const_cast<void*>(static_cast<const void*>(token)))
// Under the thread sanitizer each macro marks the token's address as a release or acquire point.
// The caller releases the loop body before the loop and acquires it after, while each worker
// acquires it on entry and releases it on exit, so the sanitizer sees the fork and the join.
#define ZU_HAPPENS_AFTER(token) __tsan_acquire(const_cast<void*>(static_cast<const void*>(token)))
#else
// Without the sanitizer both macros only cast their argument to void and produce no code.
#define ZU_HAPPENS_BEFORE(token) static_cast<void>(token)
#define ZU_HAPPENS_AFTER(token) static_cast<void>(token)
#endif

// Widens the box lo..hi componentwise to take in point; since lo and hi start as the same sample,
// the box is never inverted.
void UpdateBounds(const Eigen::Vector2d& point, Eigen::Vector2d& lo, Eigen::Vector2d& hi)
{
    lo = lo.cwiseMin(point);
    hi = hi.cwiseMax(point);
}

} // namespace

// One block of map rows; each row is written by one worker only and the model
// is only read. When the values are to be tested, the rows are computed a few
// at a time and tested while they are still in the cache.
class ZuDistortionMapRows : public cv::ParallelLoopBody
{
public:
    // out is the whole map with 2 * width floats per row, and firstRow places this block's range
    // index 0 inside it. nonFinite is null when no test is wanted; otherwise it is shared by all
    // workers of the call.
    ZuDistortionMapRows(const ZuCameraModel& model, float* out, std::uint64_t width, std::uint64_t firstRow,
                        double du, double dv, std::atomic<bool>* nonFinite)
        : model_(model), out_(out), width_(width), firstRow_(firstRow), du_(du), dv_(dv),
          nonFinite_(nonFinite)
    {
    }

    void operator()(const cv::Range& range) const override
    {
        ZU_HAPPENS_AFTER(this);
        // Range indices count from the block start, and adding firstRow_ turns them into map rows:
        // a block starting at INT_MAX with range 0..5 covers rows INT_MAX to INT_MAX + 4.
        const std::uint64_t first = firstRow_ + static_cast<std::uint64_t>(range.start);
        const std::uint64_t end = firstRow_ + static_cast<std::uint64_t>(range.end);
        if (nonFinite_ == nullptr)
        {
            model_.ComputeDistortionMapRows({out_, width_, first, end, du_, dv_});
        }
        else
        {
            // Works kTestedRows rows at a time; std::min clips the last block of a range to end,
            // so it may be shorter.
            for (std::uint64_t block = first; block < end; block += kTestedRows)
            {
                const std::uint64_t blockEnd = std::min(end, block + kTestedRows);
                model_.ComputeDistortionMapRows({out_, width_, block, blockEnd, du_, dv_});
                // The offset and the count are in floats, two per pixel; width_ is 64-bit, so the
                // products do not wrap.
                if (!ZuAllFinite(out_ + 2 * width_ * block, 2 * width_ * (blockEnd - block)))
                {
                    // The flag is only ever set to true, and the caller reads it only after
                    // parallel_for_ has returned.
                    nonFinite_->store(true, std::memory_order_relaxed);
                }
            }
        }
        ZU_HAPPENS_BEFORE(this);
    }

private:
    const ZuCameraModel& model_;
    float* out_;
    std::uint64_t width_;
    std::uint64_t firstRow_;
    double du_;
    double dv_;
    std::atomic<bool>* nonFinite_;
};

// Fills out with interleaved window-space coordinates, x then y per pixel and row-major, so the
// caller provides 2 * width * height floats. When allFinite is given, it becomes false if any
// block fails ZuAllFinite.
void ZuCameraModel::ComputeDistortionMap(float* out, unsigned width, unsigned height, bool* allFinite) const
{
    if (width == 0 || height == 0)
    {
        return;
    }
    // The steps put column 0 and column width - 1 on 0 and 1: for width 1920, du = 1/1919, and
    // column 1919 gives u = 1.
    const double du = 1.0 / (static_cast<double>(width) - 1.0);
    const double dv = 1.0 / (static_cast<double>(height) - 1.0);
    std::atomic<bool> nonFinite(false);
    // Rows go to cv::parallel_for_ in blocks of at most INT_MAX because cv::Range holds int, so
    // any height up to INT_MAX takes one block.
    for (std::uint64_t first = 0; first < height; first += kMaxRowsPerLoop)
    {
        const std::uint64_t rows = std::min<std::uint64_t>(kMaxRowsPerLoop, height - first);
        // Each block gets its own body, and the shared flag is passed only when the caller asked
        // for the test.
        const ZuDistortionMapRows body(*this, out, width, first, du, dv,
                                       allFinite != nullptr ? &nonFinite : nullptr);
        ZU_HAPPENS_BEFORE(&body);
        cv::parallel_for_(cv::Range(0, static_cast<int>(rows)), body, -1.0);
        ZU_HAPPENS_AFTER(&body);
    }
    // nonFinite is read only after the loop of every block has returned.
    if (allFinite != nullptr)
    {
        *allFinite = !nonFinite.load();
    }
}

// Each pixel takes its relative position (column * du, row * dv) in [0, 1] and finds the
// undistorted normalized point for it. It stores that point in window space, so a value of 0 or 1
// is the window's min or max.
void ZuCameraModel::ComputeDistortionMapRows(const ZuMapRows& rows) const
{
    for (std::uint64_t row = rows.firstRow; row < rows.endRow; ++row)
    {
        // Rows are absolute map rows, so target is counted from the start of the whole map.
        float* target = rows.out + 2 * rows.width * row;
        const double v = static_cast<double>(row) * rows.dv;
        for (std::uint64_t column = 0; column < rows.width; ++column)
        {
            const Vector2d m =
                RelativeToUndistortedNormalized(Vector2d(static_cast<double>(column) * rows.du, v));
            target[2 * column] = static_cast<float>(m.x() * windowScale_.x() + windowOffset_.x());
            target[2 * column + 1] = static_cast<float>(m.y() * windowScale_.y() + windowOffset_.y());
        }
    }
}

// Works in the opposite direction to the distortion map and runs on the calling thread. Each pixel
// is a window-space position, and its stored value is the relative position in the distorted
// image. The size must be non-zero, as it is from GetUndistortionMap and the coarse maps.
void ZuCameraModel::ComputeUndistortionMap(float* out, unsigned width, unsigned height, bool* allFinite) const
{
    const double du = 1.0 / (static_cast<double>(width) - 1.0);
    const double dv = 1.0 / (static_cast<double>(height) - 1.0);
    if (allFinite == nullptr)
    {
        ComputeUndistortionMapRows({out, width, 0, height, du, dv});
        return;
    }
    *allFinite = true;
    for (std::uint64_t block = 0; block < height; block += kTestedRows)
    {
        const std::uint64_t blockEnd = std::min<std::uint64_t>(height, block + kTestedRows);
        ComputeUndistortionMapRows({out, width, block, blockEnd, du, dv});
        // width is widened before the multiplication, so 2 * width cannot wrap in 32-bit unsigned
        // arithmetic.
        if (!ZuAllFinite(out + 2 * std::uint64_t{width} * block,
                         2 * std::uint64_t{width} * (blockEnd - block)))
        {
            *allFinite = false;
        }
    }
}

void ZuCameraModel::ComputeUndistortionMapRows(const ZuMapRows& rows) const
{
    for (std::uint64_t y = rows.firstRow; y < rows.endRow; ++y)
    {
        for (std::uint64_t x = 0; x < rows.width; ++x)
        {
            // RemoveDistortionMapWindow written out per coordinate, turning a window position back
            // into a normalized point.
            const Vector2d n((static_cast<double>(x) * rows.du - windowOffset_.x()) / windowScale_.x(),
                             (static_cast<double>(y) * rows.dv - windowOffset_.y()) / windowScale_.y());
            bool outside = false;
            const Vector2d r = UndistortedNormalizedToRelative(n, outside);
            const std::uint64_t i = rows.width * y + x;
            rows.out[2 * i] = static_cast<float>(r.x());
            rows.out[2 * i + 1] = static_cast<float>(r.y());
        }
    }
}

// Sizes the vector to two floats per pixel and fills it; a non-positive dimension leaves the
// vector empty.
void ZuCameraModel::GetDistortionMap(std::vector<float>& out, const Vector2i& size) const
{
    if (size.x() <= 0 || size.y() <= 0)
    {
        out.clear();
        return;
    }
    out.resize(2 * static_cast<std::size_t>(size.x()) * static_cast<std::size_t>(size.y()));
    GetDistortionMap(out.data(), size);
}

void ZuCameraModel::GetUndistortionMap(std::vector<float>& out, const Vector2i& size) const
{
    if (size.x() <= 0 || size.y() <= 0)
    {
        out.clear();
        return;
    }
    out.resize(2 * static_cast<std::size_t>(size.x()) * static_cast<std::size_t>(size.y()));
    GetUndistortionMap(out.data(), size);
}

// Returns true for a non-positive size without writing anything; otherwise it returns whether all
// map values are finite.
bool ZuCameraModel::GetDistortionMap(float* out, const Vector2i& size) const
{
    bool allFinite = true;
    if (size.x() > 0 && size.y() > 0)
    {
        ComputeDistortionMap(out, static_cast<unsigned>(size.x()), static_cast<unsigned>(size.y()),
                             &allFinite);
    }
    return allFinite;
}

bool ZuCameraModel::GetUndistortionMap(float* out, const Vector2i& size) const
{
    bool allFinite = true;
    if (size.x() > 0 && size.y() > 0)
    {
        ComputeUndistortionMap(out, static_cast<unsigned>(size.x()), static_cast<unsigned>(size.y()),
                               &allFinite);
    }
    return allFinite;
}

// Sets the affine map from normalized to window space so that min goes to 0 and max to 1. For min
// (-1, -0.5) and max (1, 0.5), the scale is (0.5, 1) and the offset (0.5, 0.5), so normalized x =
// -1 maps to 0 and x = 1 to 1.
void ZuCameraModel::ApplyWindow(const Vector2d& min, const Vector2d& max)
{
    windowMin_ = min;
    windowMax_ = max;
    windowSize_ = max - min;
    windowScale_ = Vector2d(1.0 / windowSize_.x(), 1.0 / windowSize_.y());
    windowOffset_ = Vector2d(min.x() * -1.0 * windowScale_.x(), min.y() * -1.0 * windowScale_.y());
}

// Takes the window as given, without the sampling and clamping of UpdateDistortionMapWindow and
// regardless of undistortionDeferred_; the pixel scale and coarse maps follow it.
void ZuCameraModel::SetDistortionMapWindow(const Vector2d& min, const Vector2d& max)
{
    ApplyWindow(min, max);
    UpdatePixelScaleAndCoarseMaps();
}

void ZuCameraModel::UpdateDistortionMapWindow()
{
    // While deferred, the window, the pixel scale and the coarse maps keep their previous values.
    if (undistortionDeferred_)
    {
        return;
    }
    const double width = resolution_.x();
    const double height = resolution_.y();
    // Samples the image border at pixel edges, from -0.5 outward, through
    // DistortedPixelToNormalized and keeps the box that holds every sample.
    Vector2d lo = DistortedPixelToNormalized(Vector2d(-0.5, -0.5));
    Vector2d hi = lo;
    const Vector2d edge(width + 0.5, height + 0.5);
    // t accumulates in double: 20 values, the last just above 0.95, so the far
    // corner itself is never sampled.
    for (double t = 0.0; t <= 1.0; t += 0.05)
    {
        UpdateBounds(DistortedPixelToNormalized(Vector2d(edge.x() * t - 0.5, height)), lo, hi);
        UpdateBounds(DistortedPixelToNormalized(Vector2d(edge.x() * t - 0.5, -0.5)), lo, hi);
    }
    for (double t = 0.0; t <= 1.0; t += 0.05)
    {
        UpdateBounds(DistortedPixelToNormalized(Vector2d(width, edge.y() * t - 0.5)), lo, hi);
        UpdateBounds(DistortedPixelToNormalized(Vector2d(-0.5, edge.y() * t - 0.5)), lo, hi);
    }

    // Border rays of strong lenses may run off far away: never more than twice
    // (Fov: four times) the pinhole extent around the centre.
    const Vector2d near((-0.5 - centrePx_.x()) * inverseFocalPx_.x(),
                        (-0.5 - centrePx_.y()) * inverseFocalPx_.y());
    // near and far are the pinhole normalized positions of the outer pixel corners. With width
    // 1920, centre 960 and focal 1000 px, near.x = -0.9605 and far.x = 0.9605, so centre.x = 0 and
    // extent.x = 1.921.
    const Vector2d far((edge.x() - centrePx_.x()) * inverseFocalPx_.x(),
                       (edge.y() - centrePx_.y()) * inverseFocalPx_.y());
    const Vector2d centre = (far + near) / 2.0;
    Vector2d extent = far - near;
    if (distortionType_ == 0)
    {
        extent *= 2.0;
    }
    // The box spans centre ± extent; with the numbers above, x runs from -1.921 to 1.921, or
    // ±3.842 for distortion type 0.
    const Vector2d boxLo = centre - extent;
    const Vector2d boxHi = centre + extent;
    // Taking the min and max of the box corners keeps the box ordered even if a negative focal
    // swaps near and far. The window is the sampled box cut to this box, so a border sample at x =
    // -5 gives a window min of -1.921.
    ApplyWindow(lo.cwiseMax(boxLo.cwiseMin(boxHi)), hi.cwiseMin(boxLo.cwiseMax(boxHi)));
    UpdatePixelScaleAndCoarseMaps();
}

// Must follow every window change, because the coarse maps are in window space.
void ZuCameraModel::UpdatePixelScaleAndCoarseMaps()
{
    const Vector2d a = DistortedPixelToNormalized(resolution_ / 2.0);
    const Vector2d b = DistortedPixelToNormalized(resolution_ / 2.0 + Vector2d(1.0, 1.0));
    // The normalized size of one pixel step at the image centre, per axis, is the diagonal step
    // divided by √2. With a pinhole of focal 1000 px, a and b differ by (0.001, 0.001), whose norm
    // is 0.001414, giving 0.001.
    pixelScale_ = (a - b).norm() / std::sqrt(2.0);
    // The coarse maps are computed without the finiteness test.
    ComputeDistortionMap(coarseDistortionMap_.data(), kCoarseMapSize, kCoarseMapSize);
    ComputeUndistortionMap(coarseUndistortionMap_.data(), kCoarseMapSize, kCoarseMapSize);
}

// Maps a normalized point to window space, where the window min goes to 0 and the max to 1.
ZuCameraModel::Vector2d ZuCameraModel::ApplyDistortionMapWindow(const Vector2d& normalized) const
{
    return normalized.cwiseProduct(windowScale_) + windowOffset_;
}

// Exact inverse of ApplyDistortionMapWindow.
ZuCameraModel::Vector2d ZuCameraModel::RemoveDistortionMapWindow(const Vector2d& window) const
{
    return (window - windowOffset_).cwiseQuotient(windowScale_);
}

ZuCameraModel::Vector2d ZuCameraModel::NormalizedToPixel(const Vector2d& normalized) const
{
    return focalPx_.cwiseProduct(normalized) + centrePx_;
}

// This is the inverse of NormalizedToPixel as long as inverseFocalPx_ holds the reciprocals of
// focalPx_.
ZuCameraModel::Vector2d ZuCameraModel::PixelToNormalized(const Vector2d& pixel) const
{
    return (pixel - centrePx_).cwiseProduct(inverseFocalPx_);
}

// The header wraps the stored buffer without owning or copying it, so copyTo is what gives out its
// own data. The const_cast only satisfies the constructor; nothing is written through it.
void ZuCameraModel::GetCoarseDistortionMap(cv::Mat& out) const
{
    // copyTo also fills a non-continuous target row by row.
    cv::Mat(kCoarseMapSize, kCoarseMapSize, CV_32FC2, const_cast<float*>(coarseDistortionMap_.data()))
        .copyTo(out);
}

// Same as GetCoarseDistortionMap, for the undistortion buffer.
void ZuCameraModel::GetCoarseUndistortionMap(cv::Mat& out) const
{
    // copyTo also fills a non-continuous target row by row.
    cv::Mat(kCoarseMapSize, kCoarseMapSize, CV_32FC2, const_cast<float*>(coarseUndistortionMap_.data()))
        .copyTo(out);
}
