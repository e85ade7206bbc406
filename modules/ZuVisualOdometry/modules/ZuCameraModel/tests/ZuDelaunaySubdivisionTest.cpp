/*
 * Tests ZuDelaunaySubdivision, a quad-edge Delaunay triangulation built inside a bounding
 * triangle, by inserting point sets and then checking the whole structure. Helpers walk every face
 * through NextAroundLeft to confirm it is a triangle, that there is one clockwise outer face and
 * that Euler's formula holds. They also test every inner face's circumcircle against all points
 * and locate each inserted point again. The tests rely on the indexing the structure exposes:
 * vertex and quad-edge slot 0 are unused, vertices 1 to 3 are the bounding corners, inserted
 * points get ids from 4 on, and 0 marks failure. Point sets span scales from 1e-9 to 1e15 and
 * include collinear, cocircular and duplicate points.
 */
#include "ZuDelaunaySubdivision.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <vector>

namespace
{

using Point = Eigen::Vector2d;
using Subdivision = ZuDelaunaySubdivision;

// In extended precision, so that the check sees thin faces the code built
// from points closer than double spacing allows to subtract exactly.
double Orientation(const Point& a, const Point& b, const Point& c)
{
    using Wide = long double;
    const Wide value =
        (Wide(b.x()) - a.x()) * (Wide(c.y()) - a.y()) - (Wide(b.y()) - a.y()) * (Wide(c.x()) - a.x());
    return static_cast<double>(value);
}

// In-circle determinant with coordinates taken relative to d and scaled, so
// that the tolerance means the same at every scale.
double InCircleRelative(const Point& a, const Point& b, const Point& c, const Point& d, double scale)
{
    // Taking a, b and c relative to d reduces the 4-by-4 in-circle determinant to this 3-by-3 one;
    // it is positive when d lies strictly inside the circle through a counter-clockwise a, b, c.
    const Point pa = (a - d) / scale;
    const Point pb = (b - d) / scale;
    const Point pc = (c - d) / scale;
    const double la = pa.squaredNorm();
    const double lb = pb.squaredNorm();
    const double lc = pc.squaredNorm();
    return pa.x() * (pb.y() * lc - lb * pc.y()) - pa.y() * (pb.x() * lc - lb * pc.x()) +
           la * (pb.x() * pc.y() - pb.y() * pc.x());
}

struct Face
{
    int vertices[3];
};

// Walks every face of the structure and checks it is a sound triangulation:
// every face a triangle, one clockwise outer face (the bounding triangle's),
// all others counter-clockwise, and Euler's formula.
std::vector<Face> CheckedInnerFaces(const Subdivision& s)
{
    const auto& quadEdges = s.QuadEdges();
    std::set<int> visited;
    std::vector<Face> inner;
    int outerFaces = 0;
    int edgeCount = 0;
    // Slot 0 holds no edge, so the walk starts at 1; free slots are skipped, and each remaining
    // slot counts once as an undirected edge.
    for (int q = 1; q < static_cast<int>(quadEdges.size()); ++q)
    {
        if (quadEdges[q].IsFree())
        {
            continue;
        }
        ++edgeCount;
        // Quad-edge q owns edge ids 4q to 4q+3; 4q and 4q+2 are its two directed halves, so the
        // faces on both sides of the edge are reached.
        for (int e : {4 * q, 4 * q + 2})
        {
            // A face is met once from each of its three edges; the visited set keeps it from being
            // counted three times.
            if (visited.count(e))
            {
                continue;
            }
            const int e1 = s.GetEdge(e, Subdivision::NextAroundLeft);
            const int e2 = s.GetEdge(e1, Subdivision::NextAroundLeft);
            EXPECT_EQ(s.GetEdge(e2, Subdivision::NextAroundLeft), e)
                << "face of edge " << e << " is no triangle";
            visited.insert({e, e1, e2});
            Point a, b, c;
            Face face{{s.EdgeOrigin(e, &a), s.EdgeOrigin(e1, &b), s.EdgeOrigin(e2, &c)}};
            // The destination of e must equal the origin of the next edge round the face, so the
            // links and the stored ends agree.
            EXPECT_EQ(s.EdgeDestination(e), face.vertices[1]);
            // A clockwise face can only be the outside of the bounding triangle, so its corners
            // must be vertices 1, 2 and 3.
            if (Orientation(a, b, c) < 0)
            {
                ++outerFaces;
                EXPECT_EQ(std::set<int>(face.vertices, face.vertices + 3), (std::set<int>{1, 2, 3}));
            }
            else
            {
                EXPECT_GT(Orientation(a, b, c), 0)
                    << "flat face " << face.vertices[0] << " " << face.vertices[1] << " " << face.vertices[2];
                inner.push_back(face);
            }
        }
    }
    int vertexCount = 0;
    for (const auto& v : s.Vertices())
    {
        // Entries of any type other than 0 are not counted as vertices in Euler's formula.
        vertexCount += v.type == 0 ? 1 : 0;
    }
    EXPECT_EQ(outerFaces, 1);
    // V - E + F = 2, with F including the outer face: for the bare bounding triangle, 3 - 3 + 1 +
    // 1 = 2.
    EXPECT_EQ(vertexCount - edgeCount + static_cast<int>(inner.size()) + outerFaces, 2);
    return inner;
}

// No vertex lies strictly inside the circumcircle of an inner face.
void ExpectEmptyCircumcircles(const Subdivision& s, const std::vector<Face>& faces, double scale)
{
    const auto& vertices = s.Vertices();
    int violations = 0;
    for (const Face& face : faces)
    {
        const Point& a = vertices[face.vertices[0]].point;
        const Point& b = vertices[face.vertices[1]].point;
        const Point& c = vertices[face.vertices[2]].point;
        // Slot 0 is skipped; the bounding corners 1 to 3 are tested like any other point.
        for (int v = 1; v < static_cast<int>(vertices.size()); ++v)
        {
            if (vertices[v].type != 0 || v == face.vertices[0] || v == face.vertices[1] ||
                v == face.vertices[2])
            {
                continue;
            }
            // Coordinates are divided by the box size, so 1e-9 is a relative slack that lets
            // cocircular grid and circle points pass at every scale.
            if (InCircleRelative(a, b, c, vertices[v].point, scale) > 1e-9)
            {
                ++violations;
            }
        }
    }
    EXPECT_EQ(violations, 0);
}

// Each inserted point is found as its own vertex.
void ExpectEveryPointLocatedAsVertex(Subdivision& s, const std::vector<Point>& points,
                                     const std::vector<int>& ids)
{
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        int edge = -1;
        int vertex = -1;
        // Locating an existing point must give back its own id, with the edge output reset to 0.
        ASSERT_EQ(s.Locate(points[i], edge, vertex), Subdivision::LocationVertex) << i;
        EXPECT_EQ(vertex, ids[i]);
        EXPECT_EQ(edge, 0);
    }
}

