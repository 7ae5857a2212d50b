#pragma once

#include <glm/glm.hpp>

#include <array>
#include <span>
#include <vector>

namespace engine {

// A Catmull-Rom curve through a list of points, walked by distance along it so
// that a linear progress moves at constant speed. The arc length is measured
// on `resolution` samples per segment; more samples, more even speed.
class CatmullRomPath {
public:
    static constexpr int DEFAULT_RESOLUTION = 10;

    // Rebuilds the curve in place (reuses its storage). Consecutive duplicate
    // points are dropped; one point makes a path that stays there.
    void Build(std::span<const glm::vec3> points, int resolution = DEFAULT_RESOLUTION);

    // The point at `fraction` (clamped to [0, 1]) of the length; 0 and 1 give
    // the first and last point exactly, and each inner point is passed exactly.
    glm::vec3 At(float fraction) const;
    // At for a caller whose fraction only grows: `cursor` (0 at first) keeps
    // the sample the last lookup found, so the search starts there.
    glm::vec3 At(float fraction, int& cursor) const;
    // Moves the points by the affine map `affine` and keeps the measured
    // lengths, so that the curve is walked at the speed it had where it was
    // built (an affine map keeps a Catmull-Rom curve one).
    void Map(const glm::mat4& affine);
    // The point at parameter t in [0, 1] of one segment (from point `segment` to the next).
    glm::vec3 OnSegment(int segment, float t) const;
    float Length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }
    int PointCount() const { return static_cast<int>(points_.size()); }
    const std::vector<glm::vec3>& Points() const { return points_; }
    // The arc-length table At walks: the length up to each sample, 0 first,
    // then Build's `resolution` samples per segment (PointCount() - 1 segments).
    const std::vector<float>& SampleLengths() const { return lengths_; }

private:
    // A sample span: the curve parameter at its start, the parameter per
    // unit of length along it, and its segment.
    struct Step {
        float base = 0.0f;
        float rate = 0.0f;
        int segment = 0;
    };

    // Rebuilds cubics_ from points_.
    void MakeCubics();
    // At for a fraction outside (0, 1), or a path of less than two points.
    glm::vec3 Ends(float fraction) const;
    // The point `distance` along the path, inside span `sample`.
    glm::vec3 InSample(int sample, float distance) const;

    std::vector<glm::vec3> points_;
    // Each segment as c0 + c1 t + c2 t^2 + c3 t^3, so a lookup is one Horner step.
    std::vector<std::array<glm::vec3, 4>> cubics_;
    std::vector<float> lengths_; // cumulative length at each sample, resolution_ per segment
    std::vector<Step> steps_;    // one per sample
    int resolution_ = DEFAULT_RESOLUTION;
};

} // namespace engine
