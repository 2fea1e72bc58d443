// Starting a list, the life of a series as the screen shows it (set-up, the
// correction the drill makes, the end of the list), the clocks, and the
// snapshot of a training.

#include "training/rules.h"
#include "training/training.h"

#include <algorithm>

namespace tirages::training {

int Training::shownCount() const {
    return training::shownCount(m_state.drill);
}

// ---------------------------------------------------------------- list, snapshot

void Training::setBusy() {
    m_effects.push_back(Effect::busy(true));
}

void Training::start(const lists::ListContent& entries, const lists::AskedKinds& kinds) {
    m_state.seriesOnList = 0;
    m_state.secondsOnList = 0;
    m_state.kinds = kinds;
    load(questionsOf(entries));
}

TrainingSnapshot Training::snapshot() const {
    TrainingSnapshot kept;
    const Drill& drill = m_state.drill;
    kept.entries.reserve(drill.questions().size());
    for (const Question& entry : drill.questions()) {
        if (!entry.eliminated)
            kept.entries.append(entry);
    }
    kept.criterion = drill.criterion();
    kept.threshold = drill.threshold().text;
    kept.seriesDone = m_state.seriesOnList;
    kept.secondsTrained = m_state.secondsOnList;
    kept.kinds = m_state.kinds;
    return kept;
}

void Training::resume(const TrainingSnapshot& kept) {
    QList<Question> list = kept.entries;
    for (Question& entry : list)
        entry.successes = std::max<qint32>(entry.successes, 0);
    if (kept.criterion != m_state.drill.criterion())
        switchCriterion();
    m_state.drill.setCriterion(m_state.drill.criterion(), kept.threshold);
    m_state.seriesOnList = kept.seriesDone;
    m_state.secondsOnList = kept.secondsTrained;
    m_state.kinds = kept.kinds;
    // The series counted on the screen are those of the training taken up.
    m_state.seriesCount = static_cast<qint16>(
        std::clamp<qint32>(kept.seriesDone, 0, std::numeric_limits<qint16>::max()));
    load(std::move(list));
}

// The list in memory is replaced whole.
void Training::load(QList<Question> entries) {
    m_state.drill.load(std::move(entries));
    m_state.onScreen = true;
    startSeries();
}

// ---------------------------------------------------------------- series

void Training::newSeries() {
    if (m_state.phase != Phase::SeriesCorrected)
        return;
    m_effects.push_back(Effect::busy(true));
    startSeries();
}

void Training::keyOnNewSeries(Key key) {
    if (key == Key::F8)
        newSeries();
}

void Training::startSeries() {
    m_state.wordsLeftShown = wordCount(m_state.drill.questions());
    m_state.drawsLeftShown = m_state.entryCount();
    m_state.drill.drawSeries(m_seeds());
    m_state.tiles.clearSelection();
    const int shown = shownCount();
    for (int s = 0; s < kSlots; ++s) {
        SlotBoxes& boxes = m_state.boxes[static_cast<std::size_t>(s)];
        boxes.draw.clear();
        boxes.asked.clear();
        boxes.typed.clear();
        boxes.struckOut = false;
        boxes.result = SlotResult::NotJudged;
        boxes.words = 1;
        boxes.longest = -1;
        boxes.wordsFound = 0;
        boxes.extra.clear();
        boxes.answers.clear();
        boxes.kind = lists::QuestionKind::Anagram;
        boxes.kindSaid = false;
    }
    m_state.slotSeconds.fill(0);
    for (int s = 0; s < shown; ++s) {
        const auto slot = static_cast<std::size_t>(s);
        const Question& question = m_state.drill.questionIn(s);
        SlotBoxes& boxes = m_state.boxes[slot];
        boxes.draw = question.draw;
        boxes.asked = question.draw;
        boxes.words = question.words.size();
        boxes.kind = m_state.kinds.of(question.draw);
        boxes.kindSaid = m_state.kinds.said;
        if (boxes.words > 1 || question.words.front().size() > question.draw.size())
            boxes.longest = answerLimit(question);
    }

    m_effects.push_back(Effect::busy(false));
    m_state.phase = Phase::SeriesRunning;
    // The box left here belongs to the series just set up, which the player has
    // not seen yet: it is not judged. When the focus is already in the first
    // box, its arrival is handled all the same, so that the new series gets its
    // colours, its tiles and its stopwatch.
    if (m_state.focus == 0) {
        m_effects.push_back(Effect::focusAnswer(0));
        answerGotFocus(0);
    } else {
        moveFocusTo(0, false);
    }
    // Each series shows its full four minutes from the start, so that a
    // correction in its first second reads its own time, not the last series'.
    m_state.countdownShown = countdownText(kSeriesSeconds);
    m_state.secondsLeft = kSeriesSeconds;
    startTimer(Timer::Countdown);
    startTimer(Timer::Total);
}

// ---------------------------------------------------------------- correction

void Training::correct() {
    if (m_state.phase == Phase::SeriesRunning)
        correction();
}

void Training::correction() {
    stopTimer(Timer::Countdown);
    stopTimer(Timer::Stopwatch);
    m_state.phase = Phase::SeriesCorrected;

    const int shown = shownCount();
    // With an empty list no slot shows an entry and there is nothing to judge.
    if (m_state.drill.criterion() == Criterion::Seconds && shown > 0)
        judge(shown - 1);
    std::array<QString, kSlots> typed; // the judging writes the draw into an empty box
    for (int i = 0; i < shown; ++i)
        typed[static_cast<std::size_t>(i)] = m_state.boxes[static_cast<std::size_t>(i)].typed;
    const SeriesOutcome outcome = m_state.drill.correct(
        typed, m_state.slotSeconds, kSeriesSeconds - std::max<qint32>(m_state.secondsLeft, 0));
    showJudged(outcome, shown);
    if (m_state.drill.questions().isEmpty())
        listFinished();

    m_state.shown = static_cast<qint16>(shown);
    increment(m_state.seriesCount);
    increment(m_state.seriesOnList);
    m_state.timeUsed = timeUsed(m_state.countdownShown);
    m_effects.push_back(Effect::corrected());
}

// Every shown answer right or wrong. A wrong answer keeps what was typed; its
// draw box shows the words missing.
void Training::showJudged(const SeriesOutcome& outcome, int shown) {
    m_state.found = outcome.found;
    m_state.wordsFound = outcome.wordsFound;
    m_state.wordsShown = outcome.wordsShown;
    m_state.severalWords = outcome.severalWords;
    const QList<Question>& questions = m_state.drill.lastSeries().questions;
    for (int i = 0; i < shown; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        const Marking& marking = outcome.markings[slot];
        SlotBoxes& boxes = m_state.boxes[slot];
        boxes.answerLook = AnswerLook::Judged;
        boxes.answers = questions[i].words;
        boxes.wordsFound = marking.found.size();
        if (marking.right) {
            boxes.result = SlotResult::Right;
            continue;
        }
        boxes.result = SlotResult::Wrong;
        if (!boxes.typed.isEmpty())
            boxes.struckOut = true;
        else
            setAnswerText(i, boxes.draw);
        if (boxes.answers.size() > 1)
            boxes.extra = marking.extra;
        boxes.draw = marking.missing.join(u' ');
        boxes.drawLook = DrawLook::ShowsSolution;
    }
}

void Training::listFinished() {
    m_state.phase = Phase::ListFinished;
    stopTimer(Timer::Total);
    m_state.tilesShowTheEnd = true;
    m_state.wordsLeftShown = 0;
    m_state.drawsLeftShown = 0;
    layTiles(texts::bravo);
}

// ---------------------------------------------------------------- clocks

void Training::countdownEdited(const QString& text) {
    m_state.countdownShown = text;
}

void Training::totalEdited(const QString& text) {
    m_state.totalShown = text;
}

void Training::countdownTick() {
    if (m_state.focus >= 0 && m_state.phase == Phase::SeriesRunning)
        increment(m_state.slotSeconds[static_cast<std::size_t>(m_state.focus)]);
    --m_state.secondsLeft;
    m_state.countdownShown = countdownText(m_state.secondsLeft);
    if (m_state.secondsLeft <= 0)
        correction();
}

void Training::totalTick() {
    ++m_state.totalSeconds;
    m_state.totalShown = totalText(m_state.totalSeconds);
    if (m_state.onScreen)
        increment(m_state.secondsOnList);
}

void Training::stopwatchTick() {
    increment(m_state.secondsInBox);
}

} // namespace tirages::training
