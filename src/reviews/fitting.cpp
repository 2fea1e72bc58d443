#include "reviews/fitting.h"

#include "reviews/fsrs.h"

#include <QRandomGenerator>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace tirages::reviews {
namespace {

using Item = ReviewLog::Item;
using Items = std::vector<Item>;

// How far each parameter may stray from its starting value before the pull
// toward it weighs: the spread of each parameter over many collections.
constexpr Weights kSpread = {6.43, 9.66, 17.58, 27.85, 0.57, 0.28, 0.6,  0.12, 0.39, 0.18, 0.33,
                             0.3,  0.09, 0.16,  0.57,  0.25, 1.03, 0.31, 0.32, 0.14, 0.27};

constexpr double kLargestFirstStability = 100;

// The default parameters as the optimiser holds them, in single precision.
double defaultWeight(int i) {
    return static_cast<double>(static_cast<float>(kDefaultWeights[static_cast<std::size_t>(i)]));
}

const ModelReview& current(const ReviewLog& log, const Item& item) {
    return log.reviewsOf(item).back();
}

qint32 laterDayReviews(const ReviewLog& log, const Item& item) {
    const auto reviews = log.reviewsOf(item);
    return static_cast<qint32>(
        std::count_if(reviews.begin(), reviews.end(), [](const ModelReview& r) { return r.days >= 1; }));
}

const ModelReview& firstLaterDayReview(const ReviewLog& log, const Item& item) {
    const auto reviews = log.reviewsOf(item);
    return *std::find_if(reviews.begin(), reviews.end(),
                         [](const ModelReview& r) { return r.days >= 1; });
}

bool recalled(const ModelReview& review) {
    return review.rating > 1;
}

double predicted(const ReviewLog& log, const Item& item, const Weights& w) {
    const auto reviews = log.reviewsOf(item);
    const MemoryState state = stateAfter(w, reviews.first(reviews.size() - 1));
    return recallChance(w, reviews.back().days, state.stability);
}

// Bins of close intervals, review counts and lapses, on geometric steps.
std::tuple<qint64, qint64, qint64> binOf(const ReviewLog& log, const Item& item) {
    auto step = [](double x, double base, double scale) {
        return std::llround(scale * std::pow(base, std::floor(std::log(x) / std::log(base))));
    };
    const auto reviews = log.reviewsOf(item);
    const qint64 days = step(reviews.back().days, 3.62, 248);
    const qint64 length = step(laterDayReviews(log, item) + 1.0, 1.89, 1.99);
    const auto lapses = std::count_if(reviews.begin(), reviews.end() - 1, [](const ModelReview& r) {
        return r.rating == 1 && r.days >= 1;
    });
    return {days, length, lapses == 0 ? 0 : step(static_cast<double>(lapses), 1.73, 1.65)};
}

// Sums as the reference makes them, one after the other in single precision:
// over a hundred thousand answers its rounding shows in the sixth decimal.
float singleSum(const std::vector<float>& values) {
    float sum = 0;
    for (const float value : values)
        sum += value;
    return sum;
}

Evaluation evaluated(const ReviewLog& log, const Items& items,
                     const std::vector<double>& predictions, const std::vector<float>& weights) {
    struct Bin {
        float predicted = 0, actual = 0, count = 0, weight = 0;
    };
    std::map<std::tuple<qint64, qint64, qint64>, Bin> bins;
    std::vector<float> losses(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto p = static_cast<float>(predictions[i]);
        const float y = recalled(current(log, items[i])) ? 1 : 0;
        losses[i] = (y * std::log(p) + (1 - y) * std::log(1 - p)) * weights[i];
        Bin& bin = bins[binOf(log, items[i])];
        bin.predicted += p;
        bin.actual += y;
        bin.count += 1;
        bin.weight += weights[i];
    }
    float squares = 0;
    float total = 0;
    for (const auto& [key, bin] : bins) {
        const float gap = bin.predicted / bin.count - bin.actual / bin.count;
        squares += gap * gap * bin.weight;
        total += bin.weight;
    }
    if (total <= 0) // nothing to evaluate: no figure rather than 0 / 0
        return {};
    return {-singleSum(losses) / singleSum(weights), std::sqrt(squares / total)};
}

std::vector<float> recencyWeights(std::size_t count) {
    const float last = std::max(static_cast<float>(count) - 1, 1.0f);
    std::vector<float> weights(count);
    for (std::size_t i = 0; i < count; ++i) {
        const float share = static_cast<float>(i) / last;
        weights[i] = 0.25f + 0.75f * share * share * share;
    }
    return weights;
}

double averageRecall(const ReviewLog& log, const Items& items) {
    if (items.empty())
        return 0;
    const auto right = std::count_if(items.begin(), items.end(),
                                     [&](const Item& item) { return recalled(current(log, item)); });
    return static_cast<double>(right) / static_cast<double>(items.size());
}

// The answers of the second day that would bend the first stabilities: for
// each first rating, the rarest intervals (5 % of the answers, 20 at least)
// and those too long are set aside, and the questions whose second day fell
// on one of them are left out of the fit.
struct Prepared {
    Items firstDays; // the items of a question's second day that are kept
    Items training;
};
Prepared prepared(const ReviewLog& log, const Items& items) {
    auto bucket = [](qint32 days) { return std::max(days, 1); };
    std::array<std::map<qint32, Items>, 5> byRating; // first rating -> interval -> items
    for (const Item& item : items) {
        if (laterDayReviews(log, item) == 1) {
            const int rating = log.reviewsOf(item).front().rating;
            byRating[static_cast<std::size_t>(rating)][bucket(firstLaterDayReview(log, item).days)]
                .push_back(item);
        }
    }
    Prepared result;
    std::array<QSet<qint32>, 5> setAside;
    for (int rating = 1; rating <= 4; ++rating) {
        std::vector<std::pair<qint32, const Items*>> groups;
        qsizetype total = 0;
        for (const auto& [days, group] : byRating[static_cast<std::size_t>(rating)]) {
            groups.emplace_back(days, &group);
            total += static_cast<qsizetype>(group.size());
        }
        // The rarest first, and of those as rare the shortest first.
        std::sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) {
            return a.second->size() != b.second->size() ? a.second->size() < b.second->size()
                                                        : a.first < b.first;
        });
        qsizetype removed = 0;
        const qsizetype enough = std::max<qsizetype>(20, total / 20);
        for (const auto& [days, group] : groups) {
            const auto size = static_cast<qsizetype>(group->size());
            if (removed + size >= enough) {
                if (size < 6 || days > (rating != 4 ? 100 : 365))
                    setAside[static_cast<std::size_t>(rating)].insert(days);
                else
                    result.firstDays.insert(result.firstDays.end(), group->begin(), group->end());
            } else {
                removed += size;
                setAside[static_cast<std::size_t>(rating)].insert(days);
            }
        }
    }
    // The second days kept first, then the later answers of the questions kept.
    result.training = result.firstDays;
    for (const Item& item : items) {
        if (laterDayReviews(log, item) != 1 &&
            (laterDayReviews(log, item) == 0 ||
             !setAside[static_cast<std::size_t>(log.reviewsOf(item).front().rating)].contains(
                 bucket(firstLaterDayReview(log, item).days))))
            result.training.push_back(item);
    }
    return result;
}

