// Carrying what is kept: a cardbox of a word-study program imported into the
// memory and the memory exported as one; everything kept copied and put back.

#include "progress/otherfile.h"
#include "progress/store.h"
#include "reviews/cardbox.h"
#include "session/carrying.h"
#include "session/sittings.h"
#include "support/historysupport.h"
#include "support/progresssupport.h"
#include "support/lexiconchoice.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace tirages;
using namespace tirages::training;
using test::at;
using test::kNow;

namespace {

// Seconds in a day, used to place cardbox times a whole number of days from now.
constexpr qint64 kDay = 86400;

// The i-th made-up question: two letters in order and a Z, each pair once.
lists::Entry question(int i) {
    // The index is kept here because the loop below uses up `i`.
    const int number = i;
    int first = 0;
    // Subtracts row lengths 26, 25, 24… to find the first letter, leaving `i` as the offset of the
    // second letter. For example, 0 gives AAZ, 26 gives BBZ and 27 gives BCZ; 351 indices are
    // distinct.
    for (; i >= 26 - first; ++first)
        i -= 26 - first;
    const QChar letters[] = {QChar(u'A' + first), QChar(u'A' + first + i), QChar(u'Z')};
    return {QString(letters, 3), QStringLiteral("MOT%1").arg(number)};
}

// A row of each kind a cardbox holds, and the card it must give: stability
// and difficulty; no stability: no card.
struct Kind {
    // Shown in failure messages to tell which kind went wrong.
    const char* name;
    qint32 correct, incorrect;
    // A negative value lies in the past: −3 is three days before now.
    std::optional<qint64> lastCorrect; // days from now
    std::optional<qint32> box;
    qint64 next; // days from now
    // Empty when the row must give no card; `difficulty` is then unused.
    std::optional<double> stability;
    double difficulty;
};
// The 320 rows cycle through these eight kinds by index modulo the count, so each kind appears 40
// times.
const Kind kKinds[] = {
    {"in box 3", 6, 2, -3, 3, 7, 10.0, 4.0},
    {"due long ago", 1, 0, -20, 1, -5, 15.0, 4.5},
    {"box 0 after a success", 2, 1, -1, 0, 1, 1.0, 5.0},
    {"never right", 0, 3, std::nullopt, 0, 1, 0.2, 8.0},
    {"back before its success", 4, 0, -1, 2, -2, 1.0, 3.0},
    {"a success yet to come: refused", 4, 0, 2, 2, 1, std::nullopt, 0},
    {"many right", 30, 0, -100, 10, 380, 480.0, 1.0},
    {"not in the cardbox", 2, 2, -3, std::nullopt, 7, std::nullopt, 0},
};
constexpr int kKindCount = sizeof kKinds / sizeof kKinds[0];

} // namespace

// Tests share `m_dir` across functions, so each one writes files under its own names there; tests
// that need a clean folder make their own.
class TestStoreCarry : public QObject {
    Q_OBJECT

private slots:
    void cardboxRowsBecomeCards();
    void exportThenImportKeepsTheSchedule();
    void backupThenRestoreGivesTheSameDatabase();
    void aRestoreStoppedAtAnyStepLosesNothing_data();
    void aRestoreStoppedAtAnyStepLosesNothing();
    void aCopyNamedAsARestoresIsLeftAlone();
    void theLexiconChosenIsKeptAndRestored();
    void restoreRefusesWhatIsNoSoundCopy_data();
    void restoreRefusesWhatIsNoSoundCopy();
    void aCardboxIsBelievedWithinReason();
    void failuresNameWhatHappened_data();
    void failuresNameWhatHappened();
    void aRestoreRefusedForABusyDatabaseTouchesNothing();

private:
    QTemporaryDir m_dir;
};

