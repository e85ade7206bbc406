/*
 * Provides two ways to interpolate scattered 2D samples. Zu2DFunctionInterpolation triangulates
 * the keys, scaled into a 0 to 100 square and framed by four far corners, and answers a query with
 * the plane through the three vertices of the face that holds it. Vertices the subdivision adds
 * beyond the samples get working indices lazily, with the mean value. Zu2DKeyTriangulation lets
 * interpolations with identical keys share one triangulation through TrainAll. ZuRBFBase2D fits
 * kernel weights to the mean-centred values by SVD and adds the mean back when it evaluates.
 */
#include "ZuRadialBasisFunction.h"

#include "ZuCameraModel/ZuLogger.h"

#include <Eigen/Geometry>
#include <Eigen/SVD>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

namespace
{

// The path and line labels are only written into the text of the error messages.
constexpr const char* kRadialBasisFunctionSourcePath =
    "modules/ZuVisualOdometry/modules/ZuCameraModel/src/ZuRadialBasisFunction.cpp";
constexpr int kNotTrainedLine = 59;
constexpr int kPointNotFoundLine = 119;

// Far enough out that every key of 0..1 lies well inside the bounding triangle.
const Eigen::Vector2d kFrameCorners[4] = {{-4.0, -4.0}, {-4.0, 4.0}, {4.0, 4.0}, {4.0, -4.0}};

// Grows the map and fills the new slots with -1, so an id that was never set reads as having no
// index. Example: with size 2, setting vertex 5 gives size 6 and entries 2 to 4 equal -1.
void SetWorkingIndex(std::vector<int>& vertexMap, int vertex, int index)
{
    if (static_cast<std::size_t>(vertex) >= vertexMap.size())
    {
        vertexMap.resize(static_cast<std::size_t>(vertex) + 1, -1);
    }
    vertexMap[static_cast<std::size_t>(vertex)] = index;
}

// Returns -1 for a negative id or one beyond the map.
int WorkingIndex(const std::vector<int>& vertexMap, int vertex)
{
    return vertex >= 0 && static_cast<std::size_t>(vertex) < vertexMap.size()
               ? vertexMap[static_cast<std::size_t>(vertex)]
               : -1;
}

// The logger shows this only when its level is above 1.
void LogInterpolateError(const char* message, int line)
{
    ZuLogger::ZuLog_Error("Interpolate",
                          ZuLogger::WithSourceLocation(message, kRadialBasisFunctionSourcePath, line));
}

// A zero vector stays zero instead of being divided by zero; the cross product then has z = 0 and
// PlaneValue falls back to the mean.
Eigen::Vector3d UnitOrZero(const Eigen::Vector3d& v)
{
    const double length = v.norm();
    return length > 0 ? Eigen::Vector3d(v / length) : v;
}

} // namespace

// Clearing trained_ makes the next Train rebuild from all samples.
void Zu2DFunctionInterpolation::AddSample(const Eigen::Vector2d& key, double value)
{
    sampleKeys_.push_back(key);
    sampleValues_.push_back(value);
    trained_ = false;
}

void Zu2DFunctionInterpolation::AddSample(const Zu2DSample& sample)
{
    AddSample(sample.key, sample.value);
}

void Zu2DFunctionInterpolation::ClearSamples()
{
    sampleKeys_.clear();
    sampleValues_.clear();
}

// Example: keys from 0 to 1 land at 50 to 60, and the frame corners at -4 and 4 land at 10 and 90,
// inside the subdivision's 0 to 100 rectangle. FromSubdivision reverses this, so 90 maps back to
// 4.
Eigen::Vector2d Zu2DFunctionInterpolation::ToSubdivision(const Eigen::Vector2d& key)
{
    return {10 * key.x() + 50, 10 * key.y() + 50};
}

Eigen::Vector2d Zu2DFunctionInterpolation::FromSubdivision(const Eigen::Vector2d& point)
{
    return {(point.x() - 50) / 10, (point.y() - 50) / 10};
}

std::vector<Eigen::Vector2d>
Zu2DFunctionInterpolation::WorkingPointsOf(const std::vector<Eigen::Vector2d>& keys)
{
    // The keys come first, so a working index below the sample count is a sample and the next four
    // indices are the frame corners.
    std::vector<Eigen::Vector2d> points = keys;
    // Without samples there is no first or last value to frame them with.
    if (!keys.empty())
    {
        points.insert(points.end(), std::begin(kFrameCorners), std::end(kFrameCorners));
    }
    return points;
}

