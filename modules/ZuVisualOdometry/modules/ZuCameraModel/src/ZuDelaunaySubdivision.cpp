/*
 * Builds a Delaunay triangulation incrementally on a quad-edge structure and derives its Voronoi
 * diagram on request. InitDelaunay must run first: it sets scaled tolerances and creates three
 * bounding vertices and edges that enclose the rectangle. Insert then uses Locate to find the face
 * or edge holding a point, splits it with new edges, and lets FlipUntilDelaunay swap edges that
 * fail the in-circle test. Edges and vertices live in two vectors, each with a free list threaded
 * through next[1] or firstEdge and ended by index 0. CalcVoronoi stores face circumcentres as
 * virtual vertices for FindNearest and GetVoronoiFacetList to walk, and Insert marks that result
 * stale.
 */
#include "ZuDelaunaySubdivision.h"

#include <algorithm>
#include <cmath>

namespace
{

// Tolerances of double precision for a rectangle 100 units wide: 2^-52 for
// vertex and edge hits, 2^-55 for the in-circle test. Other rectangles scale
// them by the degree of the tested quantity, so that tiny coordinates are not
// all "on an edge" and huge ones not compared below their rounding.
constexpr double kHitTolerance = 2.220446049250313e-16;
constexpr double kInCircleTolerance = 2.7755575615628914e-17;
constexpr double kReferenceExtent = 100.0;
// A circumcentre of parallel edges; such points are not used.
constexpr double kNoCircumcentre = 3.4028234663852886e38;
// Any circumcentre coordinate at or beyond this magnitude is treated as the parallel-edge marker,
// and that face centre is dropped.
constexpr double kCircumcentreLimit = 1.7014117331926443e38;

int Sign(double value)
{
    // Each comparison yields 0 or 1, so the difference is -1, 0 or +1 without a branch; a NaN
    // gives 0.
    return (value > 0) - (value < 0);
}

// Twice the signed area of the triangle (a, b, c).
double TriangleArea(const Eigen::Vector2d& a, const Eigen::Vector2d& b, const Eigen::Vector2d& c)
{
    // Positive for counterclockwise order with y pointing up: a (0,0), b (1,0), c (0,1) give 1·1 −
    // 0·0 = 1, and swapping b and c gives −1.
    return (b.x() - a.x()) * (c.y() - a.y()) - (b.y() - a.y()) * (c.x() - a.x());
}

// +1 when c lies inside the circle through p, a and b, -1 outside, 0 on it.
int InCircle(const Eigen::Vector2d& p, const Eigen::Vector2d& a, const Eigen::Vector2d& b,
             const Eigen::Vector2d& c, double tolerance)
{
    // Cofactor expansion of the lifted 4x4 determinant along its squared-norm column; the value
    // has degree four in the coordinates, which is why its tolerance scales with the fourth power
    // of the extent.
    double value = a.squaredNorm() * TriangleArea(b, c, p);
    value -= b.squaredNorm() * TriangleArea(a, c, p);
    value += c.squaredNorm() * TriangleArea(a, b, p);
    value -= p.squaredNorm() * TriangleArea(a, b, c);
    // Values within ±tolerance give 0, which FlipUntilDelaunay treats like a positive result: no
    // swap.
    return value > tolerance ? 1 : value < -tolerance ? -1 : 0;
}

double L1Distance(const Eigen::Vector2d& a, const Eigen::Vector2d& b)
{
    // Used for the vertex-hit and on-edge distance tests in Locate; being of degree one, it is
    // compared against the linearly scaled hit tolerance.
    return std::abs(a.x() - b.x()) + std::abs(a.y() - b.y());
}

// Side of `point` against the line through `origin` in direction `direction`.
int IsRightOfDirection(const Eigen::Vector2d& point, const Eigen::Vector2d& origin,
                       const Eigen::Vector2d& direction)
{
    // Returns +1 for a point left of the directed line and −1 for one right of it: origin (0,0),
    // direction (1,0), point (0,1) gives 0·0 − (−1)·1 = 1.
    return Sign((origin.x() - point.x()) * direction.y() - (origin.y() - point.y()) * direction.x());
}

Eigen::Vector2d Circumcentre(const Eigen::Vector2d& origin0, const Eigen::Vector2d& destination0,
                             const Eigen::Vector2d& origin1, const Eigen::Vector2d& destination1)
{
    // Each edge's perpendicular bisector is the line a·x + b·y + c = 0, where (a, b) is the edge
    // direction and c is chosen so that the edge midpoint satisfies it.
    const double a0 = destination0.x() - origin0.x();
    const double b0 = destination0.y() - origin0.y();
    const double c0 = -0.5 * (a0 * (destination0.x() + origin0.x()) + b0 * (destination0.y() + origin0.y()));
    const double a1 = destination1.x() - origin1.x();
    const double b1 = destination1.y() - origin1.y();
    const double c1 = -0.5 * (a1 * (destination1.x() + origin1.x()) + b1 * (destination1.y() + origin1.y()));
    const double det = a0 * b1 - a1 * b0;
    if (det != 0)
    {
        return {(b0 * c1 - b1 * c0) / det, (a1 * c0 - a0 * c1) / det};
    }
    // Parallel edges have parallel bisectors with no intersection; the marker lets the caller skip
    // that face.
    return {kNoCircumcentre, kNoCircumcentre};
}

} // namespace

