// The memory of questions in the store: cards and their log kept with the
// series they come from, the questions due, and the answers recorded before
// the memory existed replayed into the same cards as live reviews.

#include "progress/store.h"
#include "session/carrying.h"
#include "session/memoryfit.h"
#include "session/sittings.h"
#include "reviews/grades.h"
#include "support/progresssupport.h"
#include "support/lexiconchoice.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSignalSpy>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>
#include <thread>

using namespace tirages;
using namespace tirages::training;
using progress::Store;
using reviews::Grade;

namespace {

struct Answered {
    const char* draw;
    const char* expected;
    bool right;
    qint32 seconds;
};

SeriesRecord series(const QDateTime& at, std::initializer_list<Answered> answers) {
    SeriesRecord record;
    record.at = at;
    for (const Answered& a : answers) {
        const lists::Entry entry{QString::fromUtf8(a.draw), QString::fromUtf8(a.expected)};
        record.answers.append(
            {entry, 1, a.right ? QString::fromUtf8(a.expected) : QString(), a.right, a.seconds});
    }
    return record;
}

QDateTime day(int d, int hour) {
    return QDateTime(QDate(2026, 12, d), QTime(hour, 0));
}

// Every row of the tables, in order, as text.
QStringList rowsOf(const QString& path, const QStringList& tables) {
    return test::tablesOf(path, tables, false).mid(1);
}

const lists::Entry kArbre{"ABERR", "ARBRE"};
const lists::Entry kTable{"ABELT", "TABLE"};
const lists::Entry kCible{"BCEIL", "CIBLE"};

} // namespace

class StoreReviews : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // The same answers, given over four days in two lists, with a clock set
    // back once.
    void answerOverFourDays(Store& store) {
        QVERIFY(store.trainings().record(test::list("5 lettres"),
                                         {series(day(9, 10), {{"ABERR", "ARBRE", false, 3},
                                                              {"ABELT", "TABLE", true, 3},
                                                              {"BCEIL", "CIBLE", true, 30}})},
                                         day(9, 10)));
        // The same day: recorded, not scheduled.
        QVERIFY(store.trainings().record(test::list("5 lettres"),
                                         {series(day(9, 15), {{"ABERR", "ARBRE", true, 2}})},
                                         day(9, 15)));
        // In another list: the same question; kept a day late, after its save
        // failed, and dated when it was corrected.
        QVERIFY(store.trainings().record(test::list("mes mots"),
                                         {series(day(10, 9), {{"ABERR", "ARBRE", true, 12}})},
                                         day(11, 9)));
        // A clock set back a week.
        QVERIFY(store.trainings().record(test::list("mes mots"),
                                         {series(day(3, 9), {{"ABERR", "ARBRE", false, 4}})},
                                         day(3, 9)));
        QVERIFY(store.trainings().record(
            test::list("5 lettres"),
            {series(day(12, 20), {{"ABERR", "ARBRE", true, 8}, {"BCEIL", "CIBLE", false, 50}})},
            day(12, 20)));
    }

