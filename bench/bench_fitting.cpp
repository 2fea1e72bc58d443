// The fit of the memory's parameters to a player's log of a hundred thousand
// reviews (the reference log of tools/fsrs-fits.mjs): the whole assessment the
// window runs, six fits and two evaluations; and one evaluation alone.

#include "support/reviewlogs.h"

#include <QJsonObject>
#include <benchmark/benchmark.h>

using namespace tirages;

namespace {

const reviews::ReviewLog& hundredThousandReviews() {
    static const reviews::ReviewLog log = test::logOf(
        test::referenceLogs(QStringLiteral(TIRAGES_SOURCE_DIR "/tests/data/fsrs-fits.json"))[3]
            .toObject()["questions"]
            .toArray());
    return log;
}

void assessAHundredThousandReviews(benchmark::State& state) {
    const reviews::ReviewLog& log = hundredThousandReviews();
    for (auto _ : state) {
        const reviews::Assessment done = reviews::assess(log, reviews::kDefaultWeights);
        if (done.verdict == reviews::Assessment::Verdict::TooFew)
            state.SkipWithError("the reference log is missing");
        benchmark::DoNotOptimize(done);
    }
    state.counters["items"] = static_cast<double>(log.items.size());
}
BENCHMARK(assessAHundredThousandReviews)->Unit(benchmark::kMillisecond)->Iterations(3);

void evaluateAHundredThousandReviews(benchmark::State& state) {
    const reviews::ReviewLog& log = hundredThousandReviews();
    for (auto _ : state)
        benchmark::DoNotOptimize(reviews::evaluate(log, log.items, reviews::kDefaultWeights));
}
BENCHMARK(evaluateAHundredThousandReviews)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
