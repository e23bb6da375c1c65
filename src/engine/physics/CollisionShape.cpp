// Overlap, push-out and ray tests between boxes and capsules.
#include "engine/physics/CollisionShape.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Tests placed boxes and capsules against each other, against points and against rays. Capsule
// pairs come down to the distance between two segments compared with the radii. Points, capsules
// and rays are tested in the box's own frame, where it spans plus or minus its half extents, and
// normals are rotated back at the end. Overlaps hands a mixed pair to PenetrationOf, so both agree
// on what counts as touching. Rotations must be unit quaternions, because the conjugate stands in
// for the inverse.
constexpr float EPSILON = 1e-6f;

glm::vec3 ClampToBox(const glm::vec3& p, const glm::vec3& h) { return glm::clamp(p, -h, h); }

float Length2(const glm::vec3& v) { return glm::dot(v, v); }

// Closest points of segments [p1,q1] and [p2,q2]; returns the squared distance between them.
float ClosestSegmentPoints(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2, const glm::vec3& q2,
                           glm::vec3& c1, glm::vec3& c2) {
    const glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = Length2(d1), e = Length2(d2), f = glm::dot(d2, r);
    float s = 0.0f, t = 0.0f;
    // Zero-length segments are ordinary input: Contains passes a point as one, and a sphere is a
    // capsule with p0 equal to p1. They get their own branches because a or e would be a zero
    // divisor below.
    if (a <= EPSILON && e <= EPSILON) {
        // both points
    } else if (a <= EPSILON) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= EPSILON) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2), denom = a * e - b * b;
            // denom is zero for parallel segments, where s = 0 serves as a starting guess that the
            // steps below correct. Take (0,0,0)-(2,0,0) and (1,1,0)-(3,1,0): s = 0 gives t = -0.5,
            // which is clamped to 0, and s becomes 2 / 4 = 0.5, so the squared distance is 1.
            s = denom > EPSILON ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // Once t is clamped to an end, the earlier s no longer fits it, so s is solved again
            // for that end point of the second segment.
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
    return Length2(c1 - c2);
}

// Whether the segment [a,b] (box-local) passes through the box of half extents h.
bool SegmentHitsBox(const glm::vec3& a, const glm::vec3& b, const glm::vec3& h) {
    // lo and hi bound the part of the segment inside every slab handled so far. From (-2,0,0) to
    // (2,0,0) with half extents of 1, the x slab narrows it to 0.25..0.75 and the other axes leave
    // it alone.
    float lo = 0.0f, hi = 1.0f;
    const glm::vec3 d = b - a;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < EPSILON) {
            if (a[i] < -h[i] || a[i] > h[i]) return false;
            continue;
        }
        float t1 = (-h[i] - a[i]) / d[i], t2 = (h[i] - a[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        lo = std::max(lo, t1);
        hi = std::min(hi, t2);
        if (lo > hi) return false;
    }
    return true;
}

// Parameter of the point of segment [a,b] (box-local) nearest the box. The distance to a convex set
// is convex along a segment, so a golden-section search converges on the minimum.
float NearestSegmentParameter(const glm::vec3& a, const glm::vec3& b, const glm::vec3& h) {
    const glm::vec3 d = b - a;
    if (Length2(d) < EPSILON * EPSILON) return 0.0f;
    auto distance2 = [&](float t) {
        const glm::vec3 p = a + d * t;
        return Length2(p - ClampToBox(p, h));
    };
    // Each step keeps this share of the bracket and reuses one inner sample, so it costs one new
    // evaluation; 32 steps narrow the bracket to about 2e-7 of the segment.
    constexpr float INV_PHI = 0.6180339887f;
    float lo = 0.0f, hi = 1.0f;
    float x1 = hi - INV_PHI * (hi - lo), x2 = lo + INV_PHI * (hi - lo);
    float f1 = distance2(x1), f2 = distance2(x2);
    for (int i = 0; i < 32; ++i) {
        if (f1 < f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - INV_PHI * (hi - lo);
            f1 = distance2(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + INV_PHI * (hi - lo);
            f2 = distance2(x2);
        }
    }
    const float mid = 0.5f * (lo + hi);
    // The ends are candidates too: the search never evaluates them exactly.
    float best = mid, bestD = distance2(mid);
    for (float t : {0.0f, 1.0f}) {
        const float dt = distance2(t);
        if (dt < bestD) best = t, bestD = dt;
    }
    return best;
}

// First entry of the ray into a sphere; the origin is known to lie outside.
std::optional<float> RaySphere(const glm::vec3& o, const glm::vec3& d, const glm::vec3& c, float r) {
    const glm::vec3 oc = o - c;
    const float b = glm::dot(oc, d), cc = Length2(oc) - r * r;
    const float disc = b * b - cc;
    if (disc < 0.0f) return std::nullopt;
    const float t = -b - std::sqrt(disc);
    if (t < 0.0f) return std::nullopt;
    return t;
}

} // namespace

