#pragma once

#include <Eigen/Core>

#include <vector>

// Incremental Delaunay triangulation of points in the plane on the quad-edge
// structure of Guibas and Stolfi, with its Voronoi diagram on demand. Layout,
// edge numbering and navigation codes follow OpenCV's planar subdivision, but
// all arithmetic is in double with double-precision tolerances (scaled with
// the initialising rectangle), nothing throws and no bounding rectangle is
// checked.
//
// A directed edge is the int 4 * quadEdgeIndex + rotation. Vertex and
// quad-edge 0 are dummies; vertex id 0 means "none".
class ZuDelaunaySubdivision
{
public:
    enum LocationCode
    {
        LocationError = -2,
        LocationInside = 0,
        LocationVertex = 1,
        LocationOnEdge = 2,
    };

    enum NavigationCode
    {
        NextAroundOrigin = 0x00,
        NextAroundDestination = 0x22,
        PreviousAroundOrigin = 0x11,
        PreviousAroundDestination = 0x33,
        NextAroundLeft = 0x13,
        NextAroundRight = 0x31,
        PreviousAroundLeft = 0x20,
        PreviousAroundRight = 0x02,
    };

    struct Vertex
    {
        int firstEdge = 0;
        int type = -1; // -1 free, 0 ordinary point, 1 Voronoi vertex
        Eigen::Vector2d point = Eigen::Vector2d::Zero();

        bool IsFree() const { return type < 0; }
        bool IsVirtual() const { return type > 0; }
    };

    struct QuadEdge
    {
        int next[4] = {0, 0, 0, 0};
        // Origin, right face, destination, left face of edge 4q.
        int pt[4] = {0, 0, 0, 0};

        QuadEdge() = default;
        explicit QuadEdge(int edge);
        bool IsFree() const { return next[0] <= 0; }
    };

    ZuDelaunaySubdivision() = default;
    ZuDelaunaySubdivision(const Eigen::Vector2d& corner1, const Eigen::Vector2d& corner2);

    // Starts over with the bounding triangle of the rectangle.
    void InitDelaunay(const Eigen::Vector2d& corner1, const Eigen::Vector2d& corner2);

    // Returns the new vertex id, the id of a vertex the point falls on, or 0
    // when the point cannot be located (nothing is added then).
    int Insert(const Eigen::Vector2d& point);
    void InsertAll(const std::vector<Eigen::Vector2d>& points);

    // One of the location codes; `edge` is set for inside and on-edge, `vertex`
    // for on-vertex, both 0 otherwise.
    int Locate(const Eigen::Vector2d& point, int& edge, int& vertex);

    // Id of the vertex nearest to the point (0 = none).
    int FindNearest(const Eigen::Vector2d& point, Eigen::Vector2d* nearest = nullptr);

    // Origin x, y, destination x, y of every edge between real vertices.
    void GetEdgeList(std::vector<Eigen::Vector4d>& edges) const;
    // Every face as three points, those touching the bounding vertices included.
    void GetTriangleList(std::vector<Eigen::Matrix<double, 6, 1>>& triangles) const;
    void GetVoronoiFacetList(const std::vector<int>& vertexIds,
                             std::vector<std::vector<Eigen::Vector2d>>& facets,
                             std::vector<Eigen::Vector2d>& centres);

    Eigen::Vector2d GetVertex(int vertex, int* firstEdge = nullptr) const;
    int GetEdge(int edge, int navigationCode) const;
    int NextEdge(int edge) const;
    static int RotateEdge(int edge, int rotation) { return (edge & ~3) + ((edge + rotation) & 3); }
    static int SymEdge(int edge) { return edge ^ 2; }
    int EdgeOrigin(int edge, Eigen::Vector2d* point = nullptr) const;
    int EdgeDestination(int edge, Eigen::Vector2d* point = nullptr) const;

    void CalcVoronoi();
    void ClearVoronoi();

    const std::vector<Vertex>& Vertices() const { return vertices_; }
    const std::vector<QuadEdge>& QuadEdges() const { return quadEdges_; }

private:
    int NewEdge();
    void DeleteEdge(int edge);
    int NewPoint(const Eigen::Vector2d& point, bool isVirtual, int firstEdge = 0);
    void DeletePoint(int vertex);
    void Splice(int edgeA, int edgeB);
    void SetEdgePoints(int edge, int origin, int destination);
    int ConnectEdges(int edgeA, int edgeB);
    void SwapEdges(int edge);
    int IsRightOf(const Eigen::Vector2d& point, int edge) const;
    void SetTolerances(double extent);
    int EdgeBound() const { return static_cast<int>(quadEdges_.size() * 4); }
    bool IsValidEdge(int edge) const;
    bool IsValidVertex(int vertex) const;
    void AddFaceVoronoiPoint(int quadEdge, int navigationCode, int slot);
    void FlipUntilDelaunay(int currentEdge, int firstPoint, int newPoint);
    int WalkVoronoiCell(const Eigen::Vector2d& point, int edge) const;

    std::vector<Vertex> vertices_;
    std::vector<QuadEdge> quadEdges_;
    int freeQuadEdge_ = 0;
    int freePoint_ = 0;
    bool validGeometry_ = false;
    int recentEdge_ = 0;
    Eigen::Vector2d topLeft_ = Eigen::Vector2d::Zero();
    Eigen::Vector2d bottomRight_ = Eigen::Vector2d::Zero();
    double hitTolerance_ = 0.0;
    double areaTolerance_ = 0.0;
    double inCircleTolerance_ = 0.0;
};