// Three hundred alphagrams of every kind, known from the lists given, from a
// training kept and from the memory; twenty no question has.
void TestStoreCarry::cardboxRowsBecomeCards() {
    // The store's clock stands at kNow, so dates in the memory and in the cardbox are measured
    // from the same instant.
    const QString path = m_dir.filePath(QStringLiteral("cards.sqlite"));
    const auto store = test::openStore(path, nullptr, [] { return kNow; });
    lists::ListContent given, trained;
    // Even questions go in the list given to the import, odd ones only into a kept training; the
    // import must know both.
    for (int i = 0; i < 300; ++i)
        (i % 2 ? trained : given).append(question(i));
    // Two draws of one alphagram (question 8's): both questions take its card.
    const lists::Entry longDraw{QStringLiteral("AZ+I"), QStringLiteral("AUTRE")};
    given.append(longDraw);
    // Saving the odd questions as a kept training's entries is what makes them known questions
    // without appearing in `given`.
    QVERIFY(store->trainings().save(
        test::list(QStringLiteral("mienne")),
        {TrainingSnapshot{{}, {}, QStringLiteral("1"), 0, 0, {}}, trained, {}, kNow, {}, true}));
    // Reviewed in tirages after its last success in the cardbox: it keeps its card.
    const lists::Entry reviewedHere = question(0);
    // Question 0 is of kind 0, last right three days ago in the cardbox. A success recorded here
    // at kNow is newer, so its own card must survive the import.
    QVERIFY(store->trainings().record(test::list(QStringLiteral("Révisions")),
                                      {test::series(kNow, 10, 0, {{reviewedHere, true, 3}})},
                                      kNow));
    const reviews::Card ownCard = *store->memory().card(reviewedHere);
    // Missed here today, and a success ten days from now in the cardbox: no
    // date at all, the row is refused.
    const lists::Entry missedToday = question(2);
    // Question 2 is missed here at kNow, and its row is rewritten below to claim a success ten
    // days ahead; that row must be refused and this card kept.
    QVERIFY(store->trainings().record(test::list(QStringLiteral("Révisions")),
                                      {test::series(kNow, 10, 0, {{missedToday, false, 3}})},
                                      kNow));
    const reviews::Card missedCard = *store->memory().card(missedToday);

    QList<reviews::CardboxRow> rows;
    const qint64 now = kNow.toSecsSinceEpoch();
    // Rows 0–299 carry the questions' alphagrams, and 300–319 carry alphagrams no question has.
    // The fields are alphagram, correct, incorrect, streak 0, last success, box and next date.
    for (int i = 0; i < 320; ++i) {
        const Kind& kind = kKinds[i % kKindCount];
        const QString alphagram = i < 300 ? question(i).draw : QStringLiteral("ZZZ%1").arg(i);
        rows.append({alphagram, kind.correct, kind.incorrect, 0,
                     kind.lastCorrect ? std::optional(now + *kind.lastCorrect * kDay) : std::nullopt,
                     kind.box, now + kind.next * kDay});
    }
    // Row 2 is overridden after the loop, so its kind no longer decides its fate.
    rows[2].lastCorrect = now + 10 * kDay;
    rows[2].nextScheduled = QDateTime(QDate(2199, 12, 31), QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
    rows[2].cardbox = 5;
    const QString cardbox = m_dir.filePath(QStringLiteral("Anagrams.db"));
    QVERIFY(test::writeCardbox(cardbox, rows));

    // Only the even questions and the long draw are passed in; the odd ones must be found through
    // the kept training.
    const auto done = store->transfers().importCardbox(cardbox, given);
    QVERIFY2(done, qPrintable(done.why()));
    int inBox = 0, unknownInBox = 0;
    for (int i = 0; i < 320; ++i) {
        const Kind& kind = kKinds[i % kKindCount];
        // Every row whose kind gives a card is counted, known or not, so the expected totals below
        // follow from the table.
        if (kind.stability)
            ++(i < 300 ? inBox : unknownInBox);
        // Unknown rows have no question to look up; rows 0 and 2 are checked on their own below.
        if (i >= 300 || i == 0 || i == 2)
            continue;
        const auto card = store->memory().card(question(i));
        // A card exists exactly when the row's kind names a stability.
        QCOMPARE(card.ok(), kind.stability.has_value());
        if (!card)
            continue;
        QVERIFY2(qAbs(card->stability - *kind.stability) < 1e-9, kind.name);
        QVERIFY2(qAbs(card->difficulty - kind.difficulty) < 1e-9, kind.name);
        // The due date is taken to the second from the row's next date.
        QCOMPARE(card->due.toSecsSinceEpoch(), now + kind.next * kDay);
        QCOMPARE(card->state, reviews::CardState::Review);
    }
    QCOMPARE(*store->memory().card(reviewedHere), ownCard);
    // Question 8 falls on kind 8 % 8 = 0, so the second draw of its alphagram shares that card's
    // stability of 10.
    QCOMPARE(store->memory().card(longDraw)->stability, *kKinds[0].stability);
    QCOMPARE(*store->memory().card(missedToday), missedCard);
    // 320 / 8 + 1 = 41: one refused row per cycle of the kinds, plus row 2.
    QCOMPARE(done->refused, 320 / kKindCount + 1);
    // Less the one that kept its card, and the one refused.
    QCOMPARE(done->alphagrams, inBox - 1 - (kKinds[2].stability ? 1 : 0));
    QCOMPARE(done->keptOwn, 1);
    // Only unknown rows whose kind would give a card are listed; rows 300–319 start their cycle at
    // kind 4.
    QCOMPARE(done->unknown.size(), unknownInBox);
    QVERIFY(done->unknown.first().startsWith(QStringLiteral("ZZZ")));
    // Cards that came back long ago are due today.
    QVERIFY(store->memory().dueQuestions(kNow)->contains(question(1)));

    // A file with no cardbox in it changes nothing.
    const QStringList before = test::tablesOf(path);
    // The store's own database has no cardbox table. The import must refuse it, and the table dump
    // taken before must match afterwards.
    const auto refused = store->transfers().importCardbox(path, given);
    QVERIFY(refused.why().contains(QStringLiteral("boîte à fiches")));
    QCOMPARE(test::tablesOf(path), before);
}

// Questions reviewed over a month, exported, then imported into a new store
// that knows them: each comes back on the same day, in the same box.
void TestStoreCarry::exportThenImportKeepsTheSchedule() {
    // Both stores run on a clock at day 31, after every sitting recorded below.
    const auto first = test::openStore(m_dir.filePath(QStringLiteral("first.sqlite")), nullptr,
                                       [] { return at(31, 9); });
    lists::ListContent questions;
    for (int i = 0; i < 40; ++i)
        questions.append(question(i));
    // Ten sittings, three days apart, from day 1 to day 28.
    for (int day = 0; day < 30; day += 3) {
        const QDateTime when = at(1, 9).addDays(day);
        SeriesRecord series;
        for (int i = 0; i < 40; ++i) {
            // Each missed now and then, each at its own speed.
            const bool right = (i + day) % 7 != 0;
            series.answers.append(
                {questions[i], i + 1, right ? questions[i].expected : QString(), right, 2 + i});
        }
        QVERIFY(first->trainings().record(test::list(QStringLiteral("Révisions")), {series}, when));
    }
    const QString cardbox = m_dir.filePath(QStringLiteral("export.db"));
    // What an export stopped before left: its partial file and that file's journal.
    for (const QString& left : {cardbox + ".partiel", cardbox + ".partiel-journal"}) {
        QFile stale(left);
        QVERIFY(stale.open(QIODevice::WriteOnly) && stale.write(QByteArray(4096, 'x')) == 4096);
    }
    // The export returns how many cards it wrote: one per question.
    QCOMPARE(*first->transfers().exportCardbox(cardbox), 40);
    QVERIFY(!QFile::exists(cardbox + QStringLiteral(".partiel")));
    QVERIFY(!QFile::exists(cardbox + QStringLiteral(".partiel-journal")));

    // Imported after the last of those answers.
    const auto second = test::openStore(m_dir.filePath(QStringLiteral("second.sqlite")), nullptr,
                                        [] { return at(31, 9); });
    const auto done = second->transfers().importCardbox(cardbox, questions);
    QVERIFY2(done, qPrintable(done.why()));
    QCOMPARE(done->alphagrams, 40);
    QVERIFY(done->unknown.isEmpty());
    for (const lists::Entry& q : questions) {
        const reviews::Card before = *first->memory().card(q), after = *second->memory().card(q);
        // Due dates need only agree within a day, but the box derived from stability must match
        // exactly.
        QVERIFY2(qAbs(before.due.secsTo(after.due)) < kDay, qPrintable(q.draw));
        QCOMPARE(reviews::boxOf(after.stability), reviews::boxOf(before.stability));
    }

    // Imported back where it came from, with another draw of a known
    // alphagram in a list: nothing changes, no card is made.
    const QString firstPath = m_dir.filePath(QStringLiteral("first.sqlite"));
    const QStringList kept = test::tablesOf(firstPath);
    // The first store already holds its own card for each of these alphagrams, so the import keeps
    // all 40 and creates none, even for the extra draw. The table dump stays identical.
    const auto back = first->transfers().importCardbox(
        cardbox, questions + lists::ListContent{{QStringLiteral("AZ+A"), QStringLiteral("AUTRE")}});
    QVERIFY2(back, qPrintable(back.why()));
    QCOMPARE(back->alphagrams, 0);
    QCOMPARE(back->keptOwn, 40);
    QCOMPARE(test::tablesOf(firstPath), kept);
}

void TestStoreCarry::backupThenRestoreGivesTheSameDatabase() {
    const QString path = m_dir.filePath(QStringLiteral("kept.sqlite"));
    const QString copy = m_dir.filePath(QStringLiteral("copie.tirages"));
    const auto store = test::openStore(path);
    QVERIFY(test::fillHistory(*store));
    QVERIFY(store->preferences().set(QStringLiteral("dossier"), QStringLiteral("/listes")));
    // The backup is compared table by table with the live database at that moment.
    QVERIFY(store->transfers().backup(copy));
    const QStringList atBackup = test::tablesOf(path);
    // More than 20 dump lines ensure the comparison covers a filled history, not an empty schema.
    QVERIFY(atBackup.size() > 20);
    QCOMPARE(test::tablesOf(copy), atBackup);
    QCOMPARE(*progress::Transfers::examineCopy(copy), QDate(2026, 12, 9));

    // Trained on after the copy; then the copy put back.
    QVERIFY(store->trainings().record(test::list(QStringLiteral("plus tard")),
                                      {test::series(at(10, 9), 30, 0, {{test::kCible, true, 2}})},
                                      at(10, 9)));
    const QStringList afterwards = test::tablesOf(path);
    // The restore returns the path where the replaced database was set aside; it holds the sitting
    // recorded after the backup.
    const auto aside = store->transfers().restore(copy);
    QVERIFY2(aside, qPrintable(aside.why()));
    QCOMPARE(test::tablesOf(path), atBackup);
    QCOMPARE(test::tablesOf(*aside), afterwards);
    // The same store object stays open over the restored file and keeps answering and recording.
    QVERIFY(store->isOpen());
    QCOMPARE(store->trainings().summary(test::list(QStringLiteral("5 lettres")))->seriesDone, 2);
    // The store goes on keeping after it.
    QVERIFY(store->trainings().record(test::list(QStringLiteral("encore")),
                                      {test::series(at(11, 9), 30, 0, {{test::kCible, true, 2}})},
                                      at(11, 9)));
}

// A restore takes its copy under « .partiel », renames it « .restauration »,
// sets the database aside, then puts the copy in its place: the program
// started after it stopped at any of those steps opens either what was kept or
// the whole copy, and says which.
void TestStoreCarry::aRestoreStoppedAtAnyStepLosesNothing_data() {
    QTest::addColumn<int>("steps");
    QTest::addColumn<bool>("restored");
    QTest::addColumn<QString>("said");
    // Steps count how far the restore got. With only a partial copy written, the kept database
    // opens and nothing is reported.
    QTest::newRow("copying") << 0 << false << QString();
    // With the complete copy written but the database untouched, the kept database opens and the
    // notice says the restore stopped before changing anything.
    QTest::newRow("copied") << 1 << false << QStringLiteral("avant d'avoir rien changé");
    // With the database set aside, opening finishes the job: the copy is restored and the notice
    // says so.
    QTest::newRow("database set aside") << 2 << true << QStringLiteral("elle a été terminée");
    // With the copy already in place, the restore is done, and opening reports nothing.
    QTest::newRow("copy in place") << 3 << true << QString();
}

void TestStoreCarry::aRestoreStoppedAtAnyStepLosesNothing() {
    QFETCH(int, steps);
    QFETCH(bool, restored);
    QFETCH(QString, said);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kept.sqlite"));
    const QString copy = dir.filePath(QStringLiteral("copie.tirages"));
    QStringList atCopy, kept;
    {
        const auto store = test::openStore(path);
        QVERIFY(test::fillHistory(*store));
        QVERIFY(store->transfers().backup(copy));
        atCopy = test::tablesOf(copy);
        QVERIFY(store->preferences().set(QStringLiteral("dossier"), QStringLiteral("/listes")));
        kept = test::tablesOf(path);
    }
    // The preference set after the backup makes the two dumps differ, so the expected outcome is
    // tied to one of them.
    QVERIFY(atCopy != kept);
    const QString incoming = path + QStringLiteral(".restauration");
    const QString part = incoming + QStringLiteral(".partiel");
    // The restore's copy carries its mark; a partial one, its journal.
    QCOMPARE(test::execute(copy, {QStringLiteral("PRAGMA application_id = %1").arg(progress::kRestoreMark)}),
             QString());
    // Step 0 state: a half-length partial copy with its journal, as left by a copy interrupted
    // midway.
    QVERIFY(QFile::copy(copy, part));
    QVERIFY(QFile::resize(part, QFileInfo(part).size() / 2));
    QVERIFY(QFile(part + QStringLiteral("-journal")).open(QIODevice::WriteOnly));
    // Step 1 replaces the partial copy with the whole one under the incoming name.
    if (steps >= 1)
        QVERIFY(QFile::remove(part) && QFile::copy(copy, incoming));
    // Step 2 moves the live database aside under the name the restore uses.
    if (steps >= 2)
        QVERIFY(QFile::rename(path, dir.filePath(QStringLiteral("kept-avant-restauration.sqlite"))));
    // Step 3 puts the copy at the database path and drops the incoming file, so only the mark
    // remains to clear.
    if (steps >= 3)
        QVERIFY(QFile::copy(copy, path) && QFile::remove(incoming));

    const auto store = test::openStore(path);
    QVERIFY(store);
    QVERIFY2(store->notice().contains(said), qPrintable(store->notice()));
    QCOMPARE(said.isEmpty(), store->notice().isEmpty());
    QCOMPARE(test::tablesOf(path), restored ? atCopy : kept);
    // Whatever the step, opening leaves none of the restore's working files behind.
    for (const QString& left : {incoming, part, part + QStringLiteral("-journal")})
        QVERIFY2(!QFile::exists(left), qPrintable(left));
    QCOMPARE(test::valueOf(path, QStringLiteral("PRAGMA application_id")).toInt(), 0);
}

// Files named as a restore's but not its own (a player's copies, written
// before such names were refused) are left alone, and never taken as the
// database.
void TestStoreCarry::aCopyNamedAsARestoresIsLeftAlone() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kept.sqlite"));
    const QString copy = dir.filePath(QStringLiteral("copie.tirages"));
    // These are the exact names a restore works under, beside this database.
    const QStringList named = {path + QStringLiteral(".restauration"),
                               path + QStringLiteral(".restauration.partiel")};
    QStringList kept;
    {
        const auto store = test::openStore(path);
        QVERIFY(test::fillHistory(*store));
        QVERIFY(store->transfers().backup(copy));
        QVERIFY(store->preferences().set(QStringLiteral("dossier"), QStringLiteral("/listes")));
        kept = test::tablesOf(path);
        // Such names are refused now.
        QVERIFY(store->transfers().backup(named[1]).why().contains(QStringLiteral("se réserve")));
    }
    // These are plain backups, without the restore mark, placed under the restore's names.
    for (const QString& file : named)
        QVERIFY(QFile::copy(copy, file));
    // This runs first with the database present, then with it deleted. In neither case may a file
    // of those names be taken as the database: with none present, a new one is made.
    for (const bool databaseGone : {false, true}) {
        if (databaseGone)
            QVERIFY(QFile::remove(path));
        const auto store = test::openStore(path);
        QVERIFY(store);
        QCOMPARE(store->notice(), QString());
        QCOMPARE(test::tablesOf(path) == kept, !databaseGone);
        QVERIFY(test::tablesOf(path) != test::tablesOf(copy));
        for (const QString& file : named)
            QVERIFY2(QFile::exists(file), qPrintable(file));
    }
}