CollisionShape CollisionShape::Box(const glm::vec3& center, const glm::quat& rotation, const glm::vec3& halfExtents) {
    CollisionShape s;
    s.type = Type::Box;
    s.center = center;
    s.rotation = rotation;
    // ClampToBox and the slab tests need -h <= h on each axis, so negative extents are made
    // positive here.
    s.halfExtents = glm::abs(halfExtents);
    return s;
}

CollisionShape CollisionShape::Capsule(const glm::vec3& p0, const glm::vec3& p1, float radius) {
    CollisionShape s;
    s.type = Type::Capsule;
    s.p0 = p0;
    s.p1 = p1;
    s.center = (p0 + p1) * 0.5f;
    s.radius = std::abs(radius);
    return s;
}

Bounds CollisionShape::Aabb() const {
    Bounds b;
    if (type == Type::Box) {
        const glm::mat3 m = glm::mat3_cast(rotation);
        glm::vec3 e(0.0f);
        // Each column of m is a box axis in world space, and the absolute parts add up to the
        // reach along each world axis. Half extents (2,1,1) turned 90 degrees about y reach
        // (1,1,2), giving a size of (2,2,4).
        for (int axis = 0; axis < 3; ++axis) e += glm::abs(m[axis]) * halfExtents[axis];
        b.center = center;
        b.size = e * 2.0f;
    } else {
        const glm::vec3 lo = glm::min(p0, p1) - radius, hi = glm::max(p0, p1) + radius;
        b.center = (lo + hi) * 0.5f;
        b.size = hi - lo;
    }
    return b;
}

bool CollisionShape::Contains(const glm::vec3& point) const {
    if (type == Type::Box) {
        const glm::vec3 local = glm::conjugate(rotation) * (point - center);
        return glm::all(glm::lessThanEqual(glm::abs(local), halfExtents));
    }
    glm::vec3 c1, c2;
    return ClosestSegmentPoints(point, point, p0, p1, c1, c2) <= radius * radius;
}

bool CollisionShape::Overlaps(const CollisionShape& other) const {
    if (type == Type::Capsule && other.type == Type::Capsule) {
        glm::vec3 c1, c2;
        const float reach = radius + other.radius;
        return ClosestSegmentPoints(p0, p1, other.p0, other.p1, c1, c2) < reach * reach;
    }
    if (type == Type::Box && other.type == Type::Box) {
        // Separating axis test over both boxes' face normals and their pairwise cross products.
        const glm::mat3 a = glm::mat3_cast(rotation), b = glm::mat3_cast(other.rotation);
        const glm::vec3 t = other.center - center;
        auto separated = [&](const glm::vec3& axis) {
            const float len2 = Length2(axis);
            if (len2 < EPSILON) return false; // parallel edges: covered by the face axes
            float ra = 0.0f, rb = 0.0f;
            for (int i = 0; i < 3; ++i) {
                ra += halfExtents[i] * std::abs(glm::dot(a[i], axis));
                rb += other.halfExtents[i] * std::abs(glm::dot(b[i], axis));
            }
            // The axis need not be unit length, since both sides scale with it. With >=, two unit
            // cubes whose centres are 1 apart along x are separated: 1 >= 0.5 + 0.5.
            return std::abs(glm::dot(t, axis)) >= ra + rb;
        };
        for (int i = 0; i < 3; ++i) {
            if (separated(a[i]) || separated(b[i])) return false;
        }
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                if (separated(glm::cross(a[i], b[j]))) return false;
            }
        }
        return true;
    }
    const CollisionShape& box = type == Type::Box ? *this : other;
    const CollisionShape& capsule = type == Type::Box ? other : *this;
    return box.PenetrationOf(capsule).has_value();
}

