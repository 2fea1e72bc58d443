// What carrying costs: a cardbox of 50000 alphagrams imported from the
// launcher's window (the catalogue read, each alphagram matched, every card
// written in one transaction), and a copy of a year of daily use.
//
//   bench_carry [benchmark options]

#include "history.h"
#include "progress/store.h"
#include "session/carrying.h"
#include "session/sittings.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <algorithm>

using namespace tirages;
using namespace tirages::training;

namespace {

// Five trainings of 10000 questions each take these alphagrams, so `writeTrainings` slices exactly
// this many into five parts.
constexpr int kAlphagrams = 50000;

// A player's own lists: five trainings of 10000 questions, each question an
// alphagram of its own of seven letters.
lists::ListContent ownQuestions() {
    // With a fixed seed, every run draws the same 50000 questions, so timings compare across runs.
    QRandomGenerator letters(2026);
    QSet<QString> seen;
    lists::ListContent questions;
    // The loop counts only accepted draws, and repeats are rejected, so it ends with 50000
    // distinct alphagrams.
    while (questions.size() < kAlphagrams) {
        QString draw(7, u'A');
        for (QChar& c : draw)
            c = QChar(u'A' + static_cast<char16_t>(letters.bounded(26)));
        // Sorting puts the letters in order, so two draws of the same letters become one alphagram
        // and the second is rejected as already seen.
        std::sort(draw.begin(), draw.end());
        if (!seen.contains(draw)) {
            seen.insert(draw);
            // Each expected answer carries its index, so the first is MOT0 and the last MOT49999.
            questions.append({draw, QStringLiteral("MOT%1").arg(questions.size())});
        }
    }
    return questions;
}

void writeTrainings(const QString& path, const lists::ListContent& questions) {
    const auto store = bench::openStore(path);
    for (int l = 0; l < 5; ++l) {
        // Training l takes entries l*10000 to l*10000+9999; for example, l = 4 takes 40000 to
        // 49999.
        const lists::ListContent lines = questions.mid(l * 10000, 10000);
        if (!store->trainings().save(lists::ListId::typed(QStringLiteral("liste%1").arg(l)),
                                     {TrainingSnapshot{{}, {}, QStringLiteral("3"), 0, 0, {}},
                                      lines,
                                      {},
                                      QDateTime::currentDateTime(),
                                      {},
                                      true}))
            std::abort(); // the import would meet no kept training
    }
}

// Their alphagrams in a cardbox, spread over the boxes and the coming year.
void writeCardbox(const QString& path, const lists::ListContent& questions) {
    // The connection gets its own name and is removed at the end, once `db` no longer refers to
    // it, because Qt's removeDatabase expects no live handle.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("box"));
    db.setDatabaseName(path);
    db.open();
    QSqlQuery query(db);
    query.exec(QStringLiteral("CREATE TABLE questions (question varchar(16), correct integer,"
                              " incorrect integer, streak integer, last_correct integer,"
                              " difficulty integer, cardbox integer, next_scheduled integer)"));
    // A single transaction holds all 50000 inserts.
    db.transaction();
    // Difficulty is fixed at 0, and the seven other columns are bound in order for each row.
    query.prepare(QStringLiteral("INSERT INTO questions VALUES (?, ?, ?, ?, ?, 0, ?, ?)"));
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    for (qsizetype i = 0; i < questions.size(); ++i) {
        // Box cycles through 0 to 10. For i = 23: box 1, correct 2, incorrect 2, streak 1, last
        // correct 23 days ago, next due in 23 days.
        const int box = static_cast<int>(i % 11);
        for (const QVariant& value :
             {QVariant(questions[i].draw), QVariant(box + 1), QVariant(static_cast<int>(i % 3)),
              QVariant(box), QVariant(now - 86400 * (i % 30)), QVariant(box),
              QVariant(now + 86400 * (i % 365))})
            query.addBindValue(value);
        query.exec();
    }
    db.commit();
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("box"));
}

void importCardbox(benchmark::State& state) {
    QTemporaryDir dir;
    const QString kept = dir.filePath(QStringLiteral("kept.sqlite"));
    const QString path = dir.filePath(QStringLiteral("tirages.sqlite"));
    const QString cardbox = dir.filePath(QStringLiteral("Anagrams.db"));
    const lists::ListContent questions = ownQuestions();
    writeTrainings(kept, questions);
    writeCardbox(cardbox, questions);
    for (auto _ : state) {
        // Timing pauses while the store is rebuilt, so only the carrying work is timed.
        state.PauseTiming();
        // Any SQLite -wal and -shm files left by the last iteration are removed, so they cannot
        // apply to the fresh copy; QFile::copy also does not overwrite an existing file.
        for (const char* end : {"", "-wal", "-shm"})
            QFile::remove(path + QLatin1String(end));
        QFile::copy(kept, path);
        session::Sittings sittings({QStringLiteral(TIRAGES_DATA_DIR)},
                                   [] { return QDateTime::currentDateTime(); });
        sittings.useStore(progress::Store::open(path, bench::systemNow));
        state.ResumeTiming();
        // Timing covers building the Carrying as well as the import itself.
        session::Carrying carrying(sittings, {QStringLiteral(TIRAGES_DATA_DIR)});
        const Result<QString> done = carrying.importCardbox(cardbox);
        if (!done)
            state.SkipWithError(qPrintable(done.why()));
    }
}
BENCHMARK(importCardbox)->Unit(benchmark::kMillisecond)->Iterations(5);

// « Sauvegarder tout… » on a year of daily use: 365 days of 20 series of 30
// answers, their reviews, 60000 questions.
void backupAYear(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tirages.sqlite"));
    // A fixed end date makes the year's content the same on every run.
    bench::fillYear(path, QDateTime(QDate(2026, 12, 9), QTime(20, 0)));
    const auto store = bench::openStore(path);
    // The database size is reported in decimal megabytes.
    state.counters["MB"] = static_cast<double>(QFile(path).size()) / 1e6;
    const QString copy = dir.filePath(QStringLiteral("copie.tirages"));
    for (auto _ : state) {
        // Each iteration writes its backup to the same copy path.
        if (const auto copied = store->transfers().backup(copy); !copied)
            state.SkipWithError(qPrintable(copied.why()));
    }
}
BENCHMARK(backupAYear)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    // The Qt application object exists before any benchmark runs.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
