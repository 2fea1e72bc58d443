#pragma once

// The drill of a list, without a screen: its questions, the series drawn
// from them, the judging of a series' answers, elimination by successes or by
// speed, and the record of each series corrected. It knows no caption, no
// colour and no font; seconds arrive as counts, randomness as a seed. The
// training screen's model (training.h) shows what it decides.

#include "training/questions.h"
#include "training/snapshot.h"

#include <QList>
#include <QString>
#include <array>

namespace tirages::training {

inline constexpr int kSlots = 30; // the most questions a series shows

// The threshold of the criterion: the text the player typed, and its numeric
// value (the leading number of the text, 0 when there is none).
struct Threshold {
    QString text;
    double value = 0;
    static Threshold of(const QString& text);
    friend bool operator==(const Threshold&, const Threshold&) = default;
};

// Whether an answer was found fast enough, under the seconds criterion: once
// failed, it stays failed for the series.
enum class FastVerdict { NotJudged, Failed, InTime };

// The judging light: nothing judged yet, "OK" or "NO".
enum class Judgement { None, Ok, No };

// What the correction made of a series: each box shown against its question.
struct SeriesOutcome {
    std::array<Marking, kSlots> markings; // of the boxes shown
    qint16 found = 0;                     // questions right
    qint32 wordsFound = 0;                // words found...
    qint32 wordsShown = 0;                // ...of so many
    bool severalWords = false;            // a question of several words was shown
};

class Drill {
public:
    // A list in the order of its file. A question without a word has nothing
    // to answer (a training kept before such lines were refused): it is
    // dropped. One without a draw has nothing to show: it leaves at the first
    // correction.
    void load(QList<Question> questions);
    const QList<Question>& questions() const { return m_questions; }
    // One of its questions has several words.
    bool severalWordsInList() const { return m_severalWords; }

    Criterion criterion() const { return m_criterion; }
    const Threshold& threshold() const { return m_threshold; }
    void setCriterion(Criterion criterion, const QString& threshold);

    // A new series: up to kSlots questions drawn without replacement, each
    // slot one of those not drawn yet, uniformly.
    void drawSeries(quint64 seed);
    // The question each slot shows, by its index; -1 for an empty slot.
    const std::array<qint16, kSlots>& slotQuestions() const { return m_slotQuestion; }
    const Question& questionIn(int slot) const {
        return m_questions[m_slotQuestion[std::size_t(slot)]];
    }
    FastVerdict verdict(int slot) const { return m_verdicts[std::size_t(slot)]; }

    // Under the seconds criterion, an answer judged as it leaves its box after
    // `seconds`: a question of k words is fast when its whole answer took
    // less than k times the threshold. What the light shows then; None: as
    // it was (a right answer after a failure stays failed).
    Judgement judgeInTime(int slot, const QString& typed, qint32 seconds);

    // The series corrected with what each box holds and the seconds it held
    // the focus: a success more for each question found under the successes
    // criterion, the questions that reach the threshold (or were found in
    // time) eliminated and removed, the series recorded.
    SeriesOutcome correct(const std::array<QString, kSlots>& typed,
                          const std::array<qint32, kSlots>& seconds, qint32 secondsUsed);
    const SeriesRecord& lastSeries() const { return m_lastSeries; }
    // The review of the last series' question in `slot` turned: answered
    // right, « À revoir »; otherwise « Je le savais »; turned again, as
    // answered. False when the slot showed no question.
    bool turnRecall(int slot);
    Recall recallOf(int slot) const;

private:
    void record(const SeriesOutcome& outcome, const std::array<QString, kSlots>& typed,
                const std::array<qint32, kSlots>& seconds, qint32 secondsUsed);

    QList<Question> m_questions;
    bool m_severalWords = false;
    Criterion m_criterion = Criterion::Successes;
    Threshold m_threshold = Threshold::of(QStringLiteral("1"));
    std::array<qint16, kSlots> m_slotQuestion{};
    std::array<FastVerdict, kSlots> m_verdicts{};
    SeriesRecord m_lastSeries;
    std::array<std::pair<qsizetype, qsizetype>, kSlots> m_answersOf{}; // of m_lastSeries, by slot
};

// The slots a series of `drill` shows: as many as its questions, up to kSlots.
inline int shownCount(const Drill& drill) {
    return static_cast<int>(std::min<qsizetype>(drill.questions().size(), kSlots));
}

} // namespace tirages::training