// An isolated edge: rotations 0 and 2 each loop to themselves around their origins, while the two
// dual rotations point at each other, 1 to 3 and 3 to 1.
ZuDelaunaySubdivision::QuadEdge::QuadEdge(int edge) : next{edge, edge + 3, edge + 2, edge + 1} {}

ZuDelaunaySubdivision::ZuDelaunaySubdivision(const Eigen::Vector2d& corner1, const Eigen::Vector2d& corner2)
{
    InitDelaunay(corner1, corner2);
}

void ZuDelaunaySubdivision::InitDelaunay(const Eigen::Vector2d& corner1, const Eigen::Vector2d& corner2)
{
    vertices_.clear();
    quadEdges_.clear();
    // Both vectors were just cleared, so the free-list heads must return to 0; stale heads would
    // index past the end.
    freeQuadEdge_ = 0;
    freePoint_ = 0;
    validGeometry_ = false;
    recentEdge_ = 0;

    const Eigen::Vector2d lower = corner1.cwiseMin(corner2);
    // Example: corners (10, 5) and (0, 0) give lower (0, 0), size (10, 5), extent 10 and big 30.
    const Eigen::Vector2d size = (corner1 - corner2).cwiseAbs();
    const double extent = std::max(size.x(), size.y());
    const double big = 3 * extent;
    // Tolerances come from the longer side only, so a long thin rectangle gets the tolerances of
    // its long side.
    SetTolerances(extent);
    topLeft_ = lower;
    bottomRight_ = lower + size;

    // Index 0 of both vectors is a dummy, so 0 can mean "none" and end both free lists; the next
    // NewPoint and NewEdge calls then append indices 1, 2 and 3.
    vertices_.emplace_back();
    quadEdges_.emplace_back();

    // With big three times the extent, the triangle (x+3e, y), (x, y+3e), (x−3e, y−3e) around
    // corner (x, y) encloses the rectangle. For the example above, the far corner (10, 5) has x +
    // y = 15, inside the hypotenuse x + y = 30.
    const int a = NewPoint({lower.x() + big, lower.y()}, false);
    const int b = NewPoint({lower.x(), lower.y() + big}, false);
    const int c = NewPoint({lower.x() - big, lower.y() - big}, false);

    const int ab = NewEdge();
    const int bc = NewEdge();
    const int ca = NewEdge();
    SetEdgePoints(ab, a, b);
    SetEdgePoints(bc, b, c);
    SetEdgePoints(ca, c, a);
    // Each splice joins the two edges leaving a shared vertex: ab with reversed ca at a, bc with
    // reversed ab at b, and ca with reversed bc at c. This closes the loop into an inner and an
    // outer triangular face.
    Splice(ab, SymEdge(ca));
    Splice(bc, SymEdge(ab));
    Splice(ca, SymEdge(bc));
    // Locate starts walking from this edge (directed edge 4) and rejects a recent edge of 0, so it
    // must be set before any Insert.
    recentEdge_ = ab;
}

void ZuDelaunaySubdivision::SetTolerances(double extent)
{
    // Example: extent 1000 gives scale 10, so the hit tolerance becomes 2.22e-15, the area
    // tolerance 2.22e-14 and the in-circle tolerance 2.78e-13; an extent of 0 makes all three
    // zero.
    const double scale = extent / kReferenceExtent;
    hitTolerance_ = kHitTolerance * scale;
    areaTolerance_ = kHitTolerance * scale * scale;
    inCircleTolerance_ = kInCircleTolerance * scale * scale * scale * scale;
}

