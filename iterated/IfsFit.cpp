// SPDX-License-Identifier: GPL-3.0-or-later
#include "iterated/IfsFit.h"

#include <algorithm>
#include <cmath>

namespace {
struct Point {
    double x = 0;
    double y = 0;
    bool operator<(const Point& other) const { return x < other.x || (x == other.x && y < other.y); }
    bool operator==(const Point& other) const { return x == other.x && y == other.y; }
};

// A hull of more corners than this keeps the corner furthest out in each of
// as many directions: enough for a box correct to a few millionths.
constexpr size_t MostHullCorners = 720;
// Directions in which growth of the hull is watched.
constexpr int WatchedDirections = 64;
constexpr int MostRounds = 4000;
// Corners times maps over all rounds: a bound on the time a hostile entry takes.
constexpr double MostWork = 1e7;
// Beyond this the points are taken to run off.
constexpr double Unbounded = 1e15;
constexpr double FittedAlready = 1e-5;
constexpr double Pi = 3.14159265358979323846;

Point apply(const IfsMap& map, Point point)
{
    return {map.a * point.x + map.b * point.y + map.e, map.c * point.x + map.d * point.y + map.f};
}

// The point the map leaves in place, or where it takes the origin when it has none.
Point fixedPoint(const IfsMap& map)
{
    const double det = (1 - map.a) * (1 - map.d) - map.b * map.c;
    if (std::fabs(det) < 1e-12)
        return {map.e, map.f};
    return {((1 - map.d) * map.e + map.b * map.f) / det, ((1 - map.a) * map.f + map.c * map.e) / det};
}

// Whether repeating the map carries points off: an eigenvalue of its linear
// part beyond 1 in size. The hull below would miss it when the map's fixed
// point is where all growth starts.
bool grows(const IfsMap& map)
{
    const double trace = map.a + map.d;
    const double det = map.a * map.d - map.b * map.c;
    const double discriminant = trace * trace / 4 - det;
    const double largest = discriminant >= 0
                               ? std::fabs(trace / 2) + std::sqrt(discriminant)
                               : std::sqrt(std::fabs(det)); // a complex pair: |lambda|^2 = det
    return !(largest <= 1 + 1e-9);
}

double cross(Point o, Point a, Point b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Andrew's monotone chain: the corners in counter-clockwise order.
std::vector<Point> convexHull(std::vector<Point> points)
{
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 3)
        return points;
    std::vector<Point> hull(2 * points.size());
    size_t k = 0;
    for (const Point& p : points) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0)
            --k;
        hull[k++] = p;
    }
    for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    hull.resize(k - 1);
    return hull;
}

Point direction(int i, int count)
{
    const double angle = 2 * Pi * i / count;
    return {std::cos(angle), std::sin(angle)};
}

double along(Point p, Point u)
{
    return p.x * u.x + p.y * u.y;
}

// The corner furthest out in each of `count` directions, each kept once. The
// hull runs counter-clockwise, as the directions do, so one sweep finds them.
std::vector<Point> outermostCorners(const std::vector<Point>& hull, int count)
{
    const size_t n = hull.size();
    size_t best = 0;
    for (size_t i = 1; i < n; ++i)
        if (along(hull[i], {1, 0}) > along(hull[best], {1, 0}))
            best = i;
    std::vector<Point> kept;
    for (int i = 0; i < count; ++i) {
        const Point u = direction(i, count);
        for (size_t steps = 0; steps < n && along(hull[(best + 1) % n], u) > along(hull[best], u); ++steps)
            best = (best + 1) % n;
        if (kept.empty() || !(kept.back() == hull[best]))
            kept.push_back(hull[best]);
    }
    if (kept.size() > 1 && kept.front() == kept.back())
        kept.pop_back();
    return kept;
}

std::vector<double> supports(const std::vector<Point>& corners)
{
    std::vector<double> reach(WatchedDirections, -HUGE_VAL);
    for (int i = 0; i < WatchedDirections; ++i) {
        const Point u = direction(i, WatchedDirections);
        for (const Point& p : corners)
            reach[i] = std::max(reach[i], along(p, u));
    }
    return reach;
}

bool bounded(const std::vector<Point>& corners)
{
    for (const Point& p : corners)
        if (!(std::fabs(p.x) < Unbounded && std::fabs(p.y) < Unbounded))
            return false;
    return true;
}

// One round: the corners and their images under every map, hull only.
std::vector<Point> grown(const std::vector<Point>& corners, const std::vector<IfsMap>& maps)
{
    std::vector<Point> candidates = corners;
    for (const IfsMap& map : maps)
        for (const Point& p : corners)
            candidates.push_back(apply(map, p));
    std::vector<Point> hull = convexHull(std::move(candidates));
    if (hull.size() > MostHullCorners)
        hull = outermostCorners(hull, static_cast<int>(MostHullCorners));
    return hull;
}

bool stillGrowing(const std::vector<double>& before, const std::vector<double>& after)
{
    double scale = 1;
    for (double reach : after)
        scale = std::max(scale, std::fabs(reach));
    for (size_t i = 0; i < before.size(); ++i)
        if (after[i] - before[i] > 1e-12 * scale)
            return true;
    return false;
}
}

std::optional<AttractorBounds> attractorBounds(const std::vector<IfsMap>& maps)
{
    if (maps.empty() || std::any_of(maps.begin(), maps.end(), grows))
        return std::nullopt;
    std::vector<Point> corners;
    for (const IfsMap& map : maps)
        corners.push_back(fixedPoint(map));
    corners = convexHull(corners);
    std::vector<double> reach = supports(corners);
    double work = 0;
    // Growth can pause for a round while it passes through other directions.
    for (int round = 0, quiet = 0; round < MostRounds && quiet < 5 && work < MostWork; ++round) {
        corners = grown(corners, maps);
        if (!bounded(corners))
            return std::nullopt;
        const std::vector<double> next = supports(corners);
        quiet = stillGrowing(reach, next) ? 0 : quiet + 1;
        reach = next;
        work += static_cast<double>(corners.size()) * static_cast<double>(maps.size());
    }
    AttractorBounds box{corners.front().x, corners.front().y, corners.front().x, corners.front().y};
    for (const Point& p : corners) {
        box.left = std::min(box.left, p.x);
        box.right = std::max(box.right, p.x);
        box.bottom = std::min(box.bottom, p.y);
        box.top = std::max(box.top, p.y);
    }
    return box;
}

std::optional<std::vector<IfsMap>> fittedToUnitSquare(const std::vector<IfsMap>& maps)
{
    const std::optional<AttractorBounds> box = attractorBounds(maps);
    if (!box)
        return std::nullopt;
    const double size = std::max(box->right - box->left, box->top - box->bottom);
    const double centreX = (box->left + box->right) / 2;
    const double centreY = (box->bottom + box->top) / 2;
    // A single point is moved to the centre, not blown up.
    const double scale =
        size > 1e-12 * std::max({1.0, std::fabs(centreX), std::fabs(centreY)}) ? 1 / size : 1;
    const double tx = 0.5 - scale * centreX;
    const double ty = 0.5 - scale * centreY;
    if (std::fabs(scale - 1) <= FittedAlready && std::fabs(tx) <= FittedAlready &&
        std::fabs(ty) <= FittedAlready)
        return maps;
    std::vector<IfsMap> fitted = maps;
    for (IfsMap& map : fitted) {
        map.e = scale * map.e + tx - (map.a * tx + map.b * ty);
        map.f = scale * map.f + ty - (map.c * tx + map.d * ty);
    }
    return fitted;
}