std::vector<int> InsertAllReturningIds(Subdivision& s, const std::vector<Point>& points)
{
    std::vector<int> ids;
    for (const Point& p : points)
    {
        ids.push_back(s.Insert(p));
        // 0 means the point was refused; every test point lies in the box, so none may be refused.
        EXPECT_GT(ids.back(), 0);
    }
    return ids;
}

std::vector<Point> RandomPoints(unsigned seed, int count, double lower, double upper)
{
    // Fixed seeds keep each point set the same from run to run.
    std::mt19937_64 engine(seed);
    std::uniform_real_distribution<double> coordinate(lower, upper);
    std::vector<Point> points;
    for (int i = 0; i < count; ++i)
    {
        // x is drawn in its own statement because the order in which two calls in one argument
        // list are evaluated is unspecified.
        const double x = coordinate(engine);
        points.emplace_back(x, coordinate(engine));
    }
    return points;
}

int NeighbourCount(const Subdivision& s, int vertex)
{
    // Walks the ring of edges round the vertex; the cap of 1000 stops a broken ring from looping
    // for ever.
    int first = 0;
    s.GetVertex(vertex, &first);
    int count = 0;
    int edge = first;
    do
    {
        ++count;
        edge = s.GetEdge(edge, Subdivision::NextAroundOrigin);
    } while (edge != first && count < 1000);
    return count;
}