// Missing first stabilities drawn from the others, on the ratios they keep
// over many collections; an order kept from « again » to « easy ».
std::optional<std::array<double, 4>> smoothedAndFilled(std::array<std::optional<double>, 5> s,
                                                       const std::array<qint32, 5>& counts) {
    for (int r = 1; r <= 4; ++r) {
        if (counts[static_cast<std::size_t>(r)] == 0)
            s[static_cast<std::size_t>(r)].reset();
    }
    for (const auto& [small, big] : {std::pair{1, 2}, {2, 3}, {3, 4}, {1, 3}, {2, 4}, {1, 4}}) {
        auto& a = s[static_cast<std::size_t>(small)];
        auto& b = s[static_cast<std::size_t>(big)];
        if (a && b && *a > *b) {
            if (counts[static_cast<std::size_t>(small)] > counts[static_cast<std::size_t>(big)])
                b = *a;
            else
                a = *b;
        }
    }
    const double w1 = 0.41;
    const double w2 = 0.54;
    const int found = static_cast<int>(std::count_if(s.begin() + 1, s.end(),
                                                     [](const auto& v) { return v.has_value(); }));
    auto& r1 = s[1];
    auto& r2 = s[2];
    auto& r3 = s[3];
    auto& r4 = s[4];
    using std::pow;
    if (found == 0)
        return std::nullopt;
    if (found == 1) {
        int rating = 1;
        while (!s[static_cast<std::size_t>(rating)])
            ++rating;
        const double factor = *s[static_cast<std::size_t>(rating)] / defaultWeight(rating - 1);
        std::array<double, 4> all{};
        for (int i = 0; i < 4; ++i)
            all[static_cast<std::size_t>(i)] = defaultWeight(i) * factor;
        std::sort(all.begin(), all.end());
        for (int i = 0; i < 4; ++i)
            s[static_cast<std::size_t>(i + 1)] = all[static_cast<std::size_t>(i)];
    } else if (found == 2) {
        if (r3 && r4) {
            r2 = pow(*r3, 1 / (1 - w2)) * pow(*r4, 1 - 1 / (1 - w2));
            r1 = pow(*r2, 1 / w1) * pow(*r3, 1 - 1 / w1);
        } else if (r2 && r4) {
            r3 = pow(*r2, 1 - w2) * pow(*r4, w2);
            r1 = pow(*r2, 1 / w1) * pow(*r3, 1 - 1 / w1);
        } else if (r2 && r3) {
            r4 = pow(*r2, 1 - 1 / w2) * pow(*r3, 1 / w2);
            r1 = pow(*r2, 1 / w1) * pow(*r3, 1 - 1 / w1);
        } else if (r1 && r4) {
            const double sum = w1 + w2 - w1 * w2;
            r2 = pow(*r1, w1 / sum) * pow(*r4, 1 - w1 / sum);
            r3 = pow(*r1, 1 - w2 / sum) * pow(*r4, w2 / sum);
        } else if (r1 && r3) {
            r2 = pow(*r1, w1) * pow(*r3, 1 - w1);
            r4 = pow(*r2, 1 - 1 / w2) * pow(*r3, 1 / w2);
        } else {
            r3 = pow(*r1, 1 - 1 / (1 - w1)) * pow(*r2, 1 / (1 - w1));
            r4 = pow(*r2, 1 - 1 / w2) * pow(*r3, 1 / w2);
        }
    } else if (found == 3) {
        if (!r1)
            r1 = pow(*r2, 1 / w1) * pow(*r3, 1 - 1 / w1);
        else if (!r2)
            r2 = pow(*r1, w1) * pow(*r3, 1 - w1);
        else if (!r3)
            r3 = pow(*r2, 1 - w2) * pow(*r4, w2);
        else
            r4 = pow(*r2, 1 - 1 / w2) * pow(*r3, 1 / w2);
    }
    std::array<double, 4> result{};
    for (int i = 0; i < 4; ++i)
        result[static_cast<std::size_t>(i)] =
            std::clamp(*s[static_cast<std::size_t>(i + 1)], kMinimumStability, kLargestFirstStability);
    return result;
}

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
        sum += delta * delta / (kSpread[static_cast<std::size_t>(i)] * kSpread[static_cast<std::size_t>(i)]);
    }
    return sum * pull * share;
}