void TestStoreCarry::theLexiconChosenIsKeptAndRestored() {
    const QString path = m_dir.filePath(QStringLiteral("lexique.sqlite"));
    const QString own = m_dir.filePath(QStringLiteral("officiel.txt"));
    QFile file(own);
    // A two-word lexicon file; both words are looked up in capitals below.
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("chien\nniche\n") > 0);
    file.close();
    // Each call opens a new Sittings over the same database file, standing for a new run of the
    // program.
    const auto sittingsOn = [&path] {
        auto sittings = std::make_unique<session::Sittings>(QStringList{}, test::systemNow);
        sittings->useStore(progress::Store::open(path, test::systemNow));
        return sittings;
    };
    auto sittings = sittingsOn();
    QVERIFY(test::chooseLexicon(*sittings, own));
    QCOMPARE(sittings->lexicons().lexicon()->size(), 2);

    // Kept across runs, and put back with a copy.
    sittings = sittingsOn();
    session::Carrying carrying(*sittings, {});
    // `again` refers into this `sittings`, which is not replaced after this point, so the
    // reference stays valid through the restore.
    session::Lexicons& again = sittings->lexicons();
    QCOMPARE(again.chosen().lexicon, own);
    QVERIFY(again.lexicon()->contains(u"NICHE"));
    const QString copy = m_dir.filePath(QStringLiteral("lexique.tirages"));
    QVERIFY(carrying.backup(copy));
    // An empty path chooses the shipped lexicon, so the restore below must bring the chosen file
    // back.
    QVERIFY(test::chooseLexicon(*sittings, {})); // back to the one shipped
    QVERIFY(again.chosen().lexicon.isEmpty());
    QVERIFY(carrying.restore(copy));
    QCOMPARE(again.chosen().lexicon, own);
    QVERIFY(again.lexicon()->contains(u"CHIEN"));
}

