/*
 * Keeps a list's questions and runs series over them: load filters the list, drawSeries fills up
 * to kSlots slots with question indices from a seeded draw, judgeInTime judges boxes one at a time
 * under the seconds criterion, and correct marks every shown box, eliminates and removes
 * questions, then records the series. Slot indices into m_questions hold only from drawSeries
 * until the removal at the end of correct, so correct and record read them before removing. The
 * record keeps each slot's range of answers, which turnRecall and recallOf use to turn and read
 * that slot's review.
 */
#include "training/drill.h"

#include "training/rules.h"
#include "training/seriesrandom.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace tirages::training {

Threshold Threshold::of(const QString& text) {
    return {text, numericValue(text)};
}

void Drill::load(QList<Question> questions) {
    // all_of is true on an empty word list, so a question with no word at all is dropped, as well
    // as one whose words are all blanks.
    questions.removeIf([](const Question& question) {
        return std::all_of(question.words.cbegin(), question.words.cend(),
                           [](const QString& word) { return word.trimmed().isEmpty(); });
    });
    for (Question& question : questions)
        question.eliminated = question.draw.isEmpty();
    m_questions = std::move(questions);
    // Computed after the drop, so only the questions kept count.
    m_severalWords =
        std::any_of(m_questions.cbegin(), m_questions.cend(),
                    [](const Question& question) { return question.words.size() > 1; });
}

void Drill::setCriterion(Criterion criterion, const QString& threshold) {
    m_criterion = criterion;
    m_threshold = Threshold::of(threshold);
}

void Drill::drawSeries(quint64 seed) {
    // Slots past shownCount keep -1, and every verdict starts over for the new series.
    m_slotQuestion.fill(-1);
    m_verdicts.fill(FastVerdict::NotJudged);
    std::vector<qint16> pool(static_cast<std::size_t>(m_questions.size()));
    std::iota(pool.begin(), pool.end(), qint16{0});
    SeriesRandom random(seed);
    for (int s = 0; s < shownCount(*this); ++s) {
        // p is a position in what is left of the pool; erasing it keeps a question from being
        // drawn twice. With pool {0,1,2} and p = 1, the slot gets question 1 and the pool becomes
        // {0,2}.
        const auto p = random.index(static_cast<qsizetype>(pool.size()));
        m_slotQuestion[static_cast<std::size_t>(s)] = pool[static_cast<std::size_t>(p)];
        pool.erase(pool.begin() + p);
    }
}

Judgement Drill::judgeInTime(int slot, const QString& typed, qint32 seconds) {
    const Question& question = questionIn(slot);
    // With threshold 4 and a question of two words, 7 seconds is fast and 8 is not. The answer is
    // marked only when it was fast.
    const bool fast = m_threshold.value * static_cast<double>(question.words.size()) > seconds;
    FastVerdict& verdict = m_verdicts[static_cast<std::size_t>(slot)];
    if (!(fast && mark(question, typed).right)) {
        verdict = FastVerdict::Failed;
        return Judgement::No;
    }
    // Right and fast after an earlier failure in the same series: the verdict stays Failed and the
    // light is left as it was.
    if (verdict == FastVerdict::Failed)
        return Judgement::None;
    verdict = FastVerdict::InTime;
    return Judgement::Ok;
}