struct Weighted {
    Item item;
    double weight;
};

// The parameters other than the first stabilities and the same-day ones,
// by Adam over shuffled batches of items of close lengths; the epoch whose
// loss is lowest gives them.
Fit trained(const ReviewLog& log, const Items& items, const Weights& start,
            const FitSettings& settings, const FitProgress& progress) {
    const std::vector<float> weights = recencyWeights(items.size());
    std::vector<Weighted> set;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].length <= settings.longestHistory)
            set.push_back({items[i], weights[i]});
    }
    std::stable_sort(set.begin(), set.end(),
                     [](const Weighted& a, const Weighted& b) { return a.item.length < b.item.length; });
    const auto total = static_cast<qint64>(set.size());
    const qint64 batch = settings.batchSize;
    const qint64 batches = (total + batch - 1) / batch;
    CosineAnnealing rates(static_cast<double>((total / batch + 1) * settings.epochs),
                          settings.learningRate);
    Adam adam;
    QRandomGenerator random(settings.seed);
    std::vector<qint64> order(static_cast<std::size_t>(batches));
    for (qint64 i = 0; i < batches; ++i)
        order[static_cast<std::size_t>(i)] = i;

    auto lossOf = [&](const Weighted& w, const Weights& at, Weights* gradient) {
        const auto reviews = log.reviewsOf(w.item);
        return answerLoss(at, reviews.first(reviews.size() - 1), reviews.back(), w.weight, gradient);
    };

    Weights w = start;
    Weights best = start;
    double bestLoss = std::numeric_limits<double>::infinity();
    for (int epoch = 0; epoch < settings.epochs; ++epoch) {
        for (qint64 i = batches - 1; i > 0; --i)
            std::swap(order[static_cast<std::size_t>(i)],
                      order[static_cast<std::size_t>(random.bounded(i + 1))]);
        qint64 done = 0;
        for (const qint64 b : order) {
            const double rate = rates.next();
            const qint64 from = b * batch;
            const qint64 to = std::min(from + batch, total);
            Weights gradient{};
            for (qint64 k = from; k < to; ++k)
                lossOf(set[static_cast<std::size_t>(k)], w, &gradient);
            const double share = static_cast<double>(to - from) / static_cast<double>(total);
            for (int i = 0; i < kWeightCount; ++i) {
                const auto u = static_cast<std::size_t>(i);
                gradient[u] += 2 * (w[u] - start[u]) / (kSpread[u] * kSpread[u]) * settings.pull * share;
            }
            // The first stabilities are the pre-training's; the same-day
            // parameters stay as they are, the schedule being day by day.
            std::fill(gradient.begin(), gradient.begin() + 4, 0.0);
            std::fill(gradient.begin() + 17, gradient.begin() + 20, 0.0);
            adam.step(rate, w, gradient);
            w = clipped(w);
            done += to - from;
            if (progress && !progress(static_cast<qint64>(epoch) * total + done,
                                      static_cast<qint64>(settings.epochs) * total))
                return {Fit::Outcome::Stopped, start};
        }
        double loss = 0;
        for (qint64 from = 0; from < total; from += batch) {
            const qint64 to = std::min(from + batch, total);
            for (qint64 k = from; k < to; ++k)
                loss += lossOf(set[static_cast<std::size_t>(k)], w, nullptr);
            loss += pullOf(w, start, static_cast<double>(to - from) / static_cast<double>(total),
                           settings.pull);
        }
        loss /= static_cast<double>(total);
        if (loss < bestLoss) {
            bestLoss = loss;
            best = w;
        }
    }
    if (!std::all_of(best.begin(), best.end(), [](double v) { return std::isfinite(v); }))
        return {Fit::Outcome::Diverged, start};
    return {Fit::Outcome::Fitted, best};
}

} // namespace