void TestStoreCarry::restoreRefusesWhatIsNoSoundCopy_data() {
    // Each kind is a different bad file, with a phrase the refusal must contain.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("text") << "text" << "n'est pas une copie de tirages";
    QTest::newRow("missing") << "missing"
                             << "n'existe pas";
    QTest::newRow("cardbox") << "cardbox" << "n'est pas une copie de tirages";
    QTest::newRow("damaged") << "damaged" << "est abîmé";
    QTest::newRow("cut short") << "cut" << "est abîmé";
    QTest::newRow("newer") << "newer" << "version plus récente";
}

void TestStoreCarry::restoreRefusesWhatIsNoSoundCopy() {
    QFETCH(QString, kind);
    QFETCH(QString, refusal);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kept.sqlite"));
    const QString file = dir.filePath(QStringLiteral("copie"));
    const auto store = test::openStore(path);
    QVERIFY(test::fillHistory(*store));
    if (kind == "text") {
        QFile text(file);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("ABERR;ARBRE\r\n");
    } else if (kind == "cardbox") {
        // A valid SQLite file, but a cardbox, not a copy: it must be refused like plain text.
        QVERIFY(test::writeCardbox(file, {{QStringLiteral("ABERR"), 1, 0, 0, 1, 1, 1}}));
    } else if (kind != "missing") {
        // The damaged, cut and newer kinds start from a real backup and then spoil it.
        QVERIFY(store->transfers().backup(file));
        QFile copy(file);
        QVERIFY(copy.open(QIODevice::ReadWrite));
        const qint64 size = copy.size();
        if (kind == "damaged") {
            // Every page after the first, scrambled.
            copy.seek(4096);
            copy.write(QByteArray(size - 4096, '\x5a'));
        } else if (kind == "cut") {
            copy.resize(size / 2);
        } else {
            copy.close();
            // A user version above what this program writes makes the copy look newer.
            QCOMPARE(test::execute(file, {"PRAGMA user_version = 99"}), QString());
        }
    }
    // Both the table dump and the file listing are compared afterwards: a refused restore changes
    // neither and leaves no file behind.
    const QStringList before = test::tablesOf(path);
    const QStringList filesBefore = QDir(dir.path()).entryList(QDir::Files);

    QVERIFY(!progress::Transfers::examineCopy(file));
    const auto refused = store->transfers().restore(file);
    QVERIFY(!refused);
    QVERIFY2(refused.why().contains(refusal), qPrintable(refused.why()));
    // The message names the file in the platform's own separators.
    QVERIFY(refused.why().contains(QDir::toNativeSeparators(file)));
    QCOMPARE(test::tablesOf(path), before);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), filesBefore);
    QVERIFY(store->isOpen());
}