private slots:
    void cardsAndTheirLogRoundTrip() {
        const auto store = test::openStore(m_dir.filePath("round.sqlite"));
        answerOverFourDays(*store);

        // The card is the one the scheduler makes of the reviews that count.
        reviews::Card arbre = reviews::review({}, Grade::Again, day(9, 10)).card;
        arbre = reviews::review(arbre, Grade::Good, day(10, 9)).card;
        arbre = reviews::review(arbre, Grade::Good, day(12, 20)).card;
        QCOMPARE(*store->memory().card(kArbre), arbre);
        QCOMPARE(*store->memory().reviewLog(kArbre),
                 (QList<progress::LoggedReview>{{day(9, 10), Grade::Again, 0, true},
                                                {day(9, 15), Grade::Easy, 0, false},
                                                {day(10, 9), Grade::Good, 1, true},
                                                {day(3, 9), Grade::Again, 0, false},
                                                {day(12, 20), Grade::Good, 2, true}}));
        QCOMPARE(store->memory().card(kTable)->due, day(9, 10).addDays(8)); // easy at first sight
        QCOMPARE(store->memory().card(kCible)->lapses, 1);
        QVERIFY(!store->memory().card({"AEMRT", "MARTE"}));
        // A draw answered in an exercise asks what the exercise asked, in a
        // review too; the lists' draws, their anagrams.
        QVERIFY(store->trainings().record(test::list("Scrabble ou pas ?"),
                                          {series(day(12, 22), {{"AEIRSTX", "-", true, 3}})},
                                          day(12, 22)));
        const auto kinds = store->memory().kindsOf({kArbre, {"AEIRSTX", "-"}});
        QVERIFY2(kinds, qPrintable(kinds.why()));
        QCOMPARE(kinds->of("AEIRSTX"), lists::QuestionKind::ScrabbleOrNot);
        QCOMPARE(kinds->of(kArbre.draw), lists::QuestionKind::Anagram);
        QVERIFY(kinds->said);
        // An empty answer, from a list read before such lines were refused:
        // no card.
        QVERIFY(store->trainings().record(test::list("5 lettres"),
                                          {series(day(12, 21), {{"CEHLO", "", true, 2}})},
                                          day(12, 21)));
        QVERIFY(!store->memory().card({"CEHLO", ""}));

        // Due: CIBLE failed on the 12th, back on the 13th; TABLE on the 17th;
        // ARBRE, good twice, on the 18th (as ts-fsrs schedules it).
        QCOMPARE(*store->memory().dueCount(day(12, 23)), 0);
        QCOMPARE(*store->memory().dueCount(day(13, 23)), 1);
        QCOMPARE(*store->memory().dueQuestions(day(13, 23)), lists::ListContent{kCible});
        QCOMPARE(*store->memory().dueQuestions(day(18, 21)),
                 (lists::ListContent{kCible, kTable, kArbre}));
        QCOMPARE(*store->memory().dueCount(day(18, 21)), 3);
    }

    // A player's lexicon that lacks TABLE: the word is kept but neither due
    // nor asked by « Réviser », and back with the shipped lexicon.
    void theMemoryKeepsToThePlayersLexicon() {
        const QString database = m_dir.filePath("lexicon.sqlite");
        answerOverFourDays(*test::openStore(database));
        const QString data = m_dir.filePath("data");
        QVERIFY(QDir().mkpath(data));
        QFile shipped(data + "/lexique.lex");
        QVERIFY(shipped.open(QIODevice::WriteOnly) &&
                shipped.write("tirages-lexique 2\n0ARBREe\n0CIBLEe\n0TABLEe\n") > 0);
        shipped.close();
        QFile own(m_dir.filePath("officiel.txt"));
        QVERIFY(own.open(QIODevice::WriteOnly) && own.write("arbre\ncible\n") > 0);
        own.close();

        session::Sittings sittings({data}, [] { return day(18, 21); });
        sittings.useStore(Store::open(database, test::systemNow));
        QCOMPARE(sittings.view().reviews, QStringLiteral("Révisions : 3 mots à revoir aujourd'hui"));
        QVERIFY(test::chooseLexicon(sittings, own.fileName()));
        QCOMPARE(sittings.view().reviews, QStringLiteral("Révisions : 2 mots à revoir aujourd'hui"));
        QCOMPARE(sittings.review()->entries, (lists::ListContent{kCible, kArbre}));
        QCOMPARE(sittings.store()->records().memory.words()->size(), 3); // nothing deleted

        // Restored in place of a memory of no word, these words are looked at again.
        const QString copy = m_dir.filePath("avec-table.tirages");
        QVERIFY(sittings.store()->transfers().backup(copy));
        session::Sittings other({data}, [] { return day(18, 21); });
        other.useStore(Store::open(m_dir.filePath("vide.sqlite"), test::systemNow));
        QVERIFY(test::chooseLexicon(other, own.fileName()));
        QCOMPARE(other.view().reviews, QString());
        QVERIFY(session::Carrying(other, {}).restore(copy));
        QCOMPARE(other.view().reviews, QStringLiteral("Révisions : 2 mots à revoir aujourd'hui"));

        QVERIFY(test::chooseLexicon(sittings, {}));
        QCOMPARE(sittings.view().reviews, QStringLiteral("Révisions : 3 mots à revoir aujourd'hui"));
    }

    // Parameters fitted to the player: kept, every card worked out again from
    // its log, undone to the defaults' very schedule, carried by a backup;
    // the retention aimed at, apart from them.
    void fittedParametersAndTheRetentionAreKept() {
        const auto store = test::openStore(m_dir.filePath("fitted.sqlite"));
        answerOverFourDays(*store);
        progress::Memory& memory = store->memory();
        progress::MemoryParameters& parameters = store->memoryParameters();
        QCOMPARE(*parameters.settings(), progress::MemorySettings{});
        // CIBLE as a cardbox brought it, newer than its reviews here: its log
        // does not explain it, and no parameters change it.
        reviews::Card brought = *memory.card(kCible);
        brought.reps = 9;
        brought.stability = 40;
        brought.lastReview = day(13, 8);
        QVERIFY(memory.put(kCible, brought, memory.stored(kCible)->id));
        const QStringList asDefaults = rowsOf(store->path(), {"cards"});

        reviews::Weights mine = reviews::kDefaultWeights;
        mine[0] = 0.9;  // a first « again » remembered longer
        mine[8] = 1.2;  // and every success growing less
        mine[20] = 0.3;
        const progress::MemorySettings fitted{{mine, reviews::kDefaultRetention}, day(12, 0).date(), 7};
        // Put in force from a thread of its own, on a connection of its own,
        // as the window does it.
        std::optional<Result<Done>> adopted;
        qint64 replayed = 0, reviewsLogged = 0;
        std::thread apart([&] {
            adopted = parameters.adoptApart(fitted, [] { return day(12, 0); }, [&](qint64 done, qint64 total) {
                replayed = done;
                reviewsLogged = total;
            });
        });
        apart.join();
        QVERIFY(adopted && *adopted);
        QCOMPARE(replayed, reviewsLogged);
        QCOMPARE(reviewsLogged, test::valueOf(store->path(), "SELECT count(*) FROM reviews").toLongLong());
        QCOMPARE(*parameters.settings(), fitted);
        // A count of reviews edited below zero: none known.
        QCOMPARE(test::execute(store->path(), {"UPDATE preferences SET value = '2026-12-12 -5'"
                                               " WHERE name = 'memory_fit'"}),
                 QString());
        QCOMPARE(parameters.settings()->fittedItems, 0);
        QVERIFY(parameters.adopt(fitted));
        const reviews::Scheduling scheduling{mine, reviews::kDefaultRetention};
        reviews::Card arbre = reviews::review({}, Grade::Again, day(9, 10), nullptr, scheduling).card;
        arbre = reviews::review(arbre, Grade::Good, day(10, 9), nullptr, scheduling).card;
        arbre = reviews::review(arbre, Grade::Good, day(12, 20), nullptr, scheduling).card;
        QCOMPARE(*memory.card(kArbre), arbre);
        QCOMPARE(*memory.card(kCible), brought);
        QVERIFY(rowsOf(store->path(), {"cards"}) != asDefaults);

        // The log the fit reads: one review a day, the first, in order.
        const reviews::ReviewLog log = *parameters.fitLog();
        QCOMPARE(log.questions.size(), std::size_t(3));
        QCOMPARE(log.questions[0], (std::vector<reviews::ModelReview>{{0, 1}, {1, 3}, {2, 3}}));
        QCOMPARE(log.items.size(), std::size_t(3)); // ARBRE twice, CIBLE once

        // Carried by a backup into another database.
        const QString copy = m_dir.filePath("fitted.tirages");
        QVERIFY(store->transfers().backup(copy));
        const auto other = test::openStore(m_dir.filePath("other.sqlite"));
        QVERIFY(other->transfers().restore(copy));
        QCOMPARE(*other->memoryParameters().settings(), fitted);

        QVERIFY(parameters.adopt({}));
        QCOMPARE(*parameters.settings(), progress::MemorySettings{});
        QCOMPARE(rowsOf(store->path(), {"cards"}), asDefaults);

        // The retention: kept within its bounds, for the intervals set from now on.
        QVERIFY(parameters.setRetention(0.8));
        QCOMPARE(parameters.settings()->scheduling.retention, 0.8);
        QVERIFY(parameters.setRetention(0.5));
        QCOMPARE(parameters.settings()->scheduling.retention, reviews::kLeastRetention);
        QCOMPARE(rowsOf(store->path(), {"cards"}), asDefaults);
        QVERIFY(store->trainings().record(test::list("5 lettres"),
                                          {series(day(20, 9), {{"ABELT", "TABLE", true, 8}})},
                                          day(20, 9)));
        const reviews::Card table = *memory.card(kTable);
        const reviews::Card atNinety =
            reviews::review(reviews::review({}, Grade::Easy, day(9, 10)).card, Grade::Good, day(20, 9)).card;
        QVERIFY(table.scheduledDays > 2 * atNinety.scheduledDays);
    }

    // The fit and its decision, without a window: too few reviews said; a
    // fit stopped changes nothing; one run to its end is put in force only
    // when it predicts better, the dates worked out again before its end is
    // told, the rows of the log that are no review said.
    void aFitIsPutInForceOnlyWhenItPredictsBetter() {
        const auto store = test::openStore(m_dir.filePath("decided.sqlite"));
        auto answerOn = [&](int day, int questions) {
            SeriesRecord record;
            for (int q = 0; q < questions; ++q)
                record.answers.append({{QStringLiteral("Q%1").arg(q), QStringLiteral("MOT%1").arg(q)},
                                       q + 1, {}, (q * 7 + day) % 5 != 0, 3 + (q + day) % 25});
            return store->trainings().record(test::list("liste"), {record}, ::day(9, 10).addDays(day - 60));
        };
        QVERIFY(answerOn(0, 120) && answerOn(2, 120));
        session::MemoryFit fit(store->memoryParameters(), [] { return ::day(9, 10); });
        QVERIFY(!fit.shown()->canFit);
        QCOMPARE(fit.shown()->fitButton, QStringLiteral("Ajuster à mes révisions (encore 280 révisions)"));
        for (const int day : {5, 9, 14, 20, 27})
            QVERIFY(answerOn(day, 120));
        QCOMPARE(test::execute(store->path(), {"UPDATE reviews SET grade = 9 WHERE id = 1"}), QString());
        QVERIFY(fit.shown()->canFit);

        QSignalSpy started(&fit, &session::MemoryFit::started);
        QSignalSpy compared(&fit, &session::MemoryFit::compared);
        QSignalSpy ended(&fit, &session::MemoryFit::ended);
        QVERIFY(fit.fit());
        fit.stop();
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 60000);
        QCOMPARE(ended.at(0).at(0).toString(),
                 QStringLiteral("Ajustement annulé : rien ne change. 1 révision illisible laissée de côté."));
        QCOMPARE(*store->memoryParameters().settings(), progress::MemorySettings{});

        QVERIFY(fit.fit());
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 2, 60000);
        QVERIFY(!fit.busy());
        QCOMPARE(compared.count(), 1);
        const auto figures = compared.at(0).at(0).value<session::MemoryFit::Figures>();
        const QLocale french(QLocale::French);
        const bool better = french.toDouble(figures[1][1]) < french.toDouble(figures[0][1]);
        const QString said = ended.at(1).at(0).toString();
        QCOMPARE(said.startsWith(QStringLiteral("Les paramètres ajustés prédisent mieux")), better);
        QCOMPARE(store->memoryParameters().settings()->fittedOn.isValid(), better);
        // Two runs stoppable, and one more, the dates worked out again, that is not.
        QCOMPARE(started.count(), better ? 3 : 2);
        QCOMPARE(started.last().at(1).toBool(), !better);
    }

    // A review turned after the correction: the card replayed from its whole
    // log with the grade turned, the reviews made since included; turned
    // back, the card of before.
    void aTurnedReviewIsReplayed() {
        const auto store = test::openStore(m_dir.filePath("turned.sqlite"));
        answerOverFourDays(*store);
        progress::Memory& memory = store->memory();
        const reviews::Card before = *memory.card(kArbre);
        // ARBRE was missed on the 9th: « Je le savais ».
        SeriesRecord first = series(day(9, 10), {{"ABERR", "ARBRE", false, 3},
                                                 {"ABELT", "TABLE", true, 3},
                                                 {"BCEIL", "CIBLE", true, 30}});
        first.answers[0].recall = Recall::Known;
        QVERIFY(memory.turnRecalls(first));
        reviews::Card arbre = reviews::review({}, Grade::Good, day(9, 10)).card;
        arbre = reviews::review(arbre, Grade::Good, day(10, 9)).card;
        arbre = reviews::review(arbre, Grade::Good, day(12, 20)).card;
        QCOMPARE(*memory.card(kArbre), arbre);
        QCOMPARE(memory.reviewLog(kArbre)->first().grade, Grade::Good);
        QCOMPARE(memory.card(kTable)->due, day(9, 10).addDays(8)); // untouched
        first.answers[0].recall = Recall::AsAnswered;
        QVERIFY(memory.turnRecalls(first));
        QCOMPARE(*memory.card(kArbre), before);
    }

    // Rows of the log damaged by hand or by a disk: no review. The fit and
    // the rescheduling leave them out and say how many; no card is ever
    // written out of its bounds.
    void aDamagedReviewLogIsLeftOut() {
        const auto store = test::openStore(m_dir.filePath("damaged.sqlite"));
        answerOverFourDays(*store);
        progress::Memory& memory = store->memory();
        const QString first = QStringLiteral("(SELECT MIN(id) FROM reviews WHERE card = %1)");
        const QString arbre = QStringLiteral("(SELECT id FROM cards WHERE solution = 'ARBRE')");
        const QString table = QStringLiteral("(SELECT id FROM cards WHERE solution = 'TABLE')");
        QCOMPARE(test::execute(store->path(),
                               {"UPDATE reviews SET grade = 5 WHERE id = " + first.arg(table),
                                "UPDATE reviews SET grade = -3 WHERE id = (SELECT MAX(id) FROM reviews"
                                " WHERE card = " + arbre + ")",
                                "UPDATE reviews SET elapsed_days = -2, grade = 7 WHERE id = (SELECT MAX(id)"
                                " FROM reviews WHERE card = (SELECT id FROM cards WHERE solution = 'CIBLE'))"}),
                 QString());
        QCOMPARE(store->memoryParameters().fitLog()->unreadable, 3);

        reviews::Weights mine = reviews::kDefaultWeights;
        mine[0] = 0.9;
        QVERIFY(store->memoryParameters().adopt({{mine, reviews::kDefaultRetention}, day(12, 0).date(), 7}));
        SeriesRecord turned = series(day(9, 10), {{"ABERR", "ARBRE", false, 3}});
        turned.answers[0].recall = Recall::Known;
        QVERIFY(memory.turnRecalls(turned));
        int cards = 0;
        QVERIFY(memory.forEachCard([&](const lists::Entry& question, const progress::StoredCard& kept) {
            ++cards;
            const reviews::Card& card = kept.card;
            QVERIFY2(card.stability >= reviews::kMinimumStability && card.difficulty >= 1 &&
                         card.difficulty <= 10 && card.due.isValid() && card.due > card.lastReview &&
                         card.scheduledDays >= 1 && card.scheduledDays <= reviews::kMaximumInterval,
                     qPrintable(question.expected));
        }));
        QCOMPARE(cards, 3);
        // A card of a list line with no draw, as an earlier version made it: never asked.
        QCOMPARE(test::execute(store->path(), {"INSERT INTO cards (draw, solution, state, stability,"
                                               " difficulty, due, last_review, scheduled_days, reps,"
                                               " lapses) VALUES ('', 'CHIEN', 2, 1, 5, 0, 0, 1, 1, 0)"}),
                 QString());
        QVERIFY(memory.dueQuestions(day(30, 0))->size() > 0);
        QVERIFY(!memory.dueQuestions(day(30, 0))->contains(lists::Entry{"", "CHIEN"}));
    }

    // A player of the last version finds the memory their answers make.
    void theRecordedAnswersAreReplayedOnceInTheMigration() {
        const QString live = m_dir.filePath("live.sqlite");
        const QString old = m_dir.filePath("old.sqlite");
        {
            const auto store = test::openStore(live);
            answerOverFourDays(*store);
            // A kept training's series count too.
            const lists::ListContent lines{kTable, kCible};
            TrainingSnapshot training{
                {test::oneWord(kTable, 1), test::oneWord(kCible, 2)}, {}, "1", 0, 0, {}};
            test::KeptList kept{*store, "deux", lines};
            QVERIFY(kept.begin(training));
            training.seriesDone = 1;
            const SeriesRecord record =
                series(day(20, 8), {{"ABELT", "TABLE", true, 25}, {"BCEIL", "CIBLE", true, 1}});
            QVERIFY(kept.save(training, &record));
        }
        QVERIFY(QFile::copy(live, old));
        QCOMPARE(test::execute(old, {"DROP TABLE reviews", "DROP TABLE cards",
                                     "ALTER TABLE series DROP COLUMN words_left",
                                     "PRAGMA user_version = 3"}),
                 QString());

        const QStringList tables{"cards", "reviews"};
        const QStringList expected = rowsOf(live, tables);
        QCOMPARE(expected.size(), 3 + 10);
        QVERIFY(test::openStore(old));
        QCOMPARE(rowsOf(old, tables), expected);
        // Once: the next start finds it up to date.
        QVERIFY(test::openStore(old));
        QCOMPARE(rowsOf(old, tables), expected);
    }
};

QTEST_GUILESS_MAIN(StoreReviews)
#include "store_reviews.moc"
