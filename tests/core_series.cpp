// The training's state at start, the start of a list and the series set-up.

#include "support/testsupport.h"
#include "training/training.h"

#include <QtTest>
#include <algorithm>
#include <set>

using namespace tirages;
using namespace tirages::training;
using tirages::test::numberedEntries;

namespace {

// The entries shown by the slots of the current series.
std::vector<int> shownEntries(const Training& training) {
    std::vector<int> shown;
    for (qint16 k : training.state().drill.slotQuestions()) {
        // Values below zero mark an empty slot and are skipped; before any list is started every
        // slot holds 0, so this would then report entry 0 once for each slot.
        if (k >= 0)
            shown.push_back(k);
    }
    return shown;
}

} // namespace

// Each test drives Training only through its public calls and checks the state() and screen()
// views it exposes.
class TestSeries : public QObject {
    Q_OBJECT

private slots:
    void startsWithTheInitialValues() {
        const Training training(test::countingSeeds());
        const TrainingState& s = training.state();
        QCOMPARE(s.tiles.selected(), -1);
        QCOMPARE(s.entryCount(), 0);
        QCOMPARE(s.secondsLeft, 240);
        QCOMPARE(s.totalSeconds, 0);
        QCOMPARE(s.secondsInBox, 0);
        QCOMPARE(s.nextFontStep, 1);
        QCOMPARE(s.currentSlot, 0);
        QCOMPARE(s.seriesCount, 0);
        // Before start every slot question is 0, not the -1 that marks an empty slot once a short
        // list is started.
        QVERIFY(
            std::all_of(s.drill.slotQuestions().begin(), s.drill.slotQuestions().end(),
                        [](qint16 v) { return v == 0; }));
        for (int slot = 0; slot < kSlots; ++slot)
            QCOMPARE(s.drill.verdict(slot), FastVerdict::NotJudged);

        const ScreenView screen = training.screen();
        QVERIFY(!screen.correctEnabled);
        QVERIFY(!screen.newSeriesEnabled);
        QVERIFY(!s.isRunning(Timer::Countdown) && !s.isRunning(Timer::Total) &&
                !s.isRunning(Timer::Stopwatch));
        // The 240 seconds of secondsLeft show as minutes and seconds; the total clock also shows
        // hours.
        QCOMPARE(screen.countdownShown, QStringLiteral("4:00"));
        QCOMPARE(screen.totalShown, QStringLiteral("0:00:00"));
        QCOMPARE(screen.threshold, QStringLiteral("1"));
        QCOMPARE(screen.thresholdColour, Colour::LightMagenta);
        QCOMPARE(screen.defaultButton, DefaultButton::NextBox);
        for (const SlotView& slot : screen.slotViews) {
            QVERIFY(slot.draw.isEmpty() && slot.typed.isEmpty());
            QCOMPARE(slot.drawColour, Colour::LightCyan);
            QCOMPARE(slot.typedColour, Colour::LightOrange);
        }
    }