bool ZuDelaunaySubdivision::IsValidEdge(int edge) const
{
    // Checks only the quad-edge index range, not whether that quad-edge is on the free list.
    return edge >= 0 && (edge >> 2) < static_cast<int>(quadEdges_.size());
}

bool ZuDelaunaySubdivision::IsValidVertex(int vertex) const
{
    return vertex >= 0 && vertex < static_cast<int>(vertices_.size());
}

int ZuDelaunaySubdivision::NextEdge(int edge) const
{
    // The low two bits of an edge select its rotation inside the quad-edge; the remaining bits are
    // the quad-edge index times 4.
    return quadEdges_[edge >> 2].next[edge & 3];
}

int ZuDelaunaySubdivision::GetEdge(int edge, int navigationCode) const
{
    // The code's low nibble is a rotation applied before following next, and its high nibble one
    // applied after. NextAroundLeft 0x13 reads next of rotation edge + 3 and rotates the result by
    // 1, while 0x00 is plain NextEdge.
    const int next = quadEdges_[edge >> 2].next[(edge + navigationCode) & 3];
    return (next & ~3) + ((next + (navigationCode >> 4)) & 3);
}

int ZuDelaunaySubdivision::EdgeOrigin(int edge, Eigen::Vector2d* point) const
{
    // For odd edges (rotations 1 and 3), this slot holds a face entry written by CalcVoronoi
    // rather than a triangulation point.
    const int vertex = quadEdges_[edge >> 2].pt[edge & 3];
    if (point)
    {
        *point = vertices_[vertex].point;
    }
    return vertex;
}

int ZuDelaunaySubdivision::EdgeDestination(int edge, Eigen::Vector2d* point) const
{
    const int vertex = quadEdges_[edge >> 2].pt[(edge + 2) & 3];
    if (point)
    {
        *point = vertices_[vertex].point;
    }
    return vertex;
}

Eigen::Vector2d ZuDelaunaySubdivision::GetVertex(int vertex, int* firstEdge) const
{
    // An out-of-range id yields the zero point and edge 0 rather than an error; whether the vertex
    // is free is not checked.
    if (!IsValidVertex(vertex))
    {
        if (firstEdge)
        {
            *firstEdge = 0;
        }
        return Eigen::Vector2d::Zero();
    }
    if (firstEdge)
    {
        *firstEdge = vertices_[vertex].firstEdge;
    }
    return vertices_[vertex].point;
}

int ZuDelaunaySubdivision::NewEdge()
{
    // An empty free list (head 0) appends a quad-edge. Its default next[1] of 0 then becomes the
    // new head, so the list is empty again once this edge is taken.
    if (freeQuadEdge_ <= 0)
    {
        quadEdges_.emplace_back();
        freeQuadEdge_ = static_cast<int>(quadEdges_.size() - 1);
    }
    const int edge = freeQuadEdge_ * 4;
    // The free list is threaded through next[1]; this pops the head before the slot is
    // reinitialised.
    freeQuadEdge_ = quadEdges_[edge >> 2].next[1];
    quadEdges_[edge >> 2] = QuadEdge(edge);
    return edge;
}

void ZuDelaunaySubdivision::DeleteEdge(int edge)
{
    // Detaches the edge at both ends by splicing it with its predecessor around each endpoint,
    // which leaves it unlinked and ready to recycle.
    Splice(edge, GetEdge(edge, PreviousAroundOrigin));
    const int sym = SymEdge(edge);
    Splice(sym, GetEdge(sym, PreviousAroundOrigin));
    QuadEdge& quadEdge = quadEdges_[edge >> 2];
    // next[0] = 0 makes IsFree true, which CalcVoronoi, GetEdgeList and GetTriangleList use to
    // skip recycled slots.
    quadEdge.next[0] = 0;
    quadEdge.next[1] = freeQuadEdge_;
    freeQuadEdge_ = edge >> 2;
}

int ZuDelaunaySubdivision::NewPoint(const Eigen::Vector2d& point, bool isVirtual, int firstEdge)
{
    // Same free-list scheme as NewEdge, threaded through firstEdge with 0 as the end.
    if (freePoint_ == 0)
    {
        vertices_.emplace_back();
        freePoint_ = static_cast<int>(vertices_.size() - 1);
    }
    const int vertex = freePoint_;
    freePoint_ = vertices_[vertex].firstEdge;
    // Type 1 marks a Voronoi vertex that ClearVoronoi may free again; type 0 marks an ordinary
    // point.
    vertices_[vertex] = Vertex{firstEdge, isVirtual ? 1 : 0, point};
    return vertex;
}

