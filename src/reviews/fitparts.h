#pragma once

// What the fit's parts share (fitting.cpp, firststabilities.cpp,
// descent.cpp): how an item of the log is read, and the two steps the whole
// fit is made of. Internal to reviews/.

#include "reviews/fitting.h"

#include <algorithm>
#include <optional>

namespace tirages::reviews::fit {

using Item = ReviewLog::Item;
using Items = std::vector<Item>;

inline constexpr double kLargestFirstStability = 100;

// The default parameters as the optimiser holds them, in single precision.
inline double defaultWeight(int i) {
    return static_cast<double>(static_cast<float>(kDefaultWeights[static_cast<std::size_t>(i)]));
}

inline const ModelReview& current(const ReviewLog& log, const Item& item) {
    return log.reviewsOf(item).back();
}

inline qint32 laterDayReviews(const ReviewLog& log, const Item& item) {
    const auto reviews = log.reviewsOf(item);
    return static_cast<qint32>(std::count_if(reviews.begin(), reviews.end(),
                                             [](const ModelReview& r) { return r.days >= 1; }));
}

inline const ModelReview& firstLaterDayReview(const ReviewLog& log, const Item& item) {
    const auto reviews = log.reviewsOf(item);
    return *std::find_if(reviews.begin(), reviews.end(),
                         [](const ModelReview& r) { return r.days >= 1; });
}

inline bool recalled(const ModelReview& review) {
    return review.rating > 1;
}

// Weights of the items in their order, the later weighing more.
std::vector<float> recencyWeights(std::size_t count);

// Missing first stabilities drawn from the others, on the ratios they keep
// over many collections; an order kept from « again » to « easy ». None when
// no rating has any.
std::optional<std::array<double, 4>> smoothedAndFilled(std::array<std::optional<double>, 5> s,
                                                       const std::array<qint32, 5>& counts);

// The parameters other than the first stabilities and the same-day ones,
// by Adam over shuffled batches of items of close lengths; the epoch whose
// loss is lowest gives them.
Fit trained(const ReviewLog& log, const Items& items, const Weights& start,
            const FitSettings& settings, const FitProgress& progress);

} // namespace tirages::reviews::fit