    void commencerLoadsTheListAndSetsUpASeries() {
        Training training(test::countingSeeds());
        // setBusy comes before start: busy(true) must be the first effect and appear only once, so
        // start adds none of its own, and busy(false) must follow once the series is set up.
        training.setBusy();
        training.start(numberedEntries(40));

        const TrainingState& s = training.state();
        QCOMPARE(s.entryCount(), 40);
        QCOMPARE(s.draws().size(), 40);
        QCOMPARE(s.expectedWords()[39], QStringLiteral("S39"));
        QCOMPARE(s.successCounts(), QList<qint32>(40, 0));

        const ScreenView screen = training.screen();
        // Nothing ran before setBusy, so the effects taken here are exactly those of setBusy and
        // start.
        const Effects effects = training.takeEffects();
        QCOMPARE(screen.wordsLeftShown, QStringLiteral("40"));
        // Busy while the list is handed over, the default pointer once the series is set up.
        QCOMPARE(effects.front(), Effect::busy(true));
        QVERIFY(std::find(effects.begin(), effects.end(), Effect::busy(false)) != effects.end());
        QCOMPARE(std::count(effects.begin(), effects.end(), Effect::busy(true)), 1);
        QVERIFY(screen.correctEnabled);
        QVERIFY(!screen.newSeriesEnabled);
        QVERIFY(!screen.scoreVisible && !screen.timeUsedVisible);
        QCOMPARE(screen.thresholdColour, Colour::SystemWindow);
        QCOMPARE(screen.countdownColour, Colour::SystemWindow);
        QCOMPARE(screen.totalColour, Colour::SystemWindow);
        QCOMPARE(s.focus, 0);
        QCOMPARE(std::count(effects.begin(), effects.end(), Effect::focusAnswer(0)), 1);
        QVERIFY(s.isRunning(Timer::Countdown) && s.isRunning(Timer::Total));
        QCOMPARE(s.secondsLeft, 240);
        QCOMPARE(s.tiles.selected(), -1);

        // Thirty different entries, each slot showing its entry's draw.
        const std::vector<int> shown = shownEntries(training);
        // A std::set drops duplicates, so its size equal to the vector's proves the thirty indices
        // are distinct.
        QCOMPARE(shown.size(), 30u);
        QCOMPARE(std::set<int>(shown.begin(), shown.end()).size(), 30u);
        for (int slot = 0; slot < kSlots; ++slot) {
            const int k = s.drill.slotQuestions()[slot];
            QVERIFY(k >= 0 && k < 40);
            // Each slot view shows the draw of the question its slot index points at in
            // questions().
            QCOMPARE(screen.slotViews[slot].draw, s.drill.questions()[k].draw);
            QVERIFY(screen.slotViews[slot].typed.isEmpty());
            QCOMPARE(s.drill.verdict(slot), FastVerdict::NotJudged);
        }
    }

    // Sizes up to the thirty slots a 40-entry list fills: 0 leaves every slot at -1, 30 fills each
    // one.
    void shortListsFillTheFirstSlotsOnly_data() {
        QTest::addColumn<int>("count");
        QTest::newRow("empty list") << 0;
        QTest::newRow("one entry") << 1;
        QTest::newRow("twelve entries") << 12;
        QTest::newRow("exactly thirty") << 30;
    }
    void shortListsFillTheFirstSlotsOnly() {
        QFETCH(int, count);
        Training training(test::countingSeeds());
        training.start(numberedEntries(count));
        const TrainingState& s = training.state();
        // Every entry once, in slots 0 to count - 1; the rest stay empty.
        std::set<int> seen;
        for (int slot = 0; slot < kSlots; ++slot) {
            const int k = s.drill.slotQuestions()[slot];
            QCOMPARE(s.drill.verdict(slot), FastVerdict::NotJudged);
            if (slot < count) {
                QVERIFY(k >= 0 && k < count);
                seen.insert(k);
            } else {
                QCOMPARE(k, -1);
                QVERIFY(training.screen().slotViews[slot].draw.isEmpty());
            }
        }
        // count distinct indices, each below count, means every entry was placed exactly once.
        QCOMPARE(static_cast<int>(seen.size()), count);
        // Even with nothing to show, the series runs.
        QVERIFY(training.screen().correctEnabled);
        QCOMPARE(training.state().focus, 0);
        QVERIFY(training.state().isRunning(Timer::Countdown));
    }