void ZuDelaunaySubdivision::DeletePoint(int vertex)
{
    // Pushes the vertex onto the free list through firstEdge; type −1 makes IsFree true, so
    // GetVoronoiFacetList skips it.
    vertices_[vertex].firstEdge = freePoint_;
    vertices_[vertex].type = -1;
    freePoint_ = vertex;
}

void ZuDelaunaySubdivision::Splice(int edgeA, int edgeB)
{
    // References to all four slots are taken before any swap, because the two rotated edges must
    // be derived from the original values of nextA and nextB.
    int& nextA = quadEdges_[edgeA >> 2].next[edgeA & 3];
    int& nextB = quadEdges_[edgeB >> 2].next[edgeB & 3];
    const int rotatedA = RotateEdge(nextA, 1);
    const int rotatedB = RotateEdge(nextB, 1);
    int& rotatedNextA = quadEdges_[rotatedA >> 2].next[rotatedA & 3];
    int& rotatedNextB = quadEdges_[rotatedB >> 2].next[rotatedB & 3];
    // Swapping the primal links exchanges the two edge rings, and swapping the dual links keeps
    // the face rings consistent. Splicing the same pair twice undoes the change.
    std::swap(nextA, nextB);
    std::swap(rotatedNextA, rotatedNextB);
}

void ZuDelaunaySubdivision::SetEdgePoints(int edge, int origin, int destination)
{
    quadEdges_[edge >> 2].pt[edge & 3] = origin;
    quadEdges_[edge >> 2].pt[(edge + 2) & 3] = destination;
    // Each endpoint's firstEdge becomes an edge leaving it, the destination getting the reversed
    // edge, so walks from a vertex start at a live edge.
    vertices_[origin].firstEdge = edge;
    vertices_[destination].firstEdge = SymEdge(edge);
}

int ZuDelaunaySubdivision::ConnectEdges(int edgeA, int edgeB)
{
    const int edge = NewEdge();
    // The new edge runs from the destination of edgeA to the origin of edgeB and is spliced into
    // both rings, so all three edges end up with the same left face.
    Splice(edge, GetEdge(edgeA, NextAroundLeft));
    Splice(SymEdge(edge), edgeB);
    SetEdgePoints(edge, EdgeDestination(edgeA), EdgeOrigin(edgeB));
    return edge;
}

void ZuDelaunaySubdivision::SwapEdges(int edge)
{
    const int sym = SymEdge(edge);
    const int a = GetEdge(edge, PreviousAroundOrigin);
    const int b = GetEdge(sym, PreviousAroundOrigin);
    // The edge is first detached at both ends, then reattached between the destinations of its
    // former neighbours a and b. This turns the diagonal of the quadrilateral formed by its two
    // triangles while keeping the same edge id.
    Splice(edge, a);
    Splice(sym, b);
    SetEdgePoints(edge, EdgeDestination(a), EdgeDestination(b));
    Splice(edge, GetEdge(a, NextAroundLeft));
    Splice(sym, GetEdge(b, NextAroundLeft));
}

int ZuDelaunaySubdivision::IsRightOf(const Eigen::Vector2d& point, int edge) const
{
    Eigen::Vector2d origin;
    Eigen::Vector2d destination;
    EdgeOrigin(edge, &origin);
    EdgeDestination(edge, &destination);
    // The argument order (point, destination, origin) makes the result +1 for a point right of the
    // edge: origin (0,0), destination (1,0), point (0,−1) gives 1·1 − 1·0 = 1.
    return Sign(TriangleArea(point, destination, origin));
}