Zu2DKeyTriangulation::Zu2DKeyTriangulation(const std::vector<Eigen::Vector2d>& keys)
    : keys_(keys), subdivision_({0.0, 0.0}, {100.0, 100.0})
{
    const std::vector<Eigen::Vector2d> points = Zu2DFunctionInterpolation::WorkingPointsOf(keys);
    // A point on an existing vertex gets that vertex's id: the later index wins.
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        const int vertex = subdivision_.Insert(Zu2DFunctionInterpolation::ToSubdivision(points[i]));
        // As everywhere in this file, only ids above zero count as real points.
        if (vertex > 0)
        {
            SetWorkingIndex(vertexMap_, vertex, static_cast<int>(i));
        }
    }
}

bool Zu2DKeyTriangulation::IsOf(const std::vector<Eigen::Vector2d>& keys) const
{
    // The comparison is of bytes, so 0.0 and -0.0 differ, and keys match only with the same count
    // and identical bits.
    return keys.size() == keys_.size() &&
           (keys.empty() ||
            std::memcmp(keys.data(), keys_.data(), keys.size() * sizeof(Eigen::Vector2d)) == 0);
}

// Working values run parallel to working points. Example: values 1, 2, 6 give mean 3, and the
// corners, in kFrameCorners order, get 1, 1, 6, 6, so the two corners with x = -4 take the first
// sample's value.
void Zu2DFunctionInterpolation::FillWorkingValues()
{
    workingPoints_ = WorkingPointsOf(sampleKeys_);
    workingValues_ = sampleValues_;
    double sum = 0.0;
    for (const double value : sampleValues_)
    {
        sum += value;
    }
    trainedSampleCount_ = static_cast<int>(sampleKeys_.size());
    meanValue_ = sampleKeys_.empty() ? 0.0 : sum / static_cast<double>(sampleKeys_.size());
    if (!sampleValues_.empty())
    {
        const double cornerValues[4] = {sampleValues_.front(), sampleValues_.front(), sampleValues_.back(),
                                        sampleValues_.back()};
        workingValues_.insert(workingValues_.end(), std::begin(cornerValues), std::end(cornerValues));
    }
}

void Zu2DFunctionInterpolation::Train()
{
    if (trained_)
    {
        return;
    }
    Zu2DKeyTriangulation triangulation(sampleKeys_);
    trained_ = true;
    FillWorkingValues();
    // Moving is enough here because the triangulation is local and built from these very keys.
    subdivision_ = std::move(triangulation.subdivision_);
    vertexMap_ = std::move(triangulation.vertexMap_);
}

void Zu2DFunctionInterpolation::Train(const Zu2DKeyTriangulation& triangulation)
{
    if (trained_)
    {
        return;
    }
    if (!triangulation.IsOf(sampleKeys_))
    {
        Train();
        return;
    }
    trained_ = true;
    FillWorkingValues();
    // The subdivision and map are copied, so RegisterVertex can extend this interpolation's map
    // without touching the shared triangulation.
    subdivision_ = triangulation.subdivision_;
    vertexMap_ = triangulation.vertexMap_;
}

// The first interpolation's keys decide which triangulation is kept, and it is rebuilt only when
// they change. Any other interpolation whose keys differ falls back to its own Train, and those
// already trained are left as they are.
void Zu2DFunctionInterpolation::TrainAll(std::span<Zu2DFunctionInterpolation> interpolations,
                                         std::shared_ptr<const Zu2DKeyTriangulation>& kept)
{
    if (interpolations.empty())
    {
        return;
    }
    const std::vector<Eigen::Vector2d>& keys = interpolations.front().sampleKeys_;
    if (!kept || !kept->IsOf(keys))
    {
        kept = std::make_shared<const Zu2DKeyTriangulation>(keys);
    }
    for (Zu2DFunctionInterpolation& interpolation : interpolations)
    {
        interpolation.Train(*kept);
    }
}

int Zu2DFunctionInterpolation::RegisterVertex(int vertex)
{
    // Only a vertex not yet registered is appended below.
    const int found = WorkingIndex(vertexMap_, vertex);
    if (found >= 0)
    {
        return found;
    }
    // Only a bounding vertex has no sample: it joins in key units with the mean value.
    const int index = static_cast<int>(workingPoints_.size());
    SetWorkingIndex(vertexMap_, vertex, index);
    workingPoints_.push_back(FromSubdivision(subdivision_.GetVertex(vertex)));
    workingValues_.push_back(meanValue_);
    return index;
}