TEST(ZuDelaunaySubdivision, InitBuildsTheBoundingTriangle)
{
    // The box corners are given high corner first here; for a 0-to-100 box the bounding corners
    // come out as (300, 0), (0, 300) and (-300, -300).
    Subdivision s({100, 100}, {0, 0});
    ASSERT_EQ(s.Vertices().size(), 4u);
    EXPECT_EQ(s.GetVertex(1), Point(300, 0));
    EXPECT_EQ(s.GetVertex(2), Point(0, 300));
    EXPECT_EQ(s.GetVertex(3), Point(-300, -300));
    // Slot 0 plus the three bounding edges, running 1 to 2, 2 to 3 and 3 to 1.
    ASSERT_EQ(s.QuadEdges().size(), 4u);
    const int ends[3][2] = {{1, 2}, {2, 3}, {3, 1}};
    for (int q = 1; q <= 3; ++q)
    {
        EXPECT_EQ(s.EdgeOrigin(4 * q), ends[q - 1][0]);
        EXPECT_EQ(s.EdgeDestination(4 * q), ends[q - 1][1]);
    }

    std::vector<Eigen::Matrix<double, 6, 1>> triangles;
    s.GetTriangleList(triangles);
    // The triangle list includes the clockwise outer face, so the bare bounding triangle gives two
    // entries with the same corners in opposite order.
    ASSERT_EQ(triangles.size(), 2u);
    Eigen::Matrix<double, 6, 1> inner, outer;
    inner << 300, 0, 0, 300, -300, -300;
    outer << 0, 300, 300, 0, -300, -300;
    EXPECT_EQ(triangles[0], inner);
    EXPECT_EQ(triangles[1], outer);
    CheckedInnerFaces(s);
}

TEST(ZuDelaunaySubdivision, UninitialisedSubdivisionLocatesNothingAndInsertsNothing)
{
    Subdivision s;
    int edge = -1;
    int vertex = -1;
    // Without a bounding triangle, Locate fails and zeroes both outputs, and Insert and
    // FindNearest return 0 for no vertex.
    EXPECT_EQ(s.Locate({1, 1}, edge, vertex), Subdivision::LocationError);
    EXPECT_EQ(edge, 0);
    EXPECT_EQ(vertex, 0);
    EXPECT_EQ(s.Insert({1, 1}), 0);
    EXPECT_TRUE(s.Vertices().empty());
    EXPECT_EQ(s.FindNearest({1, 1}), 0);
}

TEST(ZuDelaunaySubdivision, DuplicateAndNearDuplicatePointsReturnTheExistingVertex)
{
    Subdivision s({0, 0}, {100, 100});
    const int first = s.Insert({0.001, 0.002});
    const int other = s.Insert({40, 60});
    const std::size_t vertexCount = s.Vertices().size();
    const std::size_t edgeCount = s.QuadEdges().size();

    // Re-inserting an exact or near copy returns the old id and adds no vertex or quad-edge; an
    // offset of 1e-17 per coordinate still counts as the same point.
    EXPECT_EQ(s.Insert({0.001, 0.002}), first);
    EXPECT_EQ(s.Insert({0.001 + 1e-17, 0.002 - 1e-17}), first);
    EXPECT_EQ(s.Insert({40, 60}), other);
    EXPECT_EQ(s.Vertices().size(), vertexCount);
    EXPECT_EQ(s.QuadEdges().size(), edgeCount);
    // Just beyond the tolerance it is a point of its own.
    EXPECT_NE(s.Insert({0.001 + 1e-15, 0.002}), first);
    CheckedInnerFaces(s);
}

TEST(ZuDelaunaySubdivision, PointOnAnEdgeSplitsItAndJoinsFourNeighbours)
{
    Subdivision s({0, 0}, {100, 100});
    const int left = s.Insert({20, 20});
    const int right = s.Insert({80, 20});
    s.Insert({50, 70});

    int edge = 0;
    int vertex = 0;
    // (50, 20) is the midpoint of the segment joining the first two inserted points.
    ASSERT_EQ(s.Locate({50, 20}, edge, vertex), Subdivision::LocationOnEdge);
    EXPECT_EQ(std::set<int>({s.EdgeOrigin(edge), s.EdgeDestination(edge)}), std::set<int>({left, right}));
    EXPECT_EQ(vertex, 0);

    const int middle = s.Insert({50, 20});
    // After the split, the new vertex links to both halves of the old edge and to the far corner
    // of each of the two faces that shared it.
    EXPECT_EQ(NeighbourCount(s, middle), 4);
    const auto faces = CheckedInnerFaces(s);
    ExpectEmptyCircumcircles(s, faces, 100);
}

