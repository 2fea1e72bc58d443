#pragma once

// The memory of questions: a card per question (draw and expected word) with
// its schedule of reviews, and the log of every review. The trainings review
// the answers of each series they keep, in their own transaction.

#include "lists/listfile.h"
#include "progress/memoryparameters.h"
#include "result.h"
#include "reviews/fsrs.h"
#include "training/snapshot.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <functional>
#include <optional>

class QRandomGenerator;

namespace tirages::progress {

class Connection;

// One review of a question, as the log keeps it.
struct LoggedReview {
    QDateTime at;
    reviews::Grade grade = reviews::Grade::Again;
    qint32 elapsedDays = 0;
    bool scheduled = false; // it moved the question's date
    friend bool operator==(const LoggedReview&, const LoggedReview&) = default;
};

// A card as the memory holds it.
struct StoredCard {
    qint64 id = 0;
    reviews::Card card;
};

class Memory {
public:
    // `fuzz` spreads the intervals of the reviews; none: the plain intervals.
    // The schedule works with the parameters in force.
    Memory(Connection& connection, const MemoryParameters& parameters, QRandomGenerator* fuzz);

    Result<qint32> dueCount(const QDateTime& before) const;
    // The questions due before that time, the longest due first, each with
    // the other words of its draw.
    Result<lists::ListContent> dueQuestions(const QDateTime& before) const;

    // Every word the memory holds.
    Result<QSet<QString>> words() const;
    // Words of the memory that the lexicon in force lacks: kept, but neither
    // counted due nor asked, until they are no longer left out.
    void leaveOut(QSet<QString> words) { m_leftOut = std::move(words); }
    qsizetype leftOut() const { return m_leftOut.size(); }
    // The questions given, each followed by the other words the memory holds
    // for its draw: a draw is asked with all its words.
    Result<lists::ListContent> withTheirDraws(const lists::ListContent& questions) const;
    // What the draws of these questions ask, by the exercise they were
    // answered in (the lists' draws ask their anagrams); said on the draws.
    Result<lists::AskedKinds> kindsOf(const lists::ListContent& questions) const;
    // The card of a question: Failure::Kind::Nothing when it has none.
    Result<reviews::Card> card(const lists::Entry& question) const;
    Result<StoredCard> stored(const lists::Entry& question) const;
    Result<QList<LoggedReview>> reviewLog(const lists::Entry& question) const;

    // Each answer of the series recorded as `seriesId`, a review of its
    // question at `at`.
    Result<Done> review(qint64 seriesId, const training::SeriesRecord& series, const QDateTime& at);
    // The card of a question written: over the one it had (`id`), or new.
    Result<qint64> put(const lists::Entry& question, const reviews::Card& card,
                       std::optional<qint64> id);
    // Every card that left the state of a new question, with its question.
    Result<Done>
    forEachCard(const std::function<void(const lists::Entry&, const StoredCard&)>& card) const;
    // The reviews of the series recorded at `series.at` given the grades its
    // answers say now (the player turned some after the correction): each
    // card whose grade changed replayed from its whole log, reviews made
    // since included, in one transaction.
    Result<Done> turnRecalls(const training::SeriesRecord& series);
    // The memory made anew from every answer ever recorded, replayed in order.
    Result<Done> replayAnswers();

private:
    Result<Done> replay(qint64 card, const reviews::Scheduling& scheduling);
    Result<Done> log(qint64 card, qint64 seriesId, const QDateTime& at, reviews::Grade grade,
                     const reviews::Review& done);

    Connection& m_connection;
    const MemoryParameters& m_parameters;
    QRandomGenerator* m_fuzz;
    QSet<QString> m_leftOut;
};

} // namespace tirages::progress