int ZuDelaunaySubdivision::Locate(const Eigen::Vector2d& point, int& edgeOut, int& vertexOut)
{
    edgeOut = 0;
    vertexOut = 0;
    // Without InitDelaunay there is nothing to walk.
    if (quadEdges_.size() < 4 || recentEdge_ <= 0 || !IsValidEdge(recentEdge_))
    {
        return LocationError;
    }

    int edge = recentEdge_;
    // The walk keeps the point never strictly right of the current edge, so it starts from the
    // reverse edge when the point is right of it.
    int rightOfCurrent = IsRightOf(point, edge);
    if (rightOfCurrent > 0)
    {
        edge = SymEdge(edge);
        rightOfCurrent = -rightOfCurrent;
    }

    bool found = false;
    // Bounded by four times the quad-edge count; running out of steps leaves found false and
    // reports an error.
    for (int step = 0, bound = EdgeBound(); step < bound && !found; ++step)
    {
        const int onext = NextEdge(edge);
        const int dprev = GetEdge(edge, PreviousAroundDestination);
        const int rightOfOnext = IsRightOf(point, onext);
        const int rightOfDprev = IsRightOf(point, dprev);

        // Being right of onext and of dprev means being left of the other two edges of the face
        // left of the current edge, so the point lies in that face. The zero cases accept a point
        // on two lines at once, which is their shared vertex.
        if (rightOfDprev > 0)
        {
            if (rightOfOnext > 0 || (rightOfOnext == 0 && rightOfCurrent == 0))
            {
                found = true;
            }
            else
            {
                rightOfCurrent = rightOfOnext;
                edge = onext;
            }
        }
        else if (rightOfOnext > 0)
        {
            if (rightOfDprev == 0 && rightOfCurrent == 0)
            {
                found = true;
            }
            else
            {
                rightOfCurrent = rightOfDprev;
                edge = dprev;
            }
        }
        else if (rightOfCurrent == 0 && IsRightOf(vertices_[EdgeDestination(onext)].point, edge) >= 0)
        {
            edge = SymEdge(edge);
        }
        else
        {
            rightOfCurrent = rightOfOnext;
            edge = onext;
        }
    }

    // Saved even on failure, so the next Locate starts near the last query point.
    recentEdge_ = edge;
    if (!found)
    {
        return LocationError;
    }

    Eigen::Vector2d origin;
    Eigen::Vector2d destination;
    const int originId = EdgeOrigin(edge, &origin);
    const int destinationId = EdgeDestination(edge, &destination);
    // L1 distances avoid square roots, and hits are compared against the linearly scaled
    // tolerance.
    const double toOrigin = L1Distance(point, origin);
    const double toDestination = L1Distance(point, destination);
    const double edgeLength = L1Distance(origin, destination);

    if (toOrigin < hitTolerance_)
    {
        vertexOut = originId;
        return LocationVertex;
    }
    if (toDestination < hitTolerance_)
    {
        vertexOut = destinationId;
        return LocationVertex;
    }
    edgeOut = edge;
    // The distance test keeps collinear points beyond the segment from counting as on it. With
    // origin (0,0) and destination (2,0), point (1,0) gives 1 < 2 and area 0, so it is on the
    // edge. Point (5,0) gives 5 and 3, both ≥ 2, and falls through to inside.
    if ((toOrigin < edgeLength || toDestination < edgeLength) &&
        std::abs(TriangleArea(point, origin, destination)) < areaTolerance_)
    {
        return LocationOnEdge;
    }
    return LocationInside;
}

int ZuDelaunaySubdivision::Insert(const Eigen::Vector2d& point)
{
    int currentEdge = 0;
    int vertex = 0;
    const int location = Locate(point, currentEdge, vertex);
    if (location == LocationVertex)
    {
        // A point on an existing vertex is not added again; that vertex's id is returned, so
        // duplicates passed to InsertAll collapse.
        return vertex;
    }
    if (location == LocationError)
    {
        return 0;
    }
    if (location == LocationOnEdge)
    {
        const int deletedEdge = currentEdge;
        // Removing the edge the point lies on merges its two triangles into one quadrilateral.
        // currentEdge first moves to the predecessor around the origin, a surviving edge of that
        // face, because the deleted edge's slot is recycled.
        recentEdge_ = currentEdge = GetEdge(currentEdge, PreviousAroundOrigin);
        DeleteEdge(deletedEdge);
    }

    // Any cached Voronoi diagram becomes stale once the triangulation changes.
    validGeometry_ = false;
    const int newPoint = NewPoint(point, false);
    // The base edge joins the first face vertex to the new point and is spliced into that vertex's
    // ring, giving ConnectEdges an edge that ends at the new point.
    int baseEdge = NewEdge();
    const int firstPoint = EdgeOrigin(currentEdge);
    SetEdgePoints(baseEdge, firstPoint, newPoint);
    Splice(baseEdge, currentEdge);

    // Connect the new point to every vertex of the face it lies in. The face
    // has at most four vertices, so the bound only guards a broken structure.
    for (int step = 0, bound = EdgeBound(); step < bound; ++step)
    {
        // Each pass adds an edge from the destination of currentEdge to the new point, then steps
        // currentEdge to the next boundary edge of the face.
        baseEdge = ConnectEdges(currentEdge, SymEdge(baseEdge));
        currentEdge = GetEdge(baseEdge, PreviousAroundOrigin);
        if (EdgeDestination(currentEdge) == firstPoint)
        {
            break;
        }
    }

    // Flipping starts at the boundary edge after the last spoke; firstPoint marks where the walk
    // around the new point ends.
    FlipUntilDelaunay(GetEdge(baseEdge, PreviousAroundOrigin), firstPoint, newPoint);
    return newPoint;
}

