#include "reviews/memorymodel.h"

#include <algorithm>
#include <cmath>

// Each step carries, beside the stability and difficulty, their derivatives
// by the 21 parameters (forward differentiation): a step's own partial
// derivatives are few, and the loss of an answer needs them only at its end.
// A value held at one of its limits passes on no derivative, as in the
// reference optimiser.

namespace tirages::reviews {
namespace {

// Everything is written once for any precision: the fit works in double
// precision, and an evaluation can be made in single precision as the
// reference makes it.
template <typename T> using Parameters = std::array<T, kWeightCount>;

template <typename T> struct State {
    T stability = 0;
    T difficulty = 0;
};

template <typename T> struct Curve {
    T recall;
    T byStability; // dR/dS
    T byDecay;     // dR/dw20
};

// R = (1 + f·t/S)^(-w20), f making R = 0.9 at t = S.
template <typename T> Curve<T> curve(const Parameters<T>& w, T days, T stability) {
    const T ln09 = std::log(T(0.9));
    const T decay = w[20];
    const T base = std::exp(-ln09 / decay); // f + 1
    const T factor = base - 1;
    const T u = 1 + factor * days / stability;
    const T recall = std::pow(u, -decay);
    return {recall, decay * factor * days * recall / (u * stability * stability),
            recall * (-std::log(u) - days / stability * base * ln09 / (decay * u))};
}

// Strictly between its limits, taken in the model's own precision.
template <typename T> bool within(T value, double low, double high) {
    return value > T(low) && value < T(high);
}

template <typename T> struct Derivatives {
    Parameters<T> stability{};
    Parameters<T> difficulty{};
};

constexpr double kMinimumDifficulty = 1;
constexpr double kMaximumDifficulty = 10;

// A first review: the stability of its rating, the difficulty of its rating.
template <typename T>
void firstStep(const Parameters<T>& w, State<T>& state, int rating, Derivatives<T>* by) {
    const T r = static_cast<T>(rating);
    const T s = w[static_cast<std::size_t>(rating - 1)];
    const T e = std::exp(w[5] * (r - 1));
    const T d = w[4] - e + 1;
    state = {std::clamp(s, T(kMinimumStability), T(kMaximumStability)),
             std::clamp(d, T(kMinimumDifficulty), T(kMaximumDifficulty))};
    if (!by)
        return;
    by->stability.fill(0);
    by->difficulty.fill(0);
    if (within(s, kMinimumStability, kMaximumStability))
        by->stability[static_cast<std::size_t>(rating - 1)] = 1;
    if (within(d, kMinimumDifficulty, kMaximumDifficulty)) {
        by->difficulty[4] = 1;
        by->difficulty[5] = -(r - 1) * e;
    }
}

// The stability after a later review: its value, dS'/dS, dS'/dD, and the
// parameters' own partial derivatives (six at most).
template <typename T> struct StabilityStep {
    T next;
    T byS = 0;
    T byD = 0;
    std::array<std::pair<int, T>, 6> own{};
    int owned = 0;
    void add(int index, T value) { own[static_cast<std::size_t>(owned++)] = {index, value}; }
};

// The same day: the short-term path.
template <typename T> StabilityStep<T> sameDay(const Parameters<T>& w, T s, int rating) {
    const T r = static_cast<T>(rating);
    const T sinc = std::exp(w[17] * (r - 3 + w[18])) * std::pow(s, -w[19]);
    StabilityStep<T> step{s};
    if (rating >= 2 && sinc < 1) {
        step.byS = 1;
        return step;
    }
    step.next = s * sinc;
    step.byS = sinc * (1 - w[19]);
    step.add(17, (r - 3 + w[18]) * step.next);
    step.add(18, w[17] * step.next);
    step.add(19, -step.next * std::log(s));
    return step;
}

// Forgotten after some days: the stability after a lapse, never above the
// stability it had times exp(-w17·w18).
template <typename T> StabilityStep<T> lapsed(const Parameters<T>& w, T s, T d, T days) {
    const Curve<T> c = curve(w, days, s);
    const T dPow = std::pow(d, -w[12]);
    const T sPow = std::pow(s + 1, w[13]);
    const T grown = std::exp(w[14] * (1 - c.recall));
    const T lapse = w[11] * dPow * (sPow - 1) * grown;
    const T capFactor = std::exp(-w[17] * w[18]);
    const T cap = s * capFactor;
    if (cap < lapse) {
        StabilityStep<T> step{cap, capFactor};
        step.add(17, -w[18] * cap);
        step.add(18, -w[17] * cap);
        return step;
    }
    const T byRecall = -w[14] * lapse;
    StabilityStep<T> step{
        lapse, w[11] * dPow * w[13] * std::pow(s + 1, w[13] - 1) * grown + byRecall * c.byStability,
        -w[12] * lapse / d};
    step.add(11, dPow * (sPow - 1) * grown);
    step.add(12, -lapse * std::log(d));
    step.add(13, w[11] * dPow * sPow * std::log(s + 1) * grown);
    step.add(14, lapse * (1 - c.recall));
    step.add(20, byRecall * c.byDecay);
    return step;
}

// Recalled after some days: the stability grown, by a bonus or a penalty
// for « easy » and « hard ».
template <typename T>
StabilityStep<T> recalled(const Parameters<T>& w, T s, T d, T days, int rating) {
    const Curve<T> c = curve(w, days, s);
    const T bonus = rating == 2 ? w[15] : rating == 4 ? w[16] : 1;
    const T e8 = std::exp(w[8]);
    const T sPow = std::pow(s, -w[9]);
    const T grown = std::exp(w[10] * (1 - c.recall));
    const T plain = e8 * (11 - d) * sPow * (grown - 1); // before the bonus
    const T gain = plain * bonus;
    const T byRecall = -s * e8 * (11 - d) * sPow * bonus * grown * w[10];
    StabilityStep<T> step{s * (1 + gain), 1 + gain * (1 - w[9]) + byRecall * c.byStability,
                          -s * e8 * sPow * (grown - 1) * bonus};
    step.add(8, s * gain);
    step.add(9, -s * gain * std::log(s));
    step.add(10, s * e8 * (11 - d) * sPow * bonus * grown * (1 - c.recall));
    if (rating == 2)
        step.add(15, s * plain);
    if (rating == 4)
        step.add(16, s * plain);
    step.add(20, byRecall * c.byDecay);
    return step;
}

// The state after one more review, its derivatives moved along with it.
template <typename T>
void step(const Parameters<T>& w, State<T>& state, ModelReview review, bool first,
          Derivatives<T>* by) {
    const int rating = review.rating;
    if (first)
        return firstStep(w, state, rating, by);
    const T r = static_cast<T>(rating);
    const T s = std::clamp(state.stability, T(kMinimumStability), T(kMaximumStability));
    const T d = std::clamp(state.difficulty, T(kMinimumDifficulty), T(kMaximumDifficulty));

    // Difficulty: moved by the rating, damped near 10, pulled back toward
    // the difficulty of a first « easy ».
    const T e5 = std::exp(3 * w[5]);
    const T target = w[4] - e5 + 1;
    const T damping = (10 - d) / 9;
    const T moved = d - w[6] * (r - 3) * damping;
    const T nextD = w[7] * target + (1 - w[7]) * moved;
    const bool dFree = within(nextD, kMinimumDifficulty, kMaximumDifficulty);

    const StabilityStep<T> stable = review.days == 0 ? sameDay(w, s, rating)
                                    : rating == 1    ? lapsed(w, s, d, T(review.days))
                                                     : recalled(w, s, d, T(review.days), rating);
    const bool sFree = within(stable.next, kMinimumStability, kMaximumStability);
    state = {std::clamp(stable.next, T(kMinimumStability), T(kMaximumStability)),
             std::clamp(nextD, T(kMinimumDifficulty), T(kMaximumDifficulty))};
    if (!by)
        return;

    Derivatives<T> next{};
    if (sFree) {
        for (int i = 0; i < kWeightCount; ++i)
            next.stability[i] = stable.byS * by->stability[i] + stable.byD * by->difficulty[i];
        for (int k = 0; k < stable.owned; ++k)
            next.stability[static_cast<std::size_t>(stable.own[k].first)] += stable.own[k].second;
    }
    if (dFree) {
        const T byOldD = (1 - w[7]) * (1 + w[6] * (r - 3) / 9);
        for (int i = 0; i < kWeightCount; ++i)
            next.difficulty[i] = byOldD * by->difficulty[i];
        next.difficulty[4] += w[7];
        next.difficulty[5] += -3 * w[7] * e5;
        next.difficulty[6] += -(1 - w[7]) * (r - 3) * damping;
        next.difficulty[7] += target - moved;
    }
    *by = next;
}

} // namespace

MemoryState stateAfter(const Weights& w, std::span<const ModelReview> reviews) {
    State<double> state;
    for (std::size_t i = 0; i < reviews.size(); ++i)
        step<double>(w, state, reviews[i], i == 0, nullptr);
    return {state.stability, state.difficulty};
}

double recallChance(const Weights& w, double days, double stability) {
    return curve(w, days, stability).recall;
}

float recallChanceInSingle(const Weights& given, std::span<const ModelReview> history,
                           qint32 days) {
    Parameters<float> w{};
    for (std::size_t i = 0; i < w.size(); ++i)
        w[i] = static_cast<float>(given[i]);
    State<float> state;
    for (std::size_t i = 0; i < history.size(); ++i)
        step<float>(w, state, history[i], i == 0, nullptr);
    return curve(w, static_cast<float>(days), state.stability).recall;
}

double answerLoss(const Weights& w, std::span<const ModelReview> history, ModelReview current,
                  double weight, Weights* gradient) {
    State<double> state;
    Derivatives<double> by;
    for (std::size_t i = 0; i < history.size(); ++i)
        step<double>(w, state, history[i], i == 0, gradient ? &by : nullptr);
    const Curve<double> c = curve(w, double(current.days), state.stability);
    constexpr double kEdge = 1e-10;
    const double r = std::clamp(c.recall, kEdge, 1 - kEdge);
    const double y = current.rating > 1 ? 1 : 0;
    const double loss = -(y * std::log(r) + (1 - y) * std::log(1 - r)) * weight;
    if (gradient) {
        const double byRecall = -(y / r - (1 - y) / (1 - r)) * weight;
        for (int i = 0; i < kWeightCount; ++i)
            (*gradient)[i] += byRecall * c.byStability * by.stability[i];
        (*gradient)[20] += byRecall * c.byDecay;
    }
    return loss;
}

} // namespace tirages::reviews
