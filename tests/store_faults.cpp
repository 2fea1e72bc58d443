// Every write and every sync of a save made to fail in turn, under SQLite
// itself: a training begun on 10000 entries, a save after a correction, the
// save when the screen is left. After each failure the database is whole, and
// holds the training from before that save or from after it, never a mix; the
// player is told once and trains on; once the fault is lifted, the next save
// keeps exactly the training in memory.

#include "support/faultyvfs.h"
#include "support/progresssupport.h"
#include "support/sittingsupport.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

using namespace tirages;
using namespace tirages::training;

namespace {

const QString kList = QStringLiteral("liste.txt");

// The faults this run tries: TIRAGES_FAULTS="J/K" tries the J-th, then every
// K-th after it, so that K runs side by side share them all; every one when
// it is not set.
struct FaultShare {
    int first = 1;
    int step = 1;
};

std::optional<FaultShare> faultShare() {
    const QString said = qEnvironmentVariable("TIRAGES_FAULTS", QStringLiteral("1/1"));
    const QStringList parts = said.split('/');
    bool firstRead = false, stepRead = false;
    const FaultShare share{parts.value(0).toInt(&firstRead), parts.value(1).toInt(&stepRead)};
    if (parts.size() != 2 || !firstRead || !stepRead || share.first < 1 || share.first > share.step)
        return std::nullopt;
    return share;
}

// "ok SERIES DIGEST" of the kept training, as a new process reads it; when
// that process did not end well, how it ended and what it said. A process
// that could not start or did not end by itself (a loaded Windows emulator
// may fail one) is tried once more, and said in the log.
QByteArray keptInAnotherProcess(const QString& database, const QString& list) {
    QByteArray report;
    for (int attempt = 0; attempt < 2; ++attempt) {
        QProcess checker;
        checker.start(QStringLiteral(TIRAGES_SITTING_DRIVER), {"--kept", database, list});
        checker.waitForFinished(-1); // however slow the machine; the test's time-out stops a hang
        const QByteArray said = checker.readAllStandardOutput().trimmed();
        if (checker.error() == QProcess::UnknownError &&
            checker.exitStatus() == QProcess::NormalExit && checker.exitCode() == 0)
            return said;
        report = QStringLiteral("[checker: %1, exit %2, stderr: %3] ")
                     .arg(checker.errorString())
                     .arg(checker.exitCode())
                     .arg(QString::fromLocal8Bit(checker.readAllStandardError().trimmed()))
                     .toUtf8() +
                 said;
        qInfo("%s", report.constData());
    }
    return report;
}

QByteArray keptHere(const QString& database, const QString& list) {
    const auto store = test::openStore(database);
    const auto kept = store->trainings().load(test::list(list));
    return "ok" + (kept ? ' ' + QByteArray::number(kept->snapshot.seriesDone) + ' ' +
                              test::digest(kept->snapshot)
                        : QByteArray());
}

} // namespace

class TestStoreFaults : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_list;
    QString m_base; // the database each run starts from: a training kept, one series done
    FaultShare m_share;

    // One run of `save` with the n-th write or sync failing (none for 0); the
    // writes and syncs the save made.
    int run(const QString& save, int n) {
        QTemporaryDir work;
        const QString database = work.filePath("tirages.sqlite");
        if (!QFile::copy(m_base, database))
            return -1;
        test::Program p(database);
        if (save != "begun") {
            p.continuer(m_list);
            if (save == "left")
                p.correct(5);
        }
        const QByteArray before = keptHere(database, m_list);
        test::faultyvfs::arm(n);
        if (save == "begun")
            p.lancer(m_list);
        else if (save == "corrected")
            p.correct(30);
        else
            p.sommaire();
        const int operations = test::faultyvfs::operations();
        if (n == 0) {
            test::faultyvfs::lift();
            return p.sittings.saves().pending() ? -1 : operations;
        }
        const QByteArray after = "ok " + QByteArray::number(p.training.snapshot().seriesDone) +
                                 ' ' + test::digest(p.training.snapshot());
        [&] {
            QVERIFY2(p.sittings.saves().pending(), qPrintable(QStringLiteral("fault %1 kept").arg(n)));
            const QByteArray kept = keptInAnotherProcess(database, m_list);
            QVERIFY2(kept == before || kept == after,
                     qPrintable(QStringLiteral("fault %1: kept %2").arg(n).arg(kept)));
            // Training goes on, and the player is told once, in French.
            QVERIFY(p.training.screen().correctEnabled);
            if (save != "left")
                p.sommaire();
            const QString told = p.sittings.view().message;
            QVERIFY2(told.startsWith("Les dernières séries ne sont pas encore gardées : le disque"),
                     qPrintable(told));
            p.sittings.listNamed(m_list);
            p.continuer(m_list);
            p.sommaire();
            QCOMPARE(p.sittings.view().message, QString());
            // The fault lifted, the training in memory is kept exactly.
            test::faultyvfs::lift();
            p.sittings.saves().retry();
            QVERIFY(!p.sittings.saves().pending());
            const auto store = test::openStore(database);
            const auto now = store->trainings().load(test::list(m_list));
            QVERIFY(now);
            const TrainingSnapshot memory = p.training.snapshot();
            QCOMPARE(now->snapshot.entries.size(), memory.entries.size());
            for (qsizetype i = 0; i < memory.entries.size(); ++i)
                QCOMPARE(now->snapshot.entries[i], memory.entries[i]);
            QCOMPARE(now->summary.entriesLeft, memory.entries.size());
            QCOMPARE(now->summary.entriesAtStart, 10000);
            QCOMPARE(now->snapshot.seriesDone, memory.seriesDone);
        }();
        test::faultyvfs::lift();
        return operations;
    }