void ZuDelaunaySubdivision::FlipUntilDelaunay(int currentEdge, int firstPoint, int newPoint)
{
    for (int step = 0, bound = EdgeBound(); step < bound; ++step)
    {
        const int tempEdge = GetEdge(currentEdge, PreviousAroundOrigin);
        const int tempDestination = EdgeDestination(tempEdge);
        const int currentOrigin = EdgeOrigin(currentEdge);
        const int currentDestination = EdgeDestination(currentEdge);

        // A swap happens only when the vertex beyond currentEdge lies strictly right of it and the
        // in-circle value is below −tolerance.
        if (IsRightOf(vertices_[tempDestination].point, currentEdge) > 0 &&
            InCircle(vertices_[currentOrigin].point, vertices_[tempDestination].point,
                     vertices_[currentDestination].point, vertices_[newPoint].point, inCircleTolerance_) < 0)
        {
            SwapEdges(currentEdge);
            // After a swap, the walk steps to the edge's predecessor around its origin, so the
            // edges newly exposed by the swap are tested too.
            currentEdge = GetEdge(currentEdge, PreviousAroundOrigin);
        }
        else if (currentOrigin == firstPoint)
        {
            // Reaching firstPoint means every outer edge around the new point has been checked.
            break;
        }
        else
        {
            // Following next and then the previous edge around the left face moves to the next
            // outer edge around the new point.
            currentEdge = GetEdge(NextEdge(currentEdge), PreviousAroundLeft);
        }
    }
}

void ZuDelaunaySubdivision::InsertAll(const std::vector<Eigen::Vector2d>& points)
{
    for (const Eigen::Vector2d& point : points)
    {
        // Return values are ignored: points that cannot be located are dropped silently, and
        // duplicates map to existing vertices.
        Insert(point);
    }
}

void ZuDelaunaySubdivision::ClearVoronoi()
{
    for (QuadEdge& quadEdge : quadEdges_)
    {
        // Slots 1 and 3 hold the right and left face entries; zeroing them is what makes
        // CalcVoronoi recompute every face.
        quadEdge.pt[1] = quadEdge.pt[3] = 0;
    }
    for (int vertex = 0; vertex < static_cast<int>(vertices_.size()); ++vertex)
    {
        // Only Voronoi vertices are freed; ordinary points and the bounding vertices keep their
        // ids.
        if (vertices_[vertex].IsVirtual())
        {
            DeletePoint(vertex);
        }
    }
    validGeometry_ = false;
}

// Stores the circumcentre of the face left (slot 3) or right (slot 1) of quad-edge q.
void ZuDelaunaySubdivision::AddFaceVoronoiPoint(int quadEdge, int navigationCode, int slot)
{
    // edge0, edge1 and edge2 are three successive edges around the chosen face, taken with the
    // same step, so the face is handled as a triangle.
    const int edge0 = quadEdge * 4;
    const int edge1 = GetEdge(edge0, navigationCode);
    const int edge2 = GetEdge(edge1, navigationCode);
    Eigen::Vector2d origin0, destination0, origin1, destination1;
    EdgeOrigin(edge0, &origin0);
    EdgeDestination(edge0, &destination0);
    EdgeOrigin(edge1, &origin1);
    EdgeDestination(edge1, &destination1);

    // Two edges of a triangle suffice, because the intersection of their bisectors is equidistant
    // from all three corners.
    const Eigen::Vector2d centre = Circumcentre(origin0, destination0, origin1, destination1);
    // Parallel edges leave the slot at 0. CalcVoronoi may then try this face again from its other
    // edges, and WalkVoronoiCell treats a 0 end as failure.
    if (std::abs(centre.x()) >= kCircumcentreLimit || std::abs(centre.y()) >= kCircumcentreLimit)
    {
        return;
    }
    const int vertex = NewPoint(centre, true);
    // Maps the slot to the matching slot for edges of rotation 0 or 2. For slot 3, rotation 0
    // keeps 3, and rotation 2 gives 1, because the reversed edge's left face is the quad-edge's
    // right face. For slot 1 the mapping is reversed.
    const auto slotOf = [slot](int edge) { return slot == 3 ? 3 - (edge & 2) : 1 + (edge & 2); };
    // Storing the centre on all three edges means CalcVoronoi finds their slots filled and creates
    // no second vertex for the same face.
    quadEdges_[quadEdge].pt[slot] = vertex;
    quadEdges_[edge1 >> 2].pt[slotOf(edge1)] = vertex;
    quadEdges_[edge2 >> 2].pt[slotOf(edge2)] = vertex;
}