// Takes the plane through the three points in (x, y, value) space and solves n·(p − p0) = 0 for
// the value at the key. Normalising the edges changes only the length of n, not the plane.
// Example: values 0, 1, 0 at (0,0), (1,0), (0,1) give n = (−a, 0, a), so the value is key.x(), and
// (0.5, 0.2) yields 0.5.
double Zu2DFunctionInterpolation::PlaneValue(const Eigen::Vector2d& key, int i0, int i1, int i2) const
{
    const Eigen::Vector2d& p0 = workingPoints_[i0];
    const Eigen::Vector2d& p1 = workingPoints_[i1];
    const Eigen::Vector2d& p2 = workingPoints_[i2];
    const double v0 = workingValues_[i0];
    const Eigen::Vector3d u = UnitOrZero({p1.x() - p0.x(), p1.y() - p0.y(), workingValues_[i1] - v0});
    const Eigen::Vector3d w = UnitOrZero({p2.x() - p0.x(), p2.y() - p0.y(), workingValues_[i2] - v0});
    const Eigen::Vector3d n = u.cross(w);
    // A flat triangle has no plane over the key plane.
    if (n.z() == 0)
    {
        return meanValue_;
    }
    return v0 - (n.x() * (key.x() - p0.x()) + n.y() * (key.y() - p0.y())) / n.z();
}

double Zu2DFunctionInterpolation::InterpolateInFace(const Eigen::Vector2d& key, int edge)
{
    // Every vertex of the face is registered; a plane needs exactly three.
    int indices[3] = {0, 0, 0};
    std::size_t count = 0;
    // Four ids per quad edge bound the walk, so it ends even if the loop never returns to the
    // first edge.
    const int bound = static_cast<int>(subdivision_.QuadEdges().size() * 4);
    int current = edge;
    for (int step = 0; step < bound; ++step)
    {
        const int origin = subdivision_.EdgeOrigin(current);
        const int destination = subdivision_.EdgeDestination(current);
        // Edges that touch an id at or below zero are not counted. A face that yields any count
        // other than three gets the mean.
        if (origin > 0 && destination > 0)
        {
            const int index = RegisterVertex(origin);
            if (count < 3)
            {
                indices[count] = index;
            }
            ++count;
        }
        current = subdivision_.GetEdge(current, ZuDelaunaySubdivision::NextAroundLeft);
        if (current == edge)
        {
            break;
        }
    }
    if (count == 3)
    {
        return PlaneValue(key, indices[0], indices[1], indices[2]);
    }
    return meanValue_;
}

double Zu2DFunctionInterpolation::Interpolate(const Eigen::Vector2d& key)
{
    // Untrained, it logs and returns 0 and does not train itself.
    if (!trained_)
    {
        LogInterpolateError("has not been trained.", kNotTrainedLine);
        return 0.0;
    }
    int edge = 0;
    int vertex = 0;
    switch (subdivision_.Locate(ToSubdivision(key), edge, vertex))
    {
    case ZuDelaunaySubdivision::LocationInside:
    case ZuDelaunaySubdivision::LocationOnEdge:
        return InterpolateInFace(key, edge);
    case ZuDelaunaySubdivision::LocationVertex:
    {
        // A vertex without a sample (a bounding vertex) reads the first working
        // value; it gets no entry, so a later face walk still registers it.
        const int index = std::max(WorkingIndexOf(vertex), 0);
        return index < static_cast<int>(workingValues_.size()) ? workingValues_[index] : meanValue_;
    }
    // Every other location result logs and returns 0.
    default:
        LogInterpolateError("Point Not Found.", kPointNotFoundLine);
        return 0.0;
    }
}

std::vector<Eigen::Vector3d> Zu2DFunctionInterpolation::GetSamples() const
{
    std::vector<Eigen::Vector3d> samples;
    samples.reserve(sampleKeys_.size());
    for (std::size_t i = 0; i < sampleKeys_.size(); ++i)
    {
        // The value goes in the middle slot, as (x, value, y); GetTriangles uses the same layout.
        samples.emplace_back(sampleKeys_[i].x(), sampleValues_[i], sampleKeys_[i].y());
    }
    return samples;
}

int Zu2DFunctionInterpolation::WorkingIndexOf(int vertex) const
{
    return WorkingIndex(vertexMap_, vertex);
}