// Numbers no word-study program writes: no card without a date to come back,
// times outside 1990 to 2200 absent, counts and stabilities within reason.
void TestStoreCarry::aCardboxIsBelievedWithinReason() {
    QTemporaryDir dir;
    const auto store =
        test::openStore(dir.filePath(QStringLiteral("kept.sqlite")), nullptr, [] { return kNow; });
    const qint64 now = kNow.toSecsSinceEpoch();
    const QString cardbox = dir.filePath(QStringLiteral("Anagrams.db"));
    // An empty cardbox with only its table, so that the rows inserted below can hold values no
    // helper would write.
    QVERIFY(test::writeCardbox(cardbox, {}));
    // question, correct, incorrect, streak, last_correct, difficulty, cardbox, next_scheduled
    const QString insert = QStringLiteral("INSERT INTO questions VALUES (%1)");
    // AAZ has out-of-range counts and dates; ABZ has the smallest 64-bit value as its last
    // success; ACZ has a huge success count and a far next date.
    QCOMPARE(
        test::execute(cardbox,
                      {insert.arg("'AAZ', 5000000000, -3, 1e10, 1e18, 0, 99, 1e18"),
                       insert.arg(QStringLiteral("'ABZ', 2, 1, 1, -9223372036854775808, 0, 2, %1")
                                      .arg(now + 7 * kDay)),
                       insert.arg(QStringLiteral("'ACZ', 3000000000, 0, 3, %1, 0, 10, 7258000000")
                                      .arg(now - kDay))}),
        QString());
    const lists::ListContent known{question(0), question(1), question(2)};
    const auto done = store->transfers().importCardbox(cardbox, known);
    QVERIFY2(done, qPrintable(done.why()));
    // Two of the three rows give cards; the first gives none.
    QCOMPARE(done->alphagrams, 2);
    QVERIFY(!store->memory().card(question(0))); // never due: no card
    const reviews::Card neverRight = *store->memory().card(question(1));
    // With its success date ignored, ABZ gets the same stability of 0.2 as the never-right kind,
    // and keeps its due date one week ahead.
    QCOMPARE(neverRight.stability, 0.2);
    QCOMPARE(neverRight.due.toSecsSinceEpoch(), now + 7 * kDay);
    const reviews::Card far = *store->memory().card(question(2));
    // ACZ's stability is capped at the maximum interval, and its repetitions stay bounded despite
    // billions of successes.
    QCOMPARE(far.stability, double(reviews::kMaximumInterval));
    QVERIFY(far.due.isValid());
    QVERIFY(far.reps > 0 && far.reps <= 2000000);
}

