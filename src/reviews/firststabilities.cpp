// The four first stabilities: from the answers of each question's second
// day, and those no answer tells drawn from the others.

#include "reviews/fitparts.h"

#include <cmath>
#include <map>

namespace tirages::reviews {
using namespace fit;

namespace {

using Stabilities = std::array<std::optional<double>, 5>; // by rating, 1 to 4

// The ratios first stabilities keep over many collections.
constexpr double w1 = 0.41;
// In log space, r2 = r1^w1 · r3^(1−w1) and r3 = r2^(1−w2) · r4^w2, where the indices are ratings.
// Each fill below solves these two relations for the missing values.
constexpr double w2 = 0.54;

// Those of no answer left out, and an order from « again » to « easy »:
// of two out of order, the one of fewer answers takes the other's value.
void ordered(Stabilities& s, const std::array<qint32, 5>& counts) {
    // A rating without answers loses its value, even a computed one, so the fill treats it as
    // missing.
    for (int r = 1; r <= 4; ++r) {
        if (counts[static_cast<std::size_t>(r)] == 0)
            s[static_cast<std::size_t>(r)].reset();
    }
    // Adjacent pairs are checked first, then wider ones. With counts 10 and 3 and values 2 and 1.5
    // for ratings 1 and 2, rating 2 takes 2. On equal counts, the lower rating takes the higher
    // one's value.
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
}

// One found: the defaults scaled to it.
void filledFromOne(Stabilities& s) {
    // Called only when exactly one rating holds a value, so this scan finds it.
    int rating = 1;
    while (!s[static_cast<std::size_t>(rating)])
        ++rating;
    // If the found value is twice its default, all four become twice their defaults; they are then
    // sorted so they rise from again to easy.
    const double factor = *s[static_cast<std::size_t>(rating)] / defaultWeight(rating - 1);
    std::array<double, 4> all{};
    for (int i = 0; i < 4; ++i)
        all[static_cast<std::size_t>(i)] = defaultWeight(i) * factor;
    std::sort(all.begin(), all.end());
    for (int i = 0; i < 4; ++i)
        s[static_cast<std::size_t>(i + 1)] = all[static_cast<std::size_t>(i)];
}

// Exactly two ratings are present; the final branch is the remaining pair, ratings 1 and 2.
void filledFromTwo(Stabilities& s) {
    using std::pow;
    auto& r1 = s[1];
    auto& r2 = s[2];
    auto& r3 = s[3];
    auto& r4 = s[4];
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
        // Both middle ratings are missing, so the two relations are solved together, with sum as
        // their shared denominator.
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
}

// Exactly one rating is missing; it is solved from a relation that contains it.
void filledFromThree(Stabilities& s) {
    using std::pow;
    auto& r1 = s[1];
    auto& r2 = s[2];
    auto& r3 = s[3];
    auto& r4 = s[4];
    if (!r1)
        r1 = pow(*r2, 1 / w1) * pow(*r3, 1 - 1 / w1);
    else if (!r2)
        r2 = pow(*r1, w1) * pow(*r3, 1 - w1);
    else if (!r3)
        r3 = pow(*r2, 1 - w2) * pow(*r4, w2);
    else
        r4 = pow(*r2, 1 - 1 / w2) * pow(*r3, 1 / w2);
}

} // namespace

namespace fit {

std::optional<std::array<double, 4>> smoothedAndFilled(Stabilities s,
                                                       const std::array<qint32, 5>& counts) {
    ordered(s, counts);
    const auto found =
        std::count_if(s.begin() + 1, s.end(), [](const auto& v) { return v.has_value(); });
    // When no rating has answers, there are no stabilities.
    if (found == 0)
        return std::nullopt;
    if (found == 1)
        filledFromOne(s);
    else if (found == 2)
        filledFromTwo(s);
    else if (found == 3)
        filledFromThree(s);
    // All four ratings hold a value now; each is clamped into the first stabilities' range and
    // shifted to indices 0 to 3.
    std::array<double, 4> result{};
    for (int i = 0; i < 4; ++i)
        result[static_cast<std::size_t>(i)] = std::clamp(*s[static_cast<std::size_t>(i + 1)],
                                                         kMinimumStability, kLargestFirstStability);
    return result;
}

} // namespace fit

std::optional<Pretraining> pretrain(const ReviewLog& log, const Items& items, double average) {
    // first rating -> interval -> (answers right, answers)
    std::array<std::map<qint32, std::pair<double, double>>, 5> groups;
    // Only items whose history holds exactly one review a day or more after the first are used,
    // grouped by first rating and that review's interval.
    for (const Item& item : items) {
        if (laterDayReviews(log, item) != 1)
            continue;
        const ModelReview& second = firstLaterDayReview(log, item);
        auto& group =
            groups[static_cast<std::size_t>(log.reviewsOf(item).front().rating)][second.days];
        group.first += recalled(second) ? 1 : 0;
        group.second += 1;
    }
    // factor makes p equal 0.9 when days equals s, since (factor + 1)^decay = 0.9.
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
                // Each group's rate gets one imagined answer at the average: 3 right of 4 with an
                // average of 0.9 gives (3 + 0.9) / 5 = 0.78.
                const double recall =
                    (answers.first + average) / (n + 1); // one answer at the average
                const double p = std::pow(days / s * factor + 1, decay);
                sum -= (recall * std::log(p) + (1 - recall) * std::log(1 - p)) * n;
            }
            // Cross-entropy weighted by each group's answers, plus a pull toward the default of |s
            // − start| / 16.
            return sum + std::abs(s - start) / 16;
        };
        double low = kMinimumStability;
        double high = kLargestFirstStability;
        double best = start;
        // A ternary search over the allowed range, stopping at machine epsilon or after 1000
        // rounds. It assumes the loss has a single minimum there; if the loop never runs, best
        // stays at the default.
        for (int i = 0; high - low > std::numeric_limits<double>::epsilon() && i < 1000; ++i) {
            const double third1 = low + (high - low) / 3;
            const double third2 = high - (high - low) / 3;
            if (loss(third1) < loss(third2))
                high = third2;
            else
                low = third1;
            best = (high + low) / 2;
        }
        // Rounded through float before it is kept.
        found[static_cast<std::size_t>(rating)] = static_cast<float>(best);
    }
    const auto filled = smoothedAndFilled(found, result.counts);
    if (!filled)
        return std::nullopt;
    result.stabilities = *filled;
    return result;
}

} // namespace tirages::reviews
