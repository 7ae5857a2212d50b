/*
 * Turns a list of points into a smooth curve that can be walked at even speed. Building drops
 * near-coincident points, makes one cubic per segment, then samples the cubics into a table of
 * cumulative lengths and a matching table of steps. A lookup turns a fraction into a distance,
 * finds the sample span holding it, converts the distance to a curve parameter and evaluates the
 * cubic there. The lookups rely on both tables having the same sample indices.
 */
#include "engine/tween/CatmullRomPath.h"

#include <algorithm>

namespace engine {

namespace {

// Squared, so the test needs no square root: points up to 1e-6 apart count as one.
constexpr float DUPLICATE_DISTANCE_SQUARED = 1e-12f;

// The Catmull-Rom segment from p1 to p2 as polynomial coefficients.
std::array<glm::vec3, 4> CatmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                                    const glm::vec3& p3) {
    // At t = 0 the cubic gives p1, at t = 1 the coefficients add up to p2. The slope at p1 is half
    // of p2 - p0, which the previous segment also has at its end, so the joints are smooth.
    return {p1, 0.5f * (p2 - p0), 0.5f * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3),
            0.5f * (3.0f * p1 - p0 - 3.0f * p2 + p3)};
}

} // namespace

void CatmullRomPath::Build(std::span<const glm::vec3> points, int resolution) {
    // At least one sample per segment, because the resolution is a divisor below.
    resolution_ = std::max(resolution, 1);
    points_.clear();
    for (const glm::vec3& p : points) {
        if (points_.empty() ||
            glm::dot(p - points_.back(), p - points_.back()) > DUPLICATE_DISTANCE_SQUARED) {
            points_.push_back(p);
        } else {
            // Keep the later of two coincident points, so the path still ends exactly on the last one.
            points_.back() = p;
        }
    }
    MakeCubics();
    lengths_.clear();
    if (points_.empty()) {
        return;
    }
    lengths_.push_back(0.0f);
    glm::vec3 previous = points_.front();
    const int segments = PointCount() - 1;
    for (int segment = 0; segment < segments; ++segment) {
        for (int sample = 1; sample <= resolution_; ++sample) {
            // Sampling starts at 1 because a segment's start is the previous segment's last
            // sample. Three segments at resolution 10 give 31 lengths.
            const glm::vec3 p =
                OnSegment(segment, static_cast<float>(sample) / static_cast<float>(resolution_));
            lengths_.push_back(lengths_.back() + glm::length(p - previous));
            previous = p;
        }
    }
    // Each sample span as a line from distance to curve parameter, so that
    // a lookup is a multiply-add.
    steps_.clear();
    for (size_t sample = 0; sample < lengths_.size(); ++sample) {
        const int index = static_cast<int>(sample);
        const float span = sample + 1 < lengths_.size() ? lengths_[sample + 1] - lengths_[sample] : 0.0f;
        // Sample 23 at resolution 10 starts at parameter 0.3 of segment 2. A zero-length span gets
        // rate 0 instead of a division by zero.
        steps_.push_back({.base = static_cast<float>(index % resolution_) / static_cast<float>(resolution_),
                          .rate = span > 0.0f ? 1.0f / (span * static_cast<float>(resolution_)) : 0.0f,
                          .segment = index / resolution_});
    }
}

void CatmullRomPath::MakeCubics() {
    cubics_.clear();
    const int last = PointCount() - 1;
    for (int segment = 0; segment < last; ++segment) {
        const glm::vec3& p1 = points_[segment];
        const glm::vec3& p2 = points_[segment + 1];
        // Past the ends the curve continues straight: mirror the neighbour.
        const glm::vec3 p0 = segment > 0 ? points_[segment - 1] : 2.0f * p1 - p2;
        // With just two points both mirrored neighbours cancel the square and cubic terms, leaving
        // a straight line.
        const glm::vec3 p3 = segment + 2 <= last ? points_[segment + 2] : 2.0f * p2 - p1;
        cubics_.push_back(CatmullRom(p0, p1, p2, p3));
    }
}

glm::vec3 CatmullRomPath::OnSegment(int segment, float t) const {
    if (cubics_.empty()) {
        return points_.empty() ? glm::vec3(0.0f) : points_.front();
    }
    const std::array<glm::vec3, 4>& c = cubics_[std::clamp(segment, 0, static_cast<int>(cubics_.size()) - 1)];
    return c[0] + t * (c[1] + t * (c[2] + t * c[3]));
}

glm::vec3 CatmullRomPath::At(float fraction) const {
    // The negated test also sends a NaN fraction to Ends, which answers with the first point.
    if (points_.empty() || PointCount() == 1 || !(fraction > 0.0f) || fraction >= 1.0f) {
        return Ends(fraction);
    }
    const float distance = fraction * Length();
    // The first length beyond the distance ends the span, so the span starts one entry earlier.
    // Where lengths repeat, this skips the zero-length spans.
    const auto next = std::upper_bound(lengths_.begin(), lengths_.end(), distance);
    return InSample(static_cast<int>(next - lengths_.begin()) - 1, distance);
}

void CatmullRomPath::Map(const glm::mat4& affine) {
    for (glm::vec3& p : points_) {
        p = glm::vec3(affine * glm::vec4(p, 1.0f));
    }
    // Only the cubics follow the moved points; lengths_ and steps_ stay in the units of the build,
    // so Length() does not change with the map's scale.
    MakeCubics();
}

glm::vec3 CatmullRomPath::At(float fraction, int& cursor) const {
    if (points_.empty() || PointCount() == 1 || !(fraction > 0.0f) || fraction >= 1.0f) {
        return Ends(fraction);
    }
    const float distance = fraction * Length();
    const int count = static_cast<int>(lengths_.size());
    // The clamp keeps a cursor left from a longer path inside this table.
    int sample = std::clamp(cursor, 0, count - 1);
    // A fraction that went back restarts the search from the first sample, so the result is still
    // right, just slower to find.
    if (lengths_[sample] > distance) {
        sample = 0;
    }
    // The fraction only grows, so the span holding it is this one or a later one.
    while (sample + 1 < count && lengths_[sample + 1] <= distance) {
        ++sample;
    }
    cursor = sample;
    return InSample(sample, distance);
}

glm::vec3 CatmullRomPath::Ends(float fraction) const {
    if (points_.empty()) {
        return glm::vec3(0.0f);
    }
    return fraction >= 1.0f && PointCount() > 1 ? points_.back() : points_.front();
}

glm::vec3 CatmullRomPath::InSample(int sample, float distance) const {
    // The last table entry has no span after it; it is reached when rounding puts the distance at
    // the full length.
    if (sample + 1 >= static_cast<int>(lengths_.size())) {
        return points_.back();
    }
    // The curve parameter inside the span by linear interpolation of the measured lengths.
    const Step& step = steps_[sample];
    // With lengths 2.0 and 2.5 around sample 23 at resolution 10, the rate is 0.2, so distance
    // 2.25 gives 0.3 + 0.25 * 0.2 = 0.35.
    return OnSegment(step.segment, step.base + (distance - lengths_[sample]) * step.rate);
}

} // namespace engine