// Nothing is written over the database, and a file that cannot be written
// or read is said so, in French.
void TestStoreCarry::failuresNameWhatHappened_data() {
    // Each row names an action, a file relative to the test folder, and a phrase the failure
    // message must contain.
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("said");
    // Backups and exports must refuse to write over the database itself, its -wal, -journal and
    // -shm files, or a path that resolves to it.
    QTest::newRow("backup over the database") << "backup"
                                              << "kept.sqlite"
                                              << "est le fichier où tirages garde";
    QTest::newRow("export over its log") << "export"
                                         << "kept.sqlite-wal"
                                         << "est le fichier où tirages garde";
    QTest::newRow("export over its rollback journal") << "export"
                                                      << "kept.sqlite-journal"
                                                      << "est le fichier où tirages garde";
    QTest::newRow("backup over its shared memory") << "backup"
                                                   << "kept.sqlite-shm"
                                                   << "est le fichier où tirages garde";
    QTest::newRow("export over it, named otherwise") << "export"
                                                     << "./sub/../kept.sqlite"
                                                     << "est le fichier où tirages garde";
    QTest::newRow("backup into no folder") << "backup"
                                           << "absent/copie.tirages"
                                           << "ne peut pas être écrit : le dossier";
    // The restore's own working names are reserved, even when written with a leading "./".
    QTest::newRow("backup over a restore's copy") << "backup"
                                                  << "kept.sqlite.restauration"
                                                  << "que tirages se réserve";
    QTest::newRow("export over a restore's partial copy") << "export"
                                                          << "./kept.sqlite.restauration.partiel"
                                                          << "que tirages se réserve";
    QTest::newRow("export into no folder") << "export"
                                           << "absent/export.db"
                                           << "ne peut pas être écrit : le dossier";
    QTest::newRow("export over a folder") << "export"
                                          << "sub"
                                          << "est un dossier.";
    // A folder standing at the restore's partial-copy name makes the restore fail when it cannot
    // delete it.
    QTest::newRow("restore, a folder where its copy goes")
        << "restore"
        << "kept.sqlite.restauration.partiel"
        << "kept.sqlite.restauration.partiel ne peut pas être supprimé.";
    QTest::newRow("import of no file") << "import"
                                       << "absent.db"
                                       << "absent.db n'existe pas.";
    QTest::newRow("restore of no file") << "restore"
                                        << "absent.tirages"
                                        << "absent.tirages n'existe pas.";
}