std::vector<Eigen::Vector3d> Zu2DFunctionInterpolation::GetTriangles() const
{
    std::vector<Eigen::Vector3d> corners;
    const auto& quadEdges = subdivision_.QuadEdges();
    const int total = static_cast<int>(quadEdges.size() * 4);
    std::vector<bool> marked(static_cast<std::size_t>(total), false);

    const auto hasRealEnds = [this](int edge)
    { return subdivision_.EdgeOrigin(edge) > 0 && subdivision_.EdgeDestination(edge) > 0; };

    // Edge ids are four per quad edge, since edge >> 2 picks the quad edge. Stepping by 2 from 4
    // visits ids 4k and 4k + 2 of every quad edge except the first.
    for (int edge = 4; edge < total; edge += 2)
    {
        if (marked[edge] || quadEdges[edge >> 2].IsFree() || !hasRealEnds(edge))
        {
            continue;
        }
        std::vector<int> indices;
        int current = edge;
        for (int side = 0; side < 3; ++side)
        {
            if (side == 0 || hasRealEnds(current))
            {
                // Marking the edges of a face stops the same triangle from being emitted again
                // from another of its edges.
                marked[current] = true;
                indices.push_back(WorkingIndexOf(subdivision_.EdgeOrigin(current)));
            }
            current = subdivision_.GetEdge(current, ZuDelaunaySubdivision::NextAroundLeft);
        }

        // Triangles that touch a frame corner or a bounding vertex are left out.
        const bool betweenSamples =
            indices.size() == 3 && std::all_of(indices.begin(), indices.end(),
                                               [this](int i) { return i >= 0 && i < trainedSampleCount_; });
        // Repeated indices would make a degenerate triangle, so those faces are skipped as well.
        if (!betweenSamples || indices[0] == indices[1] || indices[1] == indices[2] ||
            indices[0] == indices[2])
        {
            continue;
        }
        for (const int i : indices)
        {
            corners.emplace_back(workingPoints_[i].x(), workingValues_[i], workingPoints_[i].y());
        }
    }
    return corners;
}

void ZuRBFBase2D::AddSample(const Eigen::Vector2d& centre, double value)
{
    centres_.push_back(centre);
    values_.push_back(value);
    trained_ = false;
}

void ZuRBFBase2D::AddSample(const Zu2DSample& sample)
{
    AddSample(sample.key, sample.value);
}

// Clearing trained_ with the samples lets the next Train or Evaluate start again from an empty
// set.
void ZuRBFBase2D::ClearSamples()
{
    centres_.clear();
    values_.clear();
    trained_ = false;
}

// Every Train resets epsilon_ to 0.0001 before the kernel matrix is built.
void ZuRBFBase2D::ResetEpsilon()
{
    epsilon_ = 0.0001;
}

std::vector<Eigen::Vector3d> ZuRBFBase2D::GetSamples() const
{
    std::vector<Eigen::Vector3d> samples;
    samples.reserve(centres_.size());
    for (std::size_t i = 0; i < centres_.size(); ++i)
    {
        samples.emplace_back(centres_[i].x(), values_[i], centres_[i].y());
    }
    return samples;
}

void ZuRBFBase2D::Train()
{
    if (centres_.empty() || trained_)
    {
        return;
    }
    // An empty set or an already trained one returns before this point, so epsilon_ and the
    // weights keep their last values.
    ResetEpsilon();
    trained_ = true;
    const Eigen::Index n = static_cast<Eigen::Index>(centres_.size());

    const Eigen::VectorXd values = Eigen::Map<const Eigen::VectorXd>(values_.data(), n);
    meanValue_ = values.sum() / static_cast<double>(n);
    // The weights fit the values minus their mean, and Evaluate adds the mean back. Example:
    // values 2 and 4 give mean 3 and centred values −1 and 1.
    const Eigen::VectorXd centred = values.array() - meanValue_;

    Eigen::MatrixXd kernelMatrix(n, n);
    for (Eigen::Index k = 0; k < n; ++k)
    {
        for (Eigen::Index j = 0; j < n; ++j)
        {
            // Entry (k, j) passes centre j as the first argument of Kernel and centre k as the
            // second.
            kernelMatrix(k, j) = Kernel(centres_[j], centres_[k]);
        }
    }
    // JacobiSVD's solve returns a least-squares solution, so a singular kernel matrix, such as one
    // built from duplicate centres, still yields weights.
    const Eigen::JacobiSVD<Eigen::MatrixXd> svd(kernelMatrix, Eigen::ComputeThinU | Eigen::ComputeThinV);
    weights_ = svd.solve(centred);
}

double ZuRBFBase2D::Evaluate(const Eigen::Vector2d& x)
{
    if (centres_.empty())
    {
        return 0.0;
    }
    if (!trained_)
    {
        Train();
    }
    double sum = 0.0;
    // The sum runs over at most as many centres as there are weights.
    const std::size_t count = std::min(centres_.size(), static_cast<std::size_t>(weights_.size()));
    for (std::size_t i = 0; i < count; ++i)
    {
        sum += Kernel(x, centres_[i]) * weights_[static_cast<Eigen::Index>(i)];
    }
    return sum + meanValue_;
}
