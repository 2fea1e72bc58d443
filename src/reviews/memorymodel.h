#pragma once

// FSRS-6's memory model as the fit reads it: the stability and difficulty a
// question's reviews leave, the chance of recall they predict, and how that
// chance's loss on an answer moves with each of the 21 parameters. The same
// arithmetic as the optimiser of the FSRS project, in double precision: a
// first review sets the state from its rating, a review on a later day grows
// or shrinks it, one on the same day takes the short-term path.

#include <QtGlobal>
#include <array>
#include <span>

namespace tirages::reviews {

inline constexpr int kWeightCount = 21;
using Weights = std::array<double, kWeightCount>;

// FSRS-6's default parameters w0..w20, as published with the algorithm.
inline constexpr Weights kDefaultWeights = {
    0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001,  1.8722, 0.1666, 0.796,
    1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};

inline constexpr double kMinimumStability = 0.001;
inline constexpr double kMaximumStability = 36500;

// One review as the model reads it.
struct ModelReview {
    qint32 days = 0;  // since the review before; 0 for the first
    qint8 rating = 3; // 1 (again) to 4 (easy)
    friend bool operator==(const ModelReview&, const ModelReview&) = default;
};

struct MemoryState {
    double stability = 0;
    double difficulty = 0;
};

// The state the reviews leave (at least one).
MemoryState stateAfter(const Weights& w, std::span<const ModelReview> reviews);

// The chance of recall `days` after a review that left `stability`.
double recallChance(const Weights& w, double days, double stability);

// The chance of recall `days` after the reviews, worked out in single
// precision as the reference evaluates it: on a chance close to 1, what is
// left of it shows the difference.
float recallChanceInSingle(const Weights& w, std::span<const ModelReview> history, qint32 days);

// The log loss of one answer (`current`, after `history`), times `weight`;
// with `gradient`, its derivative by each parameter added to it.
double answerLoss(const Weights& w, std::span<const ModelReview> history, ModelReview current,
                  double weight, Weights* gradient = nullptr);

} // namespace tirages::reviews