void ReviewLogBuilder::add(qint64 question, qint32 days, qint64 rating) {
    if (!isGrade(rating) || days < 0) {
        ++m_log.unreadable;
        return;
    }
    auto found = m_index.constFind(question);
    if (found == m_index.cend())
        found = m_index.insert(question, static_cast<qint32>(m_log.questions.size()));
    if (static_cast<std::size_t>(*found) == m_log.questions.size())
        m_log.questions.emplace_back();
    auto& reviews = m_log.questions[static_cast<std::size_t>(*found)];
    reviews.push_back({reviews.empty() ? 0 : days, static_cast<qint8>(rating)});
    if (reviews.size() > 1 && days >= 1)
        m_log.items.push_back({*found, static_cast<qint32>(reviews.size())});
}

Weights clipped(Weights w) {
    constexpr std::array<std::pair<double, double>, kWeightCount> bounds = {{
        {kMinimumStability, kLargestFirstStability},
        {kMinimumStability, kLargestFirstStability},
        {kMinimumStability, kLargestFirstStability},
        {kMinimumStability, kLargestFirstStability},
        {1, 10},
        {0.001, 4},
        {0.001, 4},
        {0.001, 0.75},
        {0, 4.5},
        {0, 0.8},
        {0.001, 3.5},
        {0.001, 5},
        {0.001, 0.25},
        {0.001, 0.9},
        {0, 4},
        {0, 1},
        {1, 6},
        {0, 2},
        {0, 2},
        {0, 0.8},
        {0.1, 0.8},
    }};
    for (std::size_t i = 0; i < w.size(); ++i)
        w[i] = std::clamp(w[i], bounds[i].first, bounds[i].second);
    return w;
}

