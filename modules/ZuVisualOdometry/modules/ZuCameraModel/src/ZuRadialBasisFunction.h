#pragma once

#include "ZuDelaunaySubdivision.h"

#include <Eigen/Core>

#include <map>
#include <memory>
#include <span>
#include <vector>

// A 2-D key with the scalar value sampled there.
struct Zu2DSample
{
    Eigen::Vector2d key = Eigen::Vector2d::Zero();
    double value = 0.0;
};

// What training builds from the sample keys alone: the Delaunay triangulation of the keys inside the
// frame of four corners, and the working index of each vertex. Every interpolation over the same keys
// (one per lens parameter of a model) trains from one of these instead of triangulating again.
class Zu2DKeyTriangulation
{
public:
    explicit Zu2DKeyTriangulation(const std::vector<Eigen::Vector2d>& keys);

    // The same keys bit for bit: -0.0 and 0.0 differ, equal NaNs match.
    bool IsOf(const std::vector<Eigen::Vector2d>& keys) const;

private:
    friend class Zu2DFunctionInterpolation;

    std::vector<Eigen::Vector2d> keys_;
    ZuDelaunaySubdivision subdivision_;
    // The working index of each vertex id, -1 where it has none: the ids are small and dense.
    std::vector<int> vertexMap_;
};

// A scalar function of the lens key, sampled at calibration keys and
// interpolated linearly over a Delaunay triangulation of the sample keys,
// inside a frame of four corner samples. Interpolate registers vertices it
// meets, so it changes the object: one thread at a time.
class Zu2DFunctionInterpolation
{
public:
    Zu2DFunctionInterpolation() = default;
    Zu2DFunctionInterpolation(const Zu2DFunctionInterpolation&) = default;
    Zu2DFunctionInterpolation& operator=(const Zu2DFunctionInterpolation&) = default;
    virtual ~Zu2DFunctionInterpolation() = default;

    void AddSample(const Eigen::Vector2d& key, double value);
    void AddSample(const Zu2DSample& sample);
    // Keeps the trained state and working data; the next AddSample clears it.
    void ClearSamples();

    void Train();
    // Trains with the given triangulation when it is of this interpolation's keys; as Train otherwise.
    // Either way the state is the same, bit for bit.
    void Train(const Zu2DKeyTriangulation& triangulation);
    // Trains every interpolation of a model's parameter set from one triangulation of the first one's keys:
    // the kept one when it is of those keys (a model's lens state, triangulated once), else a new one,
    // which is kept instead.
    static void TrainAll(std::span<Zu2DFunctionInterpolation> interpolations,
                         std::shared_ptr<const Zu2DKeyTriangulation>& kept);
    double Interpolate(const Eigen::Vector2d& key);

    // (key x, value, key y) per sample, in the order added.
    std::vector<Eigen::Vector3d> GetSamples() const;
    // Three (x, value, y) corners per triangle between samples only.
    std::vector<Eigen::Vector3d> GetTriangles() const;

    bool IsTrained() const { return trained_; }
    const std::vector<Eigen::Vector2d>& SampleKeys() const { return sampleKeys_; }

private:
    friend class Zu2DKeyTriangulation;

    // The sample keys, then the frame corners when there are samples.
    static std::vector<Eigen::Vector2d> WorkingPointsOf(const std::vector<Eigen::Vector2d>& keys);
    void FillWorkingValues();
    static Eigen::Vector2d ToSubdivision(const Eigen::Vector2d& key);
    static Eigen::Vector2d FromSubdivision(const Eigen::Vector2d& point);
    int RegisterVertex(int vertex);
    double InterpolateInFace(const Eigen::Vector2d& key, int edge);
    double PlaneValue(const Eigen::Vector2d& key, int i0, int i1, int i2) const;
    int WorkingIndexOf(int vertex) const;

    std::vector<Eigen::Vector2d> sampleKeys_;
    std::vector<double> sampleValues_;
    bool trained_ = false;
    std::vector<Eigen::Vector2d> workingPoints_;
    std::vector<double> workingValues_;
    // As Zu2DKeyTriangulation's, with the bounding vertices met by Interpolate added.
    std::vector<int> vertexMap_;
    ZuDelaunaySubdivision subdivision_;
    double meanValue_ = 0.0;
    // Working indices from here on are frame corners or registered vertices.
    int trainedSampleCount_ = 0;
};

// A least-squares radial-basis-function fit of a scalar over 2-D points. The
// kernel is left to a derived class.
class ZuRBFBase2D
{
public:
    ZuRBFBase2D() = default;
    ZuRBFBase2D(const ZuRBFBase2D&) = default;
    ZuRBFBase2D& operator=(const ZuRBFBase2D&) = default;
    virtual ~ZuRBFBase2D() = default;

    virtual double Kernel(const Eigen::Vector2d& a, const Eigen::Vector2d& b) const = 0;

    void AddSample(const Eigen::Vector2d& centre, double value);
    void AddSample(const Zu2DSample& sample);
    void ClearSamples();
    void ResetEpsilon();
    std::vector<Eigen::Vector3d> GetSamples() const;

    void Train();
    // Trains first when needed; 0 without centres.
    double Evaluate(const Eigen::Vector2d& x);

    double Epsilon() const { return epsilon_; }
    bool IsTrained() const { return trained_; }

protected:
    Eigen::VectorXd weights_;
    std::vector<Eigen::Vector2d> centres_;
    std::vector<double> values_;
    double meanValue_ = 0.0;
    double epsilon_ = 0.0;
    bool trained_ = false;
};