void TestStoreCarry::failuresNameWhatHappened() {
    QFETCH(QString, action);
    QFETCH(QString, file);
    QFETCH(QString, said);
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("kept.sqlite"));
    const auto store = test::openStore(database);
    QVERIFY(test::fillHistory(*store));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    const QString copy = dir.filePath(QStringLiteral("copie.tirages"));
    QVERIFY(store->transfers().backup(copy));
    const QStringList before = test::tablesOf(database);
    QString target = dir.filePath(file);
    // For that row, the folder is created and the real backup is restored, so the failure comes
    // from the folder alone.
    if (action == "restore" && file.endsWith(QStringLiteral(".partiel"))) {
        QVERIFY(QDir(dir.path()).mkdir(file)); // where the copy would be written
        target = copy;
    }
    progress::Transfers& transfers = store->transfers();
    // Any action other than backup, export or import falls through to restore.
    const QString why = [&] {
        if (action == "backup")
            return transfers.backup(target).why();
        if (action == "export")
            return transfers.exportCardbox(target).why();
        if (action == "import")
            return transfers.importCardbox(target, {}).why();
        return transfers.restore(target).why();
    }();
    QVERIFY2(why.contains(said), qPrintable(why));
    QVERIFY(store->isOpen());
    // Whatever fails, the database's tables match those taken before the attempt.
    QCOMPARE(test::tablesOf(database), before);
}

// Another program has the database open: the copy is not put in its place,
// and nothing is set aside for it.
void TestStoreCarry::aRestoreRefusedForABusyDatabaseTouchesNothing() {
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("kept.sqlite"));
    const auto store = test::openStore(database);
    QVERIFY(test::fillHistory(*store));
    const QString copy = dir.filePath(QStringLiteral("copie.tirages"));
    QVERIFY(store->transfers().backup(copy));
    // A second store on the same file stands for another running instance.
    const auto other = test::openStore(database);
    QVERIFY(other);
    const QStringList files = QDir(dir.path()).entryList(QDir::Files);
    const auto refused = store->transfers().restore(copy);
    QVERIFY(!refused);
    QVERIFY(refused.why().contains(QStringLiteral("un autre tirages")));
    // The refusal renames, copies and leaves nothing: the folder's file list is unchanged.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), files);
    QVERIFY(store->isOpen());
    // The first store can still read its history after the refusal.
    QVERIFY(store->trainings().summary(test::list(QStringLiteral("5 lettres"))));
}

QTEST_GUILESS_MAIN(TestStoreCarry)
#include "store_carry.moc"