std::optional<ShapePenetration> CollisionShape::PenetrationOf(const CollisionShape& capsule) const {
    if (type == Type::Capsule) {
        glm::vec3 mine, theirs;
        const float reach = radius + capsule.radius;
        const float d2 = ClosestSegmentPoints(p0, p1, capsule.p0, capsule.p1, mine, theirs);
        if (d2 >= reach * reach) return std::nullopt;
        const float d = std::sqrt(d2);
        ShapePenetration out;
        // The normal points from this shape to the capsule. When the segments cross there is no
        // direction to take, so up is used.
        out.normal = d > EPSILON ? (theirs - mine) / d : glm::vec3(0.0f, 1.0f, 0.0f);
        out.depth = reach - d;
        return out;
    }
    const glm::quat inverse = glm::conjugate(rotation);
    const glm::vec3 a = inverse * (capsule.p0 - center), b = inverse * (capsule.p1 - center);
    const glm::vec3& h = halfExtents;
    const float r = capsule.radius;
    if (!SegmentHitsBox(a, b, h)) {
        const float t = NearestSegmentParameter(a, b, h);
        const glm::vec3 q = a + (b - a) * t;
        const glm::vec3 offset = q - ClampToBox(q, h);
        const float d2 = Length2(offset);
        if (d2 >= r * r) return std::nullopt;
        const float d = std::sqrt(d2);
        // If the offset is too short to normalise, control falls through to the face push below,
        // which needs no direction from it.
        if (d > EPSILON) return ShapePenetration{rotation * (offset / d), r - d};
    }
    // The segment runs through the box: push out through the face that needs the shortest move.
    ShapePenetration best;
    best.depth = INFINITY;
    for (int i = 0; i < 3; ++i) {
        // up and down are the moves along +axis and -axis that bring the whole capsule past the
        // face. With h = 1, r = 0.5 and both ends at 0.8, up is 0.7 and down is 2.3, so +axis is
        // the shorter way out.
        const float up = h[i] + r - std::min(a[i], b[i]);
        const float down = std::max(a[i], b[i]) + h[i] + r;
        glm::vec3 axis(0.0f);
        axis[i] = 1.0f;
        if (up < best.depth) best = {rotation * axis, up};
        if (down < best.depth) best = {rotation * -axis, down};
    }
    return best;
}

std::optional<float> CollisionShape::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                             glm::vec3& normal) const {
    if (Contains(origin)) return std::nullopt;
    std::optional<float> hit;
    if (type == Type::Box) {
        const glm::quat inverse = glm::conjugate(rotation);
        const glm::vec3 o = inverse * (origin - center), d = inverse * direction;
        float tEnter = -INFINITY, tExit = INFINITY;
        glm::vec3 enterNormal(0.0f);
        for (int i = 0; i < 3; ++i) {
            if (std::abs(d[i]) < EPSILON) {
                if (o[i] < -halfExtents[i] || o[i] > halfExtents[i]) return std::nullopt;
                continue;
            }
            float t1 = (-halfExtents[i] - o[i]) / d[i], t2 = (halfExtents[i] - o[i]) / d[i];
            if (t1 > t2) std::swap(t1, t2);
            // The ray is inside the box only after entering all the slabs, so the slab entered
            // last names the face that was hit.
            if (t1 > tEnter) {
                tEnter = t1;
                enterNormal = glm::vec3(0.0f);
                enterNormal[i] = d[i] > 0.0f ? -1.0f : 1.0f;
            }
            tExit = std::min(tExit, t2);
            if (tEnter > tExit) return std::nullopt;
        }
        if (tEnter < 0.0f) return std::nullopt;
        hit = tEnter;
        normal = rotation * enterNormal;
    } else {
        // A capsule is the union of two spheres and a cylinder; the ray enters it where it first
        // enters any of the three.
        auto consider = [&](std::optional<float> t, const glm::vec3& n) {
            if (t && (!hit || *t < *hit)) {
                hit = t;
                normal = n;
            }
        };
        for (const glm::vec3& c : {p0, p1}) {
            const auto t = RaySphere(origin, direction, c, radius);
            if (t) consider(t, glm::normalize(origin + direction * *t - c));
        }
        const glm::vec3 axis = p1 - p0;
        const float axis2 = Length2(axis);
        if (axis2 > EPSILON) {
            const glm::vec3 oa = origin - p0;
            const float bard = glm::dot(axis, direction), baoa = glm::dot(axis, oa);
            // These are the quadratic's terms for an endless cylinder, multiplied by axis2 so the
            // axis needs no normalising. With p0 = (0,0,0), p1 = (0,2,0), radius 0.5 and a ray
            // from (3,1,0) along -x, qa = 4, qb = -12, qc = 35 and t = (12 - 2) / 4 = 2.5.
            const float qa = axis2 - bard * bard;
            const float qb = axis2 * glm::dot(direction, oa) - baoa * bard;
            const float qc = axis2 * Length2(oa) - baoa * baoa - radius * radius * axis2;
            const float disc = qb * qb - qa * qc;
            if (qa > EPSILON && disc >= 0.0f) {
                const float t = (-qb - std::sqrt(disc)) / qa;
                const float y = baoa + t * bard;
                // y runs from 0 at p0 to axis2 at p1. Hits past either end lie on the endless
                // cylinder but not on the capsule's side, and the cap spheres cover that part.
                if (t >= 0.0f && y > 0.0f && y < axis2) {
                    const glm::vec3 p = origin + direction * t;
                    consider(t, glm::normalize(p - (p0 + axis * (y / axis2))));
                }
            }
        }
    }
    // normal may already be written when the hit is too far, so it means something only together
    // with a returned distance.
    if (!hit || *hit > maxDistance) return std::nullopt;
    return hit;
}

} // namespace engine