TEST(ZuDelaunaySubdivision, InsideAPointLocatesInItsTriangle)
{
    Subdivision s({0, 0}, {100, 100});
    s.Insert({20, 20});
    s.Insert({80, 20});
    s.Insert({50, 70});
    int edge = 0;
    int vertex = 0;
    ASSERT_EQ(s.Locate({50, 40}, edge, vertex), Subdivision::LocationInside);
    std::set<int> corners;
    for (int i = 0, e = edge; i < 3; ++i, e = s.GetEdge(e, Subdivision::NextAroundLeft))
    {
        corners.insert(s.EdgeOrigin(e));
    }
    // Inserted ids start at 4, after the bounding corners, so the triangle holding (50, 40) is
    // made of the three inserted points.
    EXPECT_EQ(corners, (std::set<int>{4, 5, 6}));
}

struct PointSetCase
{
    const char* name;
    double scale;
    std::vector<Point> points;
};

std::vector<Point> Scaled(std::vector<Point> points, double scale)
{
    for (Point& p : points)
    {
        p *= scale;
    }
    return points;
}

std::vector<Point> CollinearPoints()
{
    // Three lines of 19 points each cross at (30, 30), (50, 50) and (30, 50), so each of those
    // points appears twice and is inserted once as a duplicate.
    std::vector<Point> points;
    for (int i = 1; i < 20; ++i)
    {
        points.emplace_back(5.0 * i, 5.0 * i); // diagonal
        points.emplace_back(5.0 * i, 50.0);    // horizontal, crossing the diagonal
        points.emplace_back(30.0, 5.0 * i);    // vertical
    }
    return points;
}

std::vector<Point> GridPoints(int count)
{
    // Every grid square is cocircular.
    std::vector<Point> points;
    for (int i = 0; i < count; ++i)
    {
        for (int j = 0; j < count; ++j)
        {
            // count must be at least 2 because the spacing is 80 / (count - 1); count 12 places
            // points 80/11 apart from 10 to 90.
            points.emplace_back(10.0 + 80.0 * i / (count - 1), 10.0 + 80.0 * j / (count - 1));
        }
    }
    return points;
}

std::vector<Point> CirclePoints(int count)
{
    // The centre plus count points on a radius-30 circle around it, so all ring points are
    // cocircular.
    std::vector<Point> points{{50, 50}};
    for (int i = 0; i < count; ++i)
    {
        const double angle = 2 * M_PI * i / count;
        points.emplace_back(50 + 30 * std::cos(angle), 50 + 30 * std::sin(angle));
    }
    return points;
}

std::vector<Point> WithDuplicates(std::vector<Point> points)
{
    // n is fixed before the loop so that appended copies are not copied again; 100 points gain
    // copies of indices 0, 3, ..., 99, which is 34 copies.
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; i += 3)
    {
        points.push_back(points[i]);
    }
    return points;
}

class PointSet : public testing::TestWithParam<PointSetCase>
{
};