SeriesOutcome Drill::correct(const std::array<QString, kSlots>& typed,
                             const std::array<qint32, kSlots>& seconds, qint32 secondsUsed) {
    SeriesOutcome outcome;
    const bool bySeconds = m_criterion == Criterion::Seconds;
    for (int i = 0; i < shownCount(*this); ++i) {
        const auto slot = static_cast<std::size_t>(i);
        Question& question = m_questions[m_slotQuestion[slot]];
        const Marking& marking = outcome.markings[slot] = mark(question, typed[slot]);
        outcome.wordsFound += static_cast<qint32>(marking.found.size());
        outcome.wordsShown += static_cast<qint32>(question.words.size());
        outcome.severalWords = outcome.severalWords || question.words.size() > 1;
        if (!marking.right)
            continue;
        increment(outcome.found);
        // Under the seconds criterion successes are not counted; elimination comes from the
        // verdicts below.
        if (bySeconds)
            continue;
        increment(question.successes);
        // A question goes once its successes reach the threshold: with threshold 3, a question at
        // 2 successes that is found again reaches 3 and is eliminated.
        if (!(m_threshold.value > static_cast<double>(question.successes)))
            question.eliminated = true;
    }
    if (bySeconds) {
        for (int i = 0; i < shownCount(*this); ++i) {
            if (m_verdicts[static_cast<std::size_t>(i)] == FastVerdict::InTime)
                m_questions[m_slotQuestion[std::size_t(i)]].eliminated = true;
        }
    }
    // Recorded while m_slotQuestion still indexes the list as drawn; the removal below shifts
    // indices, so the slots are stale until the next drawSeries.
    record(outcome, typed, seconds, secondsUsed);
    // This also removes the questions that load marked eliminated for having no draw.
    m_questions.removeIf([](const Question& question) { return question.eliminated; });
    return outcome;
}

// Taken before the eliminated questions go: each word a question of the
// memory of its own. A word typed shares the box's seconds with the other
// words typed; a word missed is wrong.
void Drill::record(const SeriesOutcome& outcome, const std::array<QString, kSlots>& typed,
                   const std::array<qint32, kSlots>& seconds, qint32 secondsUsed) {
    SeriesRecord series;
    series.found = outcome.found;
    series.shown = static_cast<qint16>(shownCount(*this));
    series.secondsUsed = secondsUsed;
    series.criterion = m_criterion;
    series.threshold = m_threshold.text;
    for (int i = 0; i < shownCount(*this); ++i) {
        const auto slot = static_cast<std::size_t>(i);
        const Question& question = questionIn(i);
        series.questions.append(question);
        const Marking& marking = outcome.markings[slot];
        const auto typedWords = static_cast<qint32>(std::max<qsizetype>(marking.typedWords, 1));
        // The box's seconds are split evenly over the distinct words typed, rounded to nearest: 7
        // seconds over 2 words gives (7 + 1) / 2 = 4.
        const qint32 shared = (seconds[slot] + typedWords / 2) / typedWords;
        // Half-open range of this slot's answers in series.answers, one per word of its question.
        m_answersOf[slot] = {series.answers.size(), series.answers.size() + question.words.size()};
        for (qsizetype w = 0; w < question.words.size(); ++w) {
            const bool found = marking.found.contains(question.words[w]);
            // Each answer carries the whole text of the box; a found word gets the shared seconds,
            // a missed one the box's full seconds.
            series.answers.append({question.entryOf(w), question.lines.value(w), typed[slot], found,
                                   found ? shared : seconds[slot]});
        }
    }
    // Empty ranges for unshown slots make turnRecall return false and recallOf give AsAnswered.
    for (int i = shownCount(*this); i < kSlots; ++i)
        m_answersOf[static_cast<std::size_t>(i)] = {};
    m_lastSeries = std::move(series);
}

bool Drill::turnRecall(int slot) {
    if (slot < 0 || slot >= kSlots)
        return false;
    const auto [from, to] = m_answersOf[static_cast<std::size_t>(slot)];
    if (from == to)
        return false;
    // Read from the slot's first answer, since every answer of a slot is set to the same recall
    // below.
    const Recall now = recallOf(slot);
    const bool right =
        std::all_of(m_lastSeries.answers.begin() + from, m_lastSeries.answers.begin() + to,
                    [](const SeriesRecord::Answer& a) { return a.right; });
    // A slot of two words with one missed turns AsAnswered, then Known, then back to AsAnswered.
    const Recall next = now != Recall::AsAnswered ? Recall::AsAnswered
                        : right                   ? Recall::ToReview
                                                  : Recall::Known;
    for (qsizetype a = from; a < to; ++a)
        m_lastSeries.answers[a].recall = next;
    return true;
}

Recall Drill::recallOf(int slot) const {
    if (slot < 0 || slot >= kSlots)
        return Recall::AsAnswered;
    const auto [from, to] = m_answersOf[static_cast<std::size_t>(slot)];
    return from == to ? Recall::AsAnswered : m_lastSeries.answers[from].recall;
}

} // namespace tirages::training