    void drawIsUniform() {
        // 4000 series of 30 out of 40: every entry should be shown 3000 times,
        // and slot 0 should take each entry about 100 times.
        constexpr int kSeries = 4000;
        quint64 seed = 0;
        // The lambda holds seed by reference and returns 1, 2, 3 and so on; start and each
        // newSeries take one, so every series has its own seed.
        Training training([&seed] { return ++seed; });
        training.start(numberedEntries(40));
        std::array<int, 40> shown{};
        std::array<int, 40> first{};
        for (int series = 0; series < kSeries; ++series) {
            if (series > 0) {
                // correct is needed first because newSeries does nothing until a correction
                // enables it, as restartDoesNothingWhileDisabled checks.
                training.correct(); // nothing answered: nothing leaves the list
                training.newSeries();
            }
            for (int k : shownEntries(training))
                ++shown[k];
            ++first[training.state().drill.slotQuestions()[0]];
        }
        // A tolerance of 150 is 5% of the 3000 expected showings.
        for (int count : shown)
            QVERIFY2(std::abs(count - 3000) < 150, qPrintable(QString::number(count)));
        // Chi-square with 39 degrees of freedom: 80 is far beyond the 99.99th percentile.
        double chi2 = 0;
        // Each term is (observed - expected)² / expected with 100 expected; forty entries give the
        // 39 degrees of freedom.
        for (int count : first)
            chi2 += (count - 100.0) * (count - 100.0) / 100.0;
        QVERIFY2(chi2 < 80, qPrintable(QString::number(chi2)));
    }

    void eachSetUpTakesAFreshSeed() {
        int seedsTaken = 0;
        // The seed source counts its calls and always returns 7: start and newSeries take one
        // each, and the same seed rebuilds the same thirty slots.
        Training a([&seedsTaken] {
            ++seedsTaken;
            return quint64{7};
        });
        a.start(numberedEntries(100));
        const auto firstSeries = a.state().drill.slotQuestions();
        a.correct();
        a.newSeries();
        QCOMPARE(seedsTaken, 2);
        // The same seed gives the same series.
        QCOMPARE(a.state().drill.slotQuestions(), firstSeries);

        Training b(test::countingSeeds());
        b.start(numberedEntries(100));
        const auto other = b.state().drill.slotQuestions();
        b.correct();
        b.newSeries();
        // With countingSeeds the second set-up gets another seed and, drawing from 100 entries,
        // another series.
        QVERIFY(b.state().drill.slotQuestions() != other);
    }

    void totalClockIsStartedOnceAndNeverReset() {
        Training training(test::countingSeeds());
        training.start(numberedEntries(40));
        // The counter is made after the first start, so zero Total starts means neither correct,
        // newSeries nor a second start restarts the total clock, while isRunning shows it still
        // runs.
        test::EffectCounter effects(training);
        training.correct();
        training.newSeries();
        training.start(numberedEntries(5));
        QCOMPARE(effects.starts(Timer::Total), 0);
        QVERIFY(training.state().isRunning(Timer::Total));
    }

    void aNewListReplacesTheOldOne() {
        Training training(test::countingSeeds());
        training.start(numberedEntries(40));
        // An entry with an empty draw is kept: the count is 2, draws() holds "" second, and
        // success counts start again at zero.
        lists::ListContent shorter = {{"XY", "YX"}, {"", "GONE"}};
        training.start(shorter);
        QCOMPARE(training.state().entryCount(), 2);
        QCOMPARE(training.state().draws(), (QStringList{"XY", ""}));
        QCOMPARE(training.state().successCounts(), (QList<qint32>{0, 0}));
        QCOMPARE(training.screen().wordsLeftShown, QStringLiteral("2"));
    }

    void restartDoesNothingWhileDisabled() {
        int seedsTaken = 0;
        Training training([&seedsTaken] { return quint64(++seedsTaken); });
        training.start(numberedEntries(40));
        const auto series = training.state().drill.slotQuestions();
        // Before any correct, both newSeries and F8 are ignored: seedsTaken stays at the one seed
        // start took, and the slots are unchanged.
        training.newSeries();
        training.keyOnNewSeries(Key::F8);
        QCOMPARE(seedsTaken, 1);
        QCOMPARE(training.state().drill.slotQuestions(), series);
    }
};

// Builds main with a QCoreApplication; the .moc include serves the Q_OBJECT class declared in this
// .cpp.
QTEST_GUILESS_MAIN(TestSeries)
#include "core_series.moc"
