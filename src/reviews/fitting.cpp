/*
 * Fits the memory model's weights to a review log and judges whether they beat the weights in
 * force. ReviewLogBuilder turns answers into per-question histories and items, each item being a
 * later answer given a day or more after the one before it. prepared sets aside rare or long
 * second-day intervals. pretrain then finds the first four stabilities, and trained refines the
 * rest when there are enough items. assess backtests by fitting on growing prefixes and scoring
 * the next part, then fits the whole log, while Stages merges each fit's progress into one figure.
 */
#include "reviews/fitting.h"

#include "reviews/fitparts.h"
#include "reviews/fsrs.h"

#include <QSet>
#include <algorithm>
#include <cmath>
#include <map>

namespace tirages::reviews {
using namespace fit;
namespace {

// The history before the item gives a memory state; the recall chance at the item's own interval
// is the prediction.
double predicted(const ReviewLog& log, const Item& item, const Weights& w) {
    const auto reviews = log.reviewsOf(item);
    const MemoryState state = stateAfter(w, reviews.first(reviews.size() - 1));
    return recallChance(w, reviews.back().days, state.stability);
}

// Bins of close intervals, review counts and lapses, on geometric steps.
std::tuple<qint64, qint64, qint64> binOf(const ReviewLog& log, const Item& item) {
    // step rounds x down to a power of base, then scales it. For 10 days with base 3.62, the
    // exponent is floor(2.30 / 1.29) = 1, so the step is 248 · 3.62, rounded to 898. Items share a
    // bin when all three steps match.
    auto step = [](double x, double base, double scale) {
        return std::llround(scale * std::pow(base, std::floor(std::log(x) / std::log(base))));
    };
    const auto reviews = log.reviewsOf(item);
    const qint64 days = step(reviews.back().days, 3.62, 248);
    const qint64 length = step(laterDayReviews(log, item) + 1.0, 1.89, 1.99);
    // Lapses are wrong answers a day or more apart, found before the item's own answer. A history
    // with none gets bin 0 rather than a step.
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

// The log loss is the weighted mean of per-item losses. The second figure is the root mean square
// of each bin's gap between mean prediction and mean outcome, weighted by the bin's total weight.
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
        // A prediction of exactly 0 or 1 against the opposite outcome makes this infinite; assess
        // reads a non-finite loss as divergence.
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

// The share of items answered right at their own review; 0 when there are no items.
double averageRecall(const ReviewLog& log, const Items& items) {
    if (items.empty())
        return 0;
    const auto right = std::count_if(
        items.begin(), items.end(), [&](const Item& item) { return recalled(current(log, item)); });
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
// Only items whose history has exactly one later-day review are grouped, by first rating and by
// the interval of that review.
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
        // enough is 5 % of the rating's answers, but at least 20: with 1000 answers it is 50. The
        // rarest groups are removed while the removed total stays below enough. Every group after
        // that is kept unless it has fewer than 6 answers or its interval passes 100 days (365 for
        // rating 4).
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
    // Items with exactly one later-day review enter only through firstDays above. The others join
    // unless their question's second-day interval was set aside.
    for (const Item& item : items) {
        if (laterDayReviews(log, item) != 1 &&
            (laterDayReviews(log, item) == 0 ||
             !setAside[static_cast<std::size_t>(log.reviewsOf(item).front().rating)].contains(
                 bucket(firstLaterDayReview(log, item).days))))
            result.training.push_back(item);
    }
    return result;
}

} // namespace

namespace fit {

// The weight rises with the cube of position, from 0.25 for the first item to 1 for the last. With
// 5 items the weights are 0.25, 0.262, 0.344, 0.566 and 1. A single item gets 0.25, because the
// divisor is held at 1.
std::vector<float> recencyWeights(std::size_t count) {
    const float last = std::max(static_cast<float>(count) - 1, 1.0f);
    std::vector<float> weights(count);
    for (std::size_t i = 0; i < count; ++i) {
        const float share = static_cast<float>(i) / last;
        weights[i] = 0.25f + 0.75f * share * share * share;
    }
    return weights;
}

} // namespace fit

// An answer with an invalid grade or negative days is only counted as unreadable. A question new
// to the index gets the next slot.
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
    // The first answer of a question is stored with 0 days, whatever was given. Each later answer
    // a day or more apart becomes an item that points at the history up to and including it.
    reviews.push_back({reviews.empty() ? 0 : days, static_cast<qint8>(rating)});
    if (reviews.size() > 1 && days >= 1)
        m_log.items.push_back({*found, static_cast<qint32>(reviews.size())});
}

// Each weight is clamped into its own range. The first four are the first stabilities, bounded
// like those the pretraining finds.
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
    // Evaluated on the same items a fit trains on, with recency weights and single-precision
    // predictions.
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

Fit fitWeights(const ReviewLog& log, const Items& items, const FitSettings& settings,
               const FitProgress& progress) {
    const Prepared data = prepared(log, items);
    // Fewer than 8 training items give a default Fit.
    if (data.training.size() < 8)
        return {};
    // The training items' average recall is the prior that each second-day group is pulled toward.
    const auto first = pretrain(log, data.firstDays, averageRecall(log, data.training));
    if (!first)
        return {};
    Weights start = kDefaultWeights;
    std::copy(first->stabilities.begin(), first->stabilities.end(), start.begin());
    // When the training items are only the second-day ones, or fewer than kItemsToTrain, the
    // pretrained start is the result.
    if (data.training.size() == data.firstDays.size() ||
        data.training.size() < static_cast<std::size_t>(kItemsToTrain))
        return {Fit::Outcome::Pretrained, start};
    // No same-day path: a lapse keeps at most the stability it had.
    std::fill(start.begin() + 17, start.begin() + 20, 0.0);
    Fit fit = trained(log, data.training, start, settings, progress);
    // trained leaves the first four weights to clipping alone; they pass again through ordering
    // and clamping, using the pretraining's counts. All four are present, so filled always holds a
    // value.
    if (fit.outcome == Fit::Outcome::Fitted) {
        std::array<std::optional<double>, 5> stabilities;
        for (int r = 1; r <= 4; ++r)
            stabilities[static_cast<std::size_t>(r)] = fit.weights[static_cast<std::size_t>(r - 1)];
        const auto filled = smoothedAndFilled(stabilities, first->counts);
        std::copy(filled->begin(), filled->end(), fit.weights.begin());
    }
    return fit;
}

namespace {

// An assessment's fits said as one progress, each fit's share its items.
class Stages {
public:
    // The backtest fits train on 1 to parts−1 parts, and the last fit trains on every item. With
    // 600 items and 6 parts, part is 100 and the total is 600 + 1500 = 2100 items, times the
    // epochs.
    Stages(qint64 items, qint64 parts, const FitSettings& settings, const FitProgress& progress)
        : m_epochs(settings.epochs), m_progress(progress) {
        const qint64 part = items / parts;
        m_total = items;
        for (qint64 i = 1; i < parts; ++i)
            m_total += i * part;
        m_total *= m_epochs;
    }

