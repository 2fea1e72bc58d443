// The parameters trained by Adam on the log loss of the answers, with a
// pull toward their starting values.

#include "reviews/fitparts.h"
#include "reviews/memorymodel.h"

#include <QRandomGenerator>
#include <cmath>
#include <limits>
#include <numbers>

namespace tirages::reviews::fit {
namespace {

// How far each parameter may stray from its starting value before the pull
// toward it weighs: the spread of each parameter over many collections.
constexpr Weights kSpread = {6.43, 9.66, 17.58, 27.85, 0.57, 0.28, 0.6,  0.12, 0.39, 0.18, 0.33,
                             0.3,  0.09, 0.16,  0.57,  0.25, 1.03, 0.31, 0.32, 0.14, 0.27};

// The learning rate: from its start down to nothing along half a cosine.
class CosineAnnealing {
public:
    CosineAnnealing(double steps, double start) : m_steps(steps), m_start(start), m_rate(start) {}
    double next() {
        m_count += 1;
        constexpr double pi = std::numbers::pi;
        if (std::fmod(m_count - 1 - m_steps, 2 * m_steps) == 0)
            m_rate = m_start * (1 - std::cos(pi / m_steps)) / 2;
        else
            m_rate = (1 + std::cos(pi * m_count / m_steps)) /
                     (1 + std::cos(pi * (m_count - 1) / m_steps)) * m_rate;
        return m_rate;
    }

private:
    double m_steps, m_start, m_rate;
    double m_count = 0;
};

class Adam {
public:
    void step(double rate, Weights& w, const Weights& gradient) {
        constexpr double beta1 = 0.9, beta2 = 0.999, epsilon = 1e-8;
        ++m_time;
        const double c1 = 1 - std::pow(beta1, m_time);
        const double c2 = 1 - std::pow(beta2, m_time);
        for (int i = 0; i < kWeightCount; ++i) {
            const double g = gradient[static_cast<std::size_t>(i)];
            double& m = m_first[static_cast<std::size_t>(i)];
            double& v = m_second[static_cast<std::size_t>(i)];
            m = m * beta1 + g * (1 - beta1);
            v = v * beta2 + g * g * (1 - beta2);
            w[static_cast<std::size_t>(i)] -= rate * (m / c1) / (std::sqrt(v / c2) + epsilon);
        }
    }

private:
    int m_time = 0;
    Weights m_first{}, m_second{};
};

double pullOf(const Weights& w, const Weights& start, double share, double pull) {
    double sum = 0;
    for (int i = 0; i < kWeightCount; ++i) {
        const double delta = w[static_cast<std::size_t>(i)] - start[static_cast<std::size_t>(i)];
        sum += delta * delta /
               (kSpread[static_cast<std::size_t>(i)] * kSpread[static_cast<std::size_t>(i)]);
    }
    return sum * pull * share;
}

// The items trained on with their weights, shortest histories first, cut
// in batches; the gradient of a batch and the loss of them all.
class Batches {
public:
    Batches(const ReviewLog& log, const Items& items, const FitSettings& settings)
        : m_log(log), m_settings(settings) {
        const std::vector<float> weights = recencyWeights(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i].length <= settings.longestHistory)
                m_set.push_back({items[i], weights[i]});
        }
        std::stable_sort(m_set.begin(), m_set.end(), [](const Weighted& a, const Weighted& b) {
            return a.item.length < b.item.length;
        });
    }

    qint64 total() const { return static_cast<qint64>(m_set.size()); }
    qint64 count() const { return (total() + batch() - 1) / batch(); }

    // Batch b's items, its gradient at w added to `gradient` with the pull
    // toward `start` for its share.
    qint64 descend(qint64 b, const Weights& w, const Weights& start, Weights& gradient) const {
        const qint64 from = b * batch();
        const qint64 to = std::min(from + batch(), total());
        for (qint64 k = from; k < to; ++k)
            lossOf(m_set[static_cast<std::size_t>(k)], w, &gradient);
        const double share = static_cast<double>(to - from) / static_cast<double>(total());
        for (int i = 0; i < kWeightCount; ++i) {
            const auto u = static_cast<std::size_t>(i);
            gradient[u] +=
                2 * (w[u] - start[u]) / (kSpread[u] * kSpread[u]) * m_settings.pull * share;
        }
        return to - from;
    }

    // The loss of every item at w, the pull included, per item.
    double loss(const Weights& w, const Weights& start) const {
        double loss = 0;
        for (qint64 from = 0; from < total(); from += batch()) {
            const qint64 to = std::min(from + batch(), total());
            for (qint64 k = from; k < to; ++k)
                loss += lossOf(m_set[static_cast<std::size_t>(k)], w, nullptr);
            loss += pullOf(w, start, static_cast<double>(to - from) / static_cast<double>(total()),
                           m_settings.pull);
        }
        return loss / static_cast<double>(total());
    }

private:
    struct Weighted {
        Item item;
        double weight;
    };

    qint64 batch() const { return m_settings.batchSize; }
    double lossOf(const Weighted& w, const Weights& at, Weights* gradient) const {
        const auto reviews = m_log.reviewsOf(w.item);
        return answerLoss(at, reviews.first(reviews.size() - 1), reviews.back(), w.weight,
                          gradient);
    }

    const ReviewLog& m_log;
    const FitSettings& m_settings;
    std::vector<Weighted> m_set;
};

} // namespace

Fit trained(const ReviewLog& log, const Items& items, const Weights& start,
            const FitSettings& settings, const FitProgress& progress) {
    const Batches batches(log, items, settings);
    const qint64 total = batches.total();
    CosineAnnealing rates(static_cast<double>((total / settings.batchSize + 1) * settings.epochs),
                          settings.learningRate);
    Adam adam;
    QRandomGenerator random(settings.seed);
    std::vector<qint64> order(static_cast<std::size_t>(batches.count()));
    for (qint64 i = 0; i < batches.count(); ++i)
        order[static_cast<std::size_t>(i)] = i;

    Weights w = start;
    Weights best = start;
    double bestLoss = std::numeric_limits<double>::infinity();
    for (int epoch = 0; epoch < settings.epochs; ++epoch) {
        for (qint64 i = batches.count() - 1; i > 0; --i)
            std::swap(order[static_cast<std::size_t>(i)],
                      order[static_cast<std::size_t>(random.bounded(i + 1))]);
        qint64 done = 0;
        for (const qint64 b : order) {
            const double rate = rates.next();
            Weights gradient{};
            done += batches.descend(b, w, start, gradient);
            // The first stabilities are the pre-training's; the same-day
            // parameters stay as they are, the schedule being day by day.
            std::fill(gradient.begin(), gradient.begin() + 4, 0.0);
            std::fill(gradient.begin() + 17, gradient.begin() + 20, 0.0);
            adam.step(rate, w, gradient);
            w = clipped(w);
            if (progress && !progress(static_cast<qint64>(epoch) * total + done,
                                      static_cast<qint64>(settings.epochs) * total))
                return {Fit::Outcome::Stopped, start};
        }
        const double loss = batches.loss(w, start);
        if (loss < bestLoss) {
            bestLoss = loss;
            best = w;
        }
    }
    if (!std::all_of(best.begin(), best.end(), [](double v) { return std::isfinite(v); }))
        return {Fit::Outcome::Diverged, start};
    return {Fit::Outcome::Fitted, best};
}

} // namespace tirages::reviews::fit