private slots:
    void initTestCase() {
        const auto share = faultShare();
        QVERIFY2(share, "TIRAGES_FAULTS is J/K, 1 <= J <= K");
        m_share = *share;
        test::faultyvfs::install();
        m_list = m_dir.filePath(kList);
        QFile file(m_list);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(test::numberedList(10000));
        file.close();
        m_base = m_dir.filePath("base.sqlite");
        test::Program p(m_base);
        QVERIFY(p.lancer(m_list));
        p.correct(30);
        p.sommaire();
        QVERIFY(!p.sittings.saves().pending());
    }

    // A database that can no longer be read: each thing that needs it says
    // why, and none takes the failure for « nothing kept ».
    void whatCannotBeReadIsSaid() {
        const QString database = m_dir.filePath("illisible.sqlite");
        QVERIFY(QFile::copy(m_base, database));
        test::Program p(database);
        p.sittings.listNamed(m_list);
        QVERIFY(p.sittings.view().continueShown);
        // Another program writes: what this one holds in memory is read again.
        QCOMPARE(test::execute(database, {"INSERT OR REPLACE INTO preferences (name, value)"
                                          " VALUES ('autre', 'programme')"}),
                 QString());
        test::faultyvfs::failReads(true);
        const auto kept = p.sittings.continueTraining();
        const auto due = p.sittings.review();
        p.sittings.listNamed(m_list);
        const QString line = p.sittings.view().message;
        test::faultyvfs::failReads(false);
        for (const QString& said : {kept.why(), due.why(), line})
            QVERIFY2(said.startsWith("Ce que tirages garde ne peut pas être lu : le disque"),
                     qPrintable(said));
        p.sittings.listNamed(m_list);
        QCOMPARE(p.sittings.view().message, QString());
        QVERIFY(p.continuer(m_list));
    }

    void everyWriteAndSyncOfASaveMayFail_data() {
        QTest::addColumn<QString>("save");
        for (const char* save : {"begun", "corrected", "left"})
            QTest::newRow(save) << save;
    }
    void everyWriteAndSyncOfASaveMayFail() {
        QFETCH(QString, save);
        const int operations = run(save, 0);
        QVERIFY2(operations > 0, "the save wrote nothing");
        int tried = 0;
        for (int n = m_share.first; n <= operations; n += m_share.step, ++tried) {
            QCOMPARE(run(save, n), n);
            if (QTest::currentTestFailed())
                return;
        }
        qInfo("%s: %d writes and syncs; %d of them made to fail in turn", qPrintable(save),
              operations, tried);
    }

    // The database is there, and the disk full: the launcher says so as it
    // shows, not at the first save. A small file system of its own, mounted
    // where the system lets a test do so.
    void aFullDiskIsSaidAtTheStart() {
        QTemporaryDir dir;
        const QString script = QStringLiteral("mount -t tmpfs -o size=16m none \"$1\" || exit 99\n"
                                              "\"$2\" --open \"$1/tirages.sqlite\"\n"
                                              "dd if=/dev/zero of=\"$1/fill\" bs=64k 2>/dev/null\n"
                                              "\"$2\" --open \"$1/tirages.sqlite\"\n");
        QProcess shell;
        shell.start("unshare", {"--user", "--map-root-user", "--mount", "sh", "-c", script, "sh",
                                dir.path(), QStringLiteral(TIRAGES_SITTING_DRIVER)});
        if (!shell.waitForFinished(60000) || shell.exitCode() == 99 ||
            shell.error() == QProcess::FailedToStart)
            QSKIP("no file system of its own can be mounted here");
        const QStringList said = QString::fromUtf8(shell.readAllStandardOutput()).split('\n');
        QCOMPARE(said.value(0), QStringLiteral("ok"));
        QCOMPARE(
            said.value(1),
            QStringLiteral("Les entraînements ne pourront pas être gardés : le disque est plein."));
    }
};

QTEST_GUILESS_MAIN(TestStoreFaults)
#include "store_faults.moc"