    // Each fit gets a callback that maps its own done/total onto its share, starting where the
    // previous share ended. The offset advances even without a callback, and the callback captures
    // this, so the Stages must outlive the fit.
    FitProgress next(qint64 size) {
        const qint64 offset = m_before;
        m_before += size * m_epochs;
        if (!m_progress)
            return {};
        return [this, offset, size](qint64 done, qint64 total) {
            const qint64 scaled = total > 0 ? done * size * m_epochs / total : 0;
            return m_progress(offset + scaled, m_total);
        };
    }

    void finished() const {
        if (m_progress)
            m_progress(m_total, m_total);
    }

private:
    qint64 m_epochs;
    // Held by reference, so the caller's progress must outlive the Stages.
    const FitProgress& m_progress;
    qint64 m_total = 0;
    qint64 m_before = 0;
};

bool failed(Fit::Outcome outcome) {
    return outcome == Fit::Outcome::Stopped || outcome == Fit::Outcome::Diverged;
}

Assessment::Verdict verdictOf(Fit::Outcome failure) {
    return failure == Fit::Outcome::Stopped ? Assessment::Verdict::Stopped
                                            : Assessment::Verdict::Diverged;
}

// The log cut in `parts` in time order, each part from the second predicted
// by a fit on the parts before it and by the parameters in force: both
// evaluated into `result`. The outcome of a fit that failed, if one did.
std::optional<Fit::Outcome> backtested(const ReviewLog& log, const Weights& inForce, qint64 parts,
                                       const FitSettings& settings, Stages& stages,
                                       Assessment& result) {
    const auto n = static_cast<qint64>(log.items.size());
    // With 605 items, part is 101 − 1 = 100. Fit i trains on the first (i+1)·100 items and tests
    // the next 100, except the last test, which runs from 500 to 604 so the remainder is scored.
    const qint64 part = n / parts;
    Items tested;
    std::vector<double> candidate, current;
    for (qint64 i = 0; i + 1 < parts; ++i) {
        const qint64 testFrom = (i + 1) * part;
        const qint64 testTo = i + 2 == parts ? n : (i + 2) * part;
        const Items training(log.items.begin(), log.items.begin() + testFrom);
        const Fit fit = fitWeights(log, training, settings, stages.next(testFrom));
        if (failed(fit.outcome))
            return fit.outcome;
        for (qint64 k = testFrom; k < testTo; ++k) {
            const Item& item = log.items[static_cast<std::size_t>(k)];
            tested.push_back(item);
            candidate.push_back(predicted(log, item, fit.weights));
            current.push_back(predicted(log, item, inForce));
        }
    }
    // The tested items weigh evenly here, unlike the recency weights evaluate uses.
    const std::vector<float> even(tested.size(), 1.0f);
    result.candidate = evaluated(log, tested, candidate, even);
    result.inForce = evaluated(log, tested, current, even);
    return std::nullopt;
}

// First stabilities pressed against a bound: the log cannot tell them.
// Compared as the weights are worked out, in single precision: 0.001 there
// is 0.0010000000475 in double.
bool firstStabilitiesBounded(const Weights& w) {
    return std::any_of(w.begin(), w.begin() + 4, [](double s) {
        return static_cast<float>(s) <= static_cast<float>(kMinimumStability) ||
               static_cast<float>(s) >= static_cast<float>(kLargestFirstStability);
    });
}

} // namespace

Assessment assess(const ReviewLog& log, const Weights& inForce, const FitSettings& settings,
                  const FitProgress& progress) {
    Assessment result;
    const auto n = static_cast<qint64>(log.items.size());
    result.items = static_cast<qint32>(n);
    // Below kItemsToAssess, only the item count is filled in.
    if (n < kItemsToAssess)
        return result;
    constexpr qint64 parts = 6;
    Stages stages(n, parts, settings, progress);
    if (const auto failure = backtested(log, inForce, parts, settings, stages, result)) {
        result.verdict = verdictOf(*failure);
        return result;
    }
    // The whole-log fit gives the offered weights; its progress share is the n items that Stages
    // counts last.
    const Fit whole = fitWeights(log, log.items, settings, stages.next(n));
    if (failed(whole.outcome)) {
        result.verdict = verdictOf(whole.outcome);
        return result;
    }
    result.fitted = whole.weights;
    // A fit that was only pretrained keeps its weights but is judged Untrained.
    if (whole.outcome != Fit::Outcome::Fitted) {
        result.verdict = Assessment::Verdict::Untrained;
        return result;
    }
    // The verdict compares the backtest's log losses, not the whole fit's: only a strictly lower
    // loss is Better.
    if (firstStabilitiesBounded(whole.weights) || !std::isfinite(result.candidate.logLoss))
        result.verdict = Assessment::Verdict::Diverged;
    else
        result.verdict = result.candidate.logLoss < result.inForce.logLoss
                             ? Assessment::Verdict::Better
                             : Assessment::Verdict::NotBetter;
    // Progress is brought to full only once a verdict among Diverged, Better and NotBetter is
    // reached.
    stages.finished();
    return result;
}

} // namespace tirages::reviews