// As the reference weighs them: the items in the order of their count of
// reviews, then of time, the later weighing more.
Evaluation evaluate(const ReviewLog& log, const Items& given, const Weights& w) {
    const Items items = prepared(log, given).training;
    std::vector<double> predictions;
    predictions.reserve(items.size());
    for (const Item& item : items) {
        const auto reviews = log.reviewsOf(item);
        predictions.push_back(
            recallChanceInSingle(w, reviews.first(reviews.size() - 1), reviews.back().days));
    }
    return evaluated(log, items, predictions, recencyWeights(items.size()));
}

std::optional<Pretraining> pretrain(const ReviewLog& log, const Items& items, double average) {
    // first rating -> interval -> (answers right, answers)
    std::array<std::map<qint32, std::pair<double, double>>, 5> groups;
    for (const Item& item : items) {
        if (laterDayReviews(log, item) != 1)
            continue;
        const ModelReview& second = firstLaterDayReview(log, item);
        auto& group = groups[static_cast<std::size_t>(log.reviewsOf(item).front().rating)][second.days];
        group.first += recalled(second) ? 1 : 0;
        group.second += 1;
    }
    const double decay = -defaultWeight(20);
    const double factor = std::pow(0.9, 1 / decay) - 1;
    Pretraining result;
    std::array<std::optional<double>, 5> found;
    for (int rating = 1; rating <= 4; ++rating) {
        const auto& group = groups[static_cast<std::size_t>(rating)];
        if (group.empty())
            continue;
        double count = 0;
        for (const auto& [days, answers] : group)
            count += answers.second;
        result.counts[static_cast<std::size_t>(rating)] = static_cast<qint32>(count);
        const double start = defaultWeight(rating - 1);
        auto loss = [&](double s) {
            double sum = 0;
            for (const auto& [days, answers] : group) {
                const double n = answers.second;
                const double recall = (answers.first + average) / (n + 1); // one answer at the average
                const double p = std::pow(days / s * factor + 1, decay);
                sum -= (recall * std::log(p) + (1 - recall) * std::log(1 - p)) * n;
            }
            return sum + std::abs(s - start) / 16;
        };
        double low = kMinimumStability;
        double high = kLargestFirstStability;
        double best = start;
        for (int i = 0; high - low > std::numeric_limits<double>::epsilon() && i < 1000; ++i) {
            const double third1 = low + (high - low) / 3;
            const double third2 = high - (high - low) / 3;
            if (loss(third1) < loss(third2))
                high = third2;
            else
                low = third1;
            best = (high + low) / 2;
        }
        found[static_cast<std::size_t>(rating)] = static_cast<float>(best);
    }
    const auto filled = smoothedAndFilled(found, result.counts);
    if (!filled)
        return std::nullopt;
    result.stabilities = *filled;
    return result;
}

Fit fitWeights(const ReviewLog& log, const Items& items, const FitSettings& settings,
               const FitProgress& progress) {
    const Prepared data = prepared(log, items);
    if (data.training.size() < 8)
        return {};
    const auto first = pretrain(log, data.firstDays, averageRecall(log, data.training));
    if (!first)
        return {};
    Weights start = kDefaultWeights;
    std::copy(first->stabilities.begin(), first->stabilities.end(), start.begin());
    if (data.training.size() == data.firstDays.size() ||
        data.training.size() < static_cast<std::size_t>(kItemsToTrain))
        return {Fit::Outcome::Pretrained, start};
    // No same-day path: a lapse keeps at most the stability it had.
    std::fill(start.begin() + 17, start.begin() + 20, 0.0);
    Fit fit = trained(log, data.training, start, settings, progress);
    if (fit.outcome == Fit::Outcome::Fitted) {
        std::array<std::optional<double>, 5> stabilities;
        for (int r = 1; r <= 4; ++r)
            stabilities[static_cast<std::size_t>(r)] = fit.weights[static_cast<std::size_t>(r - 1)];
        const auto filled = smoothedAndFilled(stabilities, first->counts);
        std::copy(filled->begin(), filled->end(), fit.weights.begin());
    }
    return fit;
}