void ZuDelaunaySubdivision::CalcVoronoi()
{
    // Insert and ClearVoronoi reset validGeometry_, so repeated queries reuse the diagram until
    // the triangulation changes.
    if (validGeometry_)
    {
        return;
    }
    ClearVoronoi();
    // Starting at quad-edge 4 skips the dummy and the three bounding edges as starting points;
    // inner faces touching them are reached through their other edges.
    for (int quadEdge = 4; quadEdge < static_cast<int>(quadEdges_.size()); ++quadEdge)
    {
        if (quadEdges_[quadEdge].IsFree())
        {
            continue;
        }
        if (quadEdges_[quadEdge].pt[3] == 0)
        {
            AddFaceVoronoiPoint(quadEdge, NextAroundLeft, 3);
        }
        if (quadEdges_[quadEdge].pt[1] == 0)
        {
            AddFaceVoronoiPoint(quadEdge, NextAroundRight, 1);
        }
    }
    validGeometry_ = true;
}

void ZuDelaunaySubdivision::GetEdgeList(std::vector<Eigen::Vector4d>& edges) const
{
    edges.clear();
    for (std::size_t q = 4; q < quadEdges_.size(); ++q)
    {
        const QuadEdge& quadEdge = quadEdges_[q];
        // Starting at quad-edge 4 skips the dummy and the three bounding edges made by
        // InitDelaunay; an endpoint id of 0 or less marks an unset end.
        if (quadEdge.IsFree() || quadEdge.pt[0] <= 0 || quadEdge.pt[2] <= 0)
        {
            continue;
        }
        const Eigen::Vector2d& origin = vertices_[quadEdge.pt[0]].point;
        const Eigen::Vector2d& destination = vertices_[quadEdge.pt[2]].point;
        edges.emplace_back(origin.x(), origin.y(), destination.x(), destination.y());
    }
}

void ZuDelaunaySubdivision::GetTriangleList(std::vector<Eigen::Matrix<double, 6, 1>>& triangles) const
{
    triangles.clear();
    const int total = EdgeBound();
    std::vector<bool> marked(static_cast<std::size_t>(total), false);
    // Only even directed edges, both directions of each quad-edge, bound triangulation faces.
    // Directed edge 4 is quad-edge 1, so the bounding edges are included here.
    for (int edgeA = 4; edgeA < total; edgeA += 2)
    {
        // A free quad-edge has no face; its stale links would give garbage.
        if (marked[edgeA] || quadEdges_[edgeA >> 2].IsFree())
        {
            continue;
        }
        const int edgeB = GetEdge(edgeA, NextAroundLeft);
        const int edgeC = GetEdge(edgeB, NextAroundLeft);
        Eigen::Vector2d a, b, c;
        EdgeOrigin(edgeA, &a);
        EdgeOrigin(edgeB, &b);
        EdgeOrigin(edgeC, &c);
        // Marking all three edges of the face makes each face appear once, from whichever of its
        // edges comes first.
        marked[edgeA] = marked[edgeB] = marked[edgeC] = true;
        Eigen::Matrix<double, 6, 1> triangle;
        triangle << a.x(), a.y(), b.x(), b.y(), c.x(), c.y();
        triangles.push_back(triangle);
    }
}