TEST_P(PointSet, GivesASoundDelaunayTriangulation)
{
    const PointSetCase& c = GetParam();
    // The box scales with the points, and the circumcircle and orientation checks divide by the
    // same scale.
    Subdivision s({0, 0}, {100 * c.scale, 100 * c.scale});
    const std::vector<int> ids = InsertAllReturningIds(s, c.points);
    const auto faces = CheckedInnerFaces(s);
    ExpectEmptyCircumcircles(s, faces, c.scale * 100);
    ExpectEveryPointLocatedAsVertex(s, c.points, ids);

    // Every query point lies in (or on) the face left of the located edge.
    for (const Point& query : Scaled(RandomPoints(7, 200, 0, 100), c.scale))
    {
        int edge = 0;
        int vertex = 0;
        // Queries are drawn in the same box and scaled like the points, so none may fall outside.
        const int code = s.Locate(query, edge, vertex);
        ASSERT_TRUE(code == Subdivision::LocationInside || code == Subdivision::LocationOnEdge) << code;
        for (int i = 0, e = edge; i < 3; ++i, e = s.GetEdge(e, Subdivision::NextAroundLeft))
        {
            Point origin, destination;
            s.EdgeOrigin(e, &origin);
            s.EdgeDestination(e, &destination);
            // Orientation is quadratic in the coordinates, so dividing by the scale squared gives
            // the same relative slack at every scale; a value not below -1e-9 means the query is
            // left of, or on, each edge of the face.
            EXPECT_GE(Orientation(origin, destination, query) / (c.scale * c.scale), -1e-9);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    ZuDelaunaySubdivision, PointSet,
    testing::Values(PointSetCase{"Random", 1, RandomPoints(1, 400, 0, 100)},
                    PointSetCase{"RandomClustered", 1, RandomPoints(2, 300, 49.9, 50.1)},
                    PointSetCase{"Collinear", 1, CollinearPoints()}, PointSetCase{"Grid", 1, GridPoints(12)},
                    PointSetCase{"Circle", 1, CirclePoints(24)},
                    PointSetCase{"Duplicates", 1, WithDuplicates(RandomPoints(3, 100, 0, 100))},
                    PointSetCase{"LargeRandom", 1e9, Scaled(RandomPoints(4, 300, 0, 100), 1e9)},
                    PointSetCase{"LargeGrid", 1e9, Scaled(GridPoints(10), 1e9)},
                    PointSetCase{"SmallRandom", 1e-3, Scaled(RandomPoints(5, 300, 0, 100), 1e-3)},
                    PointSetCase{"SmallGrid", 1e-3, Scaled(GridPoints(10), 1e-3)},
                    PointSetCase{"TinyRandom", 1e-6, Scaled(RandomPoints(5, 300, 0, 100), 1e-6)},
                    PointSetCase{"TinyGrid", 1e-6, Scaled(GridPoints(10), 1e-6)},
                    PointSetCase{"NanoRandom", 1e-9, Scaled(RandomPoints(5, 300, 0, 100), 1e-9)},
                    PointSetCase{"HugeRandom", 1e15, Scaled(RandomPoints(4, 300, 0, 100), 1e15)}),
    [](const testing::TestParamInfo<PointSetCase>& info) { return info.param.name; });

TEST(ZuDelaunaySubdivision, RandomSetsOfManySeedsStayDelaunay)
{
    // Twenty seeds of 60 points each extend the random coverage beyond the single sets above.
    for (unsigned seed = 10; seed < 30; ++seed)
    {
        SCOPED_TRACE(seed);
        Subdivision s({0, 0}, {100, 100});
        const auto points = RandomPoints(seed, 60, 0, 100);
        const auto ids = InsertAllReturningIds(s, points);
        ExpectEmptyCircumcircles(s, CheckedInnerFaces(s), 100);
        ExpectEveryPointLocatedAsVertex(s, points, ids);
    }
}

TEST(ZuDelaunaySubdivision, EdgeListHoldsEveryEdgeButTheBoundingOnes)
{
    Subdivision s({0, 0}, {100, 100});
    const int n = 50;
    InsertAllReturningIds(s, RandomPoints(11, n, 0, 100));
    std::vector<Eigen::Vector4d> edges;
    s.GetEdgeList(edges);
    // A triangulation of n + 3 points with a triangular hull has 3(n + 3) - 3 edges; less the
    // three bounding edges that is 3n, which is 150 here.
    EXPECT_EQ(static_cast<int>(edges.size()), 3 * n);

    std::vector<Eigen::Matrix<double, 6, 1>> triangles;
    s.GetTriangleList(triangles);
    // 2(n + 3) - 5 inner triangles plus the outer face gives 2(n + 3) - 4, which is 102 for n =
    // 50.
    EXPECT_EQ(static_cast<int>(triangles.size()), 2 * (n + 3) - 4);
}

TEST(ZuDelaunaySubdivision, FindNearestMatchesBruteForce)
{
    Subdivision s({0, 0}, {100, 100});
    const auto points = RandomPoints(21, 80, 0, 100);
    InsertAllReturningIds(s, points);
    for (const Point& query : RandomPoints(22, 300, 5, 95))
    {
        Point nearest(-1, -1);
        const int vertex = s.FindNearest(query, &nearest);
        ASSERT_GT(vertex, 0);
        // The returned point must be the stored vertex, and its distance must match the
        // brute-force closest input point.
        EXPECT_EQ(nearest, s.GetVertex(vertex));
        double best = 1e300;
        for (const Point& p : points)
        {
            best = std::min(best, (p - query).norm());
        }
        EXPECT_NEAR((nearest - query).norm(), best, 1e-9);
    }
    Point nearest;
    // points[3] was inserted fourth, so its id is 3 + 4 = 7.
    EXPECT_EQ(s.FindNearest(points[3], &nearest), 7);
    EXPECT_EQ(nearest, points[3]);
}

TEST(ZuDelaunaySubdivision, VoronoiFacetCornersAreNoCloserToAnyOtherPoint)
{
    Subdivision s({0, 0}, {100, 100});
    const auto points = RandomPoints(31, 40, 20, 80);
    const auto ids = InsertAllReturningIds(s, points);
    std::vector<std::vector<Point>> facets;
    std::vector<Point> centres;
    // An empty id list asks for every point's facet; facets come back in insertion order, each
    // with its point as the centre.
    s.GetVoronoiFacetList({}, facets, centres);
    ASSERT_EQ(facets.size(), points.size());
    for (std::size_t i = 0; i < facets.size(); ++i)
    {
        EXPECT_EQ(centres[i], points[i]);
        ASSERT_GE(facets[i].size(), 3u);
        for (const Point& corner : facets[i])
        {
            const double own = (corner - centres[i]).norm();
            for (const Point& p : points)
            {
                // Each facet corner is a Voronoi vertex, at least as near its own centre as any
                // other input point, within a slack of 1e-7.
                EXPECT_LE(own, (corner - p).norm() + 1e-7);
            }
        }
    }

    // A later insert invalidates the Voronoi points; they are rebuilt.
    s.Insert({50.5, 50.5});
    // This time only the facet of ids[0] is asked for.
    s.GetVoronoiFacetList({ids[0]}, facets, centres);
    ASSERT_EQ(facets.size(), 1u);
    s.ClearVoronoi();
    // After ClearVoronoi, no virtual vertex may remain in the list.
    for (const auto& v : s.Vertices())
    {
        EXPECT_FALSE(v.IsVirtual());
    }
}

// The walk cannot end outside the bounding triangle: the point is refused
// and the structure left as it was.
TEST(ZuDelaunaySubdivision, PointsOutsideTheBoundingTriangleAreRefused)
{
    Subdivision s({0, 0}, {100, 100});
    InsertAllReturningIds(s, RandomPoints(51, 30, 0, 100));
    const std::size_t vertexCount = s.Vertices().size();
    // Far points on every side, up to 1e12 away, must fail to locate and be refused with 0.
    for (const Point& far : {Point(1000, 1000), Point(-1e6, 3), Point(400, -400), Point(1e12, -1e12)})
    {
        int edge = -1;
        int vertex = -1;
        EXPECT_EQ(s.Locate(far, edge, vertex), Subdivision::LocationError);
        EXPECT_EQ(edge, 0);
        EXPECT_EQ(vertex, 0);
        EXPECT_EQ(s.Insert(far), 0);
    }
    EXPECT_EQ(s.Vertices().size(), vertexCount);
    CheckedInnerFaces(s);
    // The structure must still accept a point inside the box after the refusals.
    EXPECT_GT(s.Insert({50, 50}), 0);
}

TEST(ZuDelaunaySubdivision, CopiesAreIndependent)
{
    Subdivision s({0, 0}, {100, 100});
    InsertAllReturningIds(s, RandomPoints(41, 20, 0, 100));
    // Inserting into the copy must leave the original's vertex list and faces unchanged.
    Subdivision copy = s;
    copy.Insert({33, 44});
    EXPECT_EQ(copy.Vertices().size(), s.Vertices().size() + 1);
    CheckedInnerFaces(s);
    CheckedInnerFaces(copy);
}

} // namespace