Assessment assess(const ReviewLog& log, const Weights& inForce, const FitSettings& settings,
                  const FitProgress& progress) {
    Assessment result;
    const auto n = static_cast<qint64>(log.items.size());
    result.items = static_cast<qint32>(n);
    if (n < kItemsToAssess)
        return result;
    constexpr qint64 parts = 6;
    const qint64 part = n / parts;
    qint64 grandTotal = n;
    for (qint64 i = 1; i < parts; ++i)
        grandTotal += i * part;
    grandTotal *= settings.epochs;
    qint64 before = 0;
    auto stage = [&](qint64 size) -> FitProgress {
        const qint64 offset = before;
        before += size * settings.epochs;
        if (!progress)
            return {};
        return [&progress, offset, size, grandTotal, epochs = settings.epochs](qint64 done, qint64 total) {
            const qint64 scaled = total > 0 ? done * size * epochs / total : 0;
            return progress(offset + scaled, grandTotal);
        };
    };
    auto failed = [](Fit::Outcome outcome) {
        return outcome == Fit::Outcome::Stopped ? Assessment::Verdict::Stopped
                                                : Assessment::Verdict::Diverged;
    };

    Items tested;
    std::vector<double> candidate, current;
    for (qint64 i = 0; i + 1 < parts; ++i) {
        const qint64 testFrom = (i + 1) * part;
        const qint64 testTo = i + 2 == parts ? n : (i + 2) * part;
        const Items training(log.items.begin(), log.items.begin() + testFrom);
        const Fit fit = fitWeights(log, training, settings, stage(testFrom));
        if (fit.outcome == Fit::Outcome::Stopped || fit.outcome == Fit::Outcome::Diverged) {
            result.verdict = failed(fit.outcome);
            return result;
        }
        for (qint64 k = testFrom; k < testTo; ++k) {
            const Item& item = log.items[static_cast<std::size_t>(k)];
            tested.push_back(item);
            candidate.push_back(predicted(log, item, fit.weights));
            current.push_back(predicted(log, item, inForce));
        }
    }
    const std::vector<float> even(tested.size(), 1.0f);
    result.candidate = evaluated(log, tested, candidate, even);
    result.inForce = evaluated(log, tested, current, even);

    const Fit whole = fitWeights(log, log.items, settings, stage(n));
    if (whole.outcome == Fit::Outcome::Stopped || whole.outcome == Fit::Outcome::Diverged) {
        result.verdict = failed(whole.outcome);
        return result;
    }
    result.fitted = whole.weights;
    if (whole.outcome != Fit::Outcome::Fitted) {
        result.verdict = Assessment::Verdict::Untrained;
        return result;
    }
    // First stabilities pressed against a bound: the log cannot tell them.
    // Compared as the weights are worked out, in single precision: 0.001
    // there is 0.0010000000475 in double.
    const bool bounded = std::any_of(whole.weights.begin(), whole.weights.begin() + 4, [](double s) {
        return static_cast<float>(s) <= static_cast<float>(kMinimumStability) ||
               static_cast<float>(s) >= static_cast<float>(kLargestFirstStability);
    });
    if (bounded || !std::isfinite(result.candidate.logLoss))
        result.verdict = Assessment::Verdict::Diverged;
    else
        result.verdict = result.candidate.logLoss < result.inForce.logLoss
                             ? Assessment::Verdict::Better
                             : Assessment::Verdict::NotBetter;
    if (progress)
        progress(grandTotal, grandTotal);
    return result;
}

} // namespace tirages::reviews
