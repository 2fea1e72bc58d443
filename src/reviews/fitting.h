#pragma once

// FSRS-6's parameters fitted to one player's reviews, as the optimiser of the
// FSRS project fits them: the four first stabilities found from the answers
// of each question's second day, the other parameters by Adam on the log
// loss of every answer after a first day, recent answers weighing more, with
// a pull toward the starting values. Deterministic for a given log: the
// batches are shuffled by a generator of fixed seed. QtCore alone.

#include "reviews/memorymodel.h"

#include <QHash>
#include <functional>
#include <optional>
#include <vector>

namespace tirages::reviews {

// The reviews the fit reads: each question's reviews that counted, in order,
// and one item per review after a question's first day, in the order they
// were made.
struct ReviewLog {
    struct Item {
        qint32 question = 0;
        qint32 length = 0; // the question's reviews up to this one, this one included
    };
    std::vector<std::vector<ModelReview>> questions;
    std::vector<Item> items;
    qint32 unreadable = 0; // rows of the log that were no review, left out

    std::span<const ModelReview> reviewsOf(const Item& item) const {
        return {questions[static_cast<std::size_t>(item.question)].data(),
                static_cast<std::size_t>(item.length)};
    }
};

// Builds a log from reviews given in the order they were made.
class ReviewLogBuilder {
public:
    // A review of `question` (any key), `days` after its last one (0 for its
    // first). A rating that is none, or days before the last review, is no
    // review: counted as unreadable and left out.
    void add(qint64 question, qint32 days, qint64 rating);
    ReviewLog take() { return std::move(m_log); }

private:
    ReviewLog m_log;
    QHash<qint64, qint32> m_index;
};

// Of no item at all: both 0, never NaN.
struct Evaluation {
    double logLoss = 0;
    double rmseBins = 0; // over the bins of interval, review count and lapses
};

// How well `w` predicts the items, recent ones weighing more.
Evaluation evaluate(const ReviewLog& log, const std::vector<ReviewLog::Item>& items,
                    const Weights& w);

struct Pretraining {
    std::array<double, 4> stabilities{}; // after a first « again », « hard », « good », « easy »
    std::array<qint32, 5> counts{};      // items of each first rating that found them
};
// The first stabilities from the items of a question's first day after its
// first one (those with a single review on a later day); none without any.
std::optional<Pretraining> pretrain(const ReviewLog& log,
                                    const std::vector<ReviewLog::Item>& items,
                                    double averageRecall);

struct FitSettings {
    int epochs = 5;
    int batchSize = 512;
    quint32 seed = 2023;
    double learningRate = 4e-2;
    int longestHistory = 256; // items of more reviews are left out
    double pull = 1.0;        // toward the starting values
};

// Called after each batch with the items done and to do; false stops the fit.
using FitProgress = std::function<bool(qint64 done, qint64 total)>;

struct Fit {
    enum class Outcome {
        Fitted,
        Defaults,   // too few items: the default parameters
        Pretrained, // enough for the first stabilities only
        Stopped,
        Diverged, // a parameter not a number
    };
    Outcome outcome = Outcome::Defaults;
    Weights weights = kDefaultWeights;
};

// Items the fit needs to learn more than the first stabilities.
inline constexpr qint32 kItemsToTrain = 64;

Fit fitWeights(const ReviewLog& log, const std::vector<ReviewLog::Item>& items,
               const FitSettings& settings = {}, const FitProgress& progress = {});

// The parameters fitted to the whole log, and how well they predict it
// against the parameters in force, each on answers it was not fitted on:
// the log cut in six in time order, each part from the second predicted by a
// fit on the parts before it.
struct Assessment {
    enum class Verdict {
        Better,
        NotBetter,
        TooFew,
        Untrained, // the answers left once the rarest intervals are set aside train nothing
        Stopped,
        Diverged,
    };
    Verdict verdict = Verdict::TooFew;
    Weights fitted = kDefaultWeights;
    Evaluation inForce;
    Evaluation candidate;
    qint32 items = 0;
};

// The fewest items an assessment takes: each of the six parts of the log
// then holds enough of them for a fit.
inline constexpr qint32 kItemsToAssess = 400;

Assessment assess(const ReviewLog& log, const Weights& inForce, const FitSettings& settings = {},
                  const FitProgress& progress = {});

// Parameters brought within the bounds the fit keeps them in.
Weights clipped(Weights w);

} // namespace tirages::reviews
