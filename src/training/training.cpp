// The training's handlers for answering: the focus, the answer boxes, the
// tiles, the search box, the pause and the display options. Starting a list,
// the series and its correction are in series.cpp.

#include "training/training.h"

#include "training/rules.h"

#include <limits>

namespace tirages::training {
namespace {

void paintAtRest(SlotBoxes& slot) {
    slot.drawLook = DrawLook::AtRest;
    slot.answerLook = AnswerLook::AtRest;
}

} // namespace

QStringList TrainingState::draws() const {
    QStringList out;
    for (const Question& entry : drill.questions())
        out << entry.draw;
    return out;
}

QStringList TrainingState::expectedWords() const {
    QStringList out;
    for (const Question& entry : drill.questions())
        out << entry.words.join(u' ');
    return out;
}

QList<qint32> TrainingState::successCounts() const {
    QList<qint32> out;
    for (const Question& entry : drill.questions())
        out << entry.successes;
    return out;
}

Training::Training(SeedSource seeds) : m_seeds(std::move(seeds)) {}

Effects Training::takeEffects() {
    return std::exchange(m_effects, {});
}

void Training::startTimer(Timer timer) {
    bool& running = m_state.running[static_cast<std::size_t>(timer)];
    if (!running) {
        running = true;
        m_effects.push_back(Effect::start(timer));
    }
}

void Training::stopTimer(Timer timer) {
    bool& running = m_state.running[static_cast<std::size_t>(timer)];
    if (running) {
        running = false;
        m_effects.push_back(Effect::stop(timer));
    }
}

// ---------------------------------------------------------------- focus

void Training::answerFocused(int slot) {
    if (m_state.focus == slot)
        return;
    const int left = m_state.focus;
    m_state.focus = slot;
    if (left >= 0)
        answerLostFocus(left, true);
    answerGotFocus(slot);
}

void Training::otherControlFocused() {
    const int left = m_state.focus;
    m_state.focus = -1;
    if (left >= 0)
        answerLostFocus(left, true);
}

// The program's own moves: the screen is told to follow, and the boxes' focus
// handling runs here at once, the box left first.
void Training::moveFocusTo(int slot, bool judgeLeftBox) {
    m_effects.push_back(Effect::focusAnswer(slot));
    if (m_state.focus == slot)
        return; // no move, no focus events
    const int left = m_state.focus;
    m_state.focus = slot;
    if (left >= 0)
        answerLostFocus(left, judgeLeftBox);
    answerGotFocus(slot);
}

void Training::answerGotFocus(int slot) {
    m_state.currentSlot = static_cast<qint16>(slot);
    if (m_state.phase == Phase::SeriesRunning) {
        m_state.defaultButton = DefaultButton::NextBox;
        if (m_state.drill.criterion() == Criterion::Seconds) {
            m_state.secondsInBox = 0;
            startTimer(Timer::Stopwatch);
        }
        for (int j = 0; j < kSlots; ++j) {
            SlotBoxes& boxes = m_state.boxes[static_cast<std::size_t>(j)];
            if (j == slot) {
                boxes.drawLook = DrawLook::Current;
                boxes.answerLook = AnswerLook::Current;
            } else {
                paintAtRest(boxes);
            }
        }
    }
    // A wrong answer of several words shows every word missing in its draw
    // box: the tiles take the first of them.
    const SlotBoxes& boxes = m_state.boxes[static_cast<std::size_t>(slot)];
    layTiles(boxes.words > 1 && boxes.result == SlotResult::Wrong ? boxes.draw.section(u' ', 0, 0)
                                                                  : boxes.draw);
}

void Training::answerLostFocus(int slot, bool judgeAnswer) {
    stopTimer(Timer::Stopwatch);
    if (m_state.phase != Phase::SeriesRunning)
        return;
    // An empty slot has no entry to compare with: it is never judged.
    if (judgeAnswer && m_state.drill.criterion() == Criterion::Seconds &&
        m_state.drill.slotQuestions()[slot] >= 0)
        judge(slot);
    paintAtRest(m_state.boxes[static_cast<std::size_t>(slot)]);
}

// The answer leaving its box, judged in time or not: the light shows it.
void Training::judge(int slot) {
    const Judgement judged = m_state.drill.judgeInTime(
        slot, m_state.boxes[static_cast<std::size_t>(slot)].typed, m_state.secondsInBox);
    if (judged != Judgement::None)
        m_state.judgement = judged;
}

// ---------------------------------------------------------------- answer boxes

void Training::answerEdited(int slot, const QString& text) {
    setAnswerText(slot, text);
}

// An answer is held in the boxes' spelling. One of one word is never longer
// than the slot's draw box text, one of several never has more letters than
// its words need: the last character goes, one beep each, until it fits.
void Training::setAnswerText(int slot, const QString& text) {
    SlotBoxes& boxes = m_state.boxes[static_cast<std::size_t>(slot)];
    boxes.typed = heldText(text);
    const auto tooLong = [&boxes] {
        return boxes.longest >= 0 ? lettersOf(boxes.typed) > boxes.longest
                                  : lettersOf(boxes.typed) > boxes.draw.size();
    };
    while (tooLong()) {
        boxes.typed.chop(1);
        m_effects.push_back(Effect::beep());
    }
}

void Training::answerKeyDown(int slot, Key key) {
    switch (key) {
    case Key::Down:
        nextBox();
        break;
    case Key::Up:
        moveFocusTo(m_state.currentSlot == 0 ? kSlots - 1 : m_state.currentSlot - 1);
        break;
    case Key::F12:
        correct();
        break;
    case Key::F8:
        newSeries();
        break;
    case Key::F9:
        // Until the next series, the review of the box's answer can be turned.
        if (m_state.phase == Phase::SeriesCorrected && m_state.drill.turnRecall(slot))
            m_effects.push_back({Effect::Kind::RecallTurned});
        break;
    case Key::Other:
        break;
    }
}

void Training::enterPressed() {
    if (m_state.defaultButton == DefaultButton::NextBox)
        nextBox();
    else
        validate();
}

void Training::nextBox() {
    moveFocusTo(m_state.currentSlot == kSlots - 1 ? 0 : m_state.currentSlot + 1);
}

// The answer box being worked on stays marked while the focus is on a tile or
// in the search box.
void Training::markCurrentSlotWorkedOn() {
    SlotBoxes& current = m_state.boxes[static_cast<std::size_t>(m_state.currentSlot)];
    current.drawLook = DrawLook::AtRest;
    current.answerLook = AnswerLook::Current;
}

void Training::tileClicked(int k) {
    markCurrentSlotWorkedOn();
    m_state.tiles.click(k);
}

void Training::layTiles(const QString& draw) {
    m_state.tiles.layTiles(draw);
}

// ---------------------------------------------------------------- search box

void Training::searchBoxClicked() {
    m_state.defaultButton = DefaultButton::Validate;
    markCurrentSlotWorkedOn();
}

void Training::searchEdited(const QString& text) {
    m_state.searchText = heldText(text);
}

// For a question of several words the search box's word joins those already
// typed.
void Training::validate() {
    const SlotBoxes& boxes = m_state.boxes[static_cast<std::size_t>(m_state.currentSlot)];
    const QString typed = boxes.typed;
    setAnswerText(m_state.currentSlot, boxes.words > 1 && !typed.trimmed().isEmpty()
                                           ? typed.trimmed() + u' ' + m_state.searchText
                                           : m_state.searchText);
    m_state.searchText.clear();
    moveFocusTo(m_state.currentSlot);
    nextBox();
}

// ---------------------------------------------------------------- criterion

void Training::switchCriterion() {
    if (m_state.drill.criterion() == Criterion::Successes) {
        m_state.drill.setCriterion(Criterion::Seconds, texts::secondsThreshold);
    } else {
        m_state.drill.setCriterion(Criterion::Successes, texts::successesThreshold);
        m_state.criterionSwitched = true;
    }
}

void Training::thresholdEdited(const QString& text) {
    m_state.drill.setCriterion(m_state.drill.criterion(), text);
}

// ---------------------------------------------------------------- pause, display

void Training::togglePause() {
    if (!m_state.paused) {
        stopTimer(Timer::Countdown);
        stopTimer(Timer::Total);
        m_state.paused = true;
    } else {
        if (m_state.phase == Phase::SeriesRunning)
            startTimer(Timer::Countdown);
        startTimer(Timer::Total);
        m_state.paused = false;
    }
}

void Training::cycleFont() {
    const texts::FontStep& step =
        texts::fontCycle[static_cast<std::size_t>(m_state.nextFontStep - 1)];
    m_state.fontChosen = true;
    m_state.answersFontChosen = m_state.answersFontChosen || step.answersToo;
    m_state.italicsOff = m_state.italicsOff || step.italicsOff;
    m_state.nextFontStep = static_cast<qint16>(m_state.nextFontStep % texts::fontCycle.size() + 1);
}

void Training::showClocks(bool shown) {
    m_state.clocksShown = shown;
}

void Training::backToLauncher() {
    m_state.tilesShowTheEnd = false;
    m_state.secondsLeft = kSeriesSeconds;
    m_state.totalSeconds = 0;
    m_state.tiles.clearSelection();
    m_state.seriesCount = 0;
    m_state.countersReset = true;
    m_state.onScreen = false;
}

} // namespace tirages::training