void ZuDelaunaySubdivision::GetVoronoiFacetList(const std::vector<int>& vertexIds,
                                                std::vector<std::vector<Eigen::Vector2d>>& facets,
                                                std::vector<Eigen::Vector2d>& centres)
{
    CalcVoronoi();
    facets.clear();
    centres.clear();

    std::vector<int> ids = vertexIds;
    // An empty list means every vertex from id 4 on, past the dummy and the three bounding
    // vertices.
    if (ids.empty())
    {
        for (int vertex = 4; vertex < static_cast<int>(vertices_.size()); ++vertex)
        {
            ids.push_back(vertex);
        }
    }

    for (const int vertex : ids)
    {
        if (!IsValidVertex(vertex) || vertices_[vertex].IsFree() || vertices_[vertex].IsVirtual())
        {
            continue;
        }
        // Rotating firstEdge by 1 gives a dual edge whose left face is this vertex's cell, so
        // following NextAroundLeft visits each Voronoi vertex around it once.
        const int start = RotateEdge(vertices_[vertex].firstEdge, 1);
        std::vector<Eigen::Vector2d> facet;
        int edge = start;
        // EdgeBound caps the loop in case the ring never returns to start.
        for (int step = 0, bound = EdgeBound(); step < bound; ++step)
        {
            facet.push_back(vertices_[EdgeOrigin(edge)].point);
            edge = GetEdge(edge, NextAroundLeft);
            if (edge == start)
            {
                break;
            }
        }
        facets.push_back(std::move(facet));
        centres.push_back(vertices_[vertex].point);
    }
}

// Walks the Voronoi cells from the located edge towards the point; the
// vertex whose cell holds the point, or 0 when the walk does not settle.
int ZuDelaunaySubdivision::WalkVoronoiCell(const Eigen::Vector2d& point, int edge) const
{
    Eigen::Vector2d start;
    EdgeOrigin(edge, &start);
    // The ray from the located edge's origin towards the point guides the walk; rotating by 1
    // switches to a dual edge, so the walk runs along Voronoi edges.
    const Eigen::Vector2d direction = point - start;
    edge = RotateEdge(edge, 1);

    const int bound = EdgeBound();
    // Each pass either returns or crosses into a neighbouring cell, and the vertex count bounds
    // the number of passes.
    for (std::size_t pass = 0; pass < vertices_.size(); ++pass)
    {
        Eigen::Vector2d t;
        int step = 0;
        for (; step < bound; ++step)
        {
            // An unset Voronoi endpoint (id 0) ends the walk with 0.
            if (EdgeDestination(edge, &t) <= 0)
            {
                return 0;
            }
            // Advances around the cell until a Voronoi vertex lies on or left of the ray.
            if (IsRightOfDirection(t, start, direction) >= 0)
            {
                break;
            }
            edge = GetEdge(edge, NextAroundLeft);
        }
        for (step = 0; step < bound; ++step)
        {
            if (EdgeOrigin(edge, &t) <= 0)
            {
                return 0;
            }
            // Then backs up until an edge's origin lies strictly right of the ray, leaving an edge
            // whose origin is right of the ray and whose destination is not.
            if (IsRightOfDirection(t, start, direction) < 0)
            {
                break;
            }
            edge = GetEdge(edge, PreviousAroundLeft);
        }
        Eigen::Vector2d edgeDirection;
        EdgeDestination(edge, &edgeDirection);
        EdgeOrigin(edge, &t);
        edgeDirection -= t;
        // If the point is on or left of that cell edge, it lies in the current cell, whose vertex
        // is the origin of the edge rotated by 3. Otherwise the walk crosses the edge into the
        // neighbouring cell.
        if (IsRightOfDirection(point, t, edgeDirection) >= 0)
        {
            return EdgeOrigin(RotateEdge(edge, 3));
        }
        edge = SymEdge(edge);
    }
    return 0;
}

int ZuDelaunaySubdivision::FindNearest(const Eigen::Vector2d& point, Eigen::Vector2d* nearest)
{
    // CalcVoronoi adds virtual vertices and Locate moves recentEdge_, so this query is not const.
    CalcVoronoi();
    int edge = 0;
    int vertex = 0;
    const int location = Locate(point, edge, vertex);
    // A vertex hit returns that vertex directly; a failed locate returns 0 and leaves nearest
    // untouched.
    if (location != LocationInside && location != LocationOnEdge)
    {
        if (nearest && vertex > 0)
        {
            *nearest = vertices_[vertex].point;
        }
        return vertex;
    }
    // For a point inside a face or on an edge, the cell walk decides the nearest vertex, and it
    // may still return 0.
    vertex = WalkVoronoiCell(point, edge);
    if (nearest && vertex > 0)
    {
        *nearest = vertices_[vertex].point;
    }
    return vertex;
}
