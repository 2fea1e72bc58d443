// Whole copies of everything kept, for another computer or for later: taken by
// SQLite's online backup while the program runs, and put back in place of the
// database.

#include "files.h"
#include "progress/connection.h"
#include "progress/otherfile.h"
#include "progress/store.h"
#include "progress/transfers.h"
#include "texts.h"

#include <algorithm>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QThread>
#include <QtEndian>
#include <atomic>
#include <filesystem>
#include <sqlite3.h>

namespace tirages::progress {
namespace {

namespace say = texts::carrying;

// What the copy kept last, in a database of that version.
std::optional<QDateTime> lastUseIn(QSqlDatabase& db, int version) {
    // The last use is the latest of the training updates and, from version 2 on, of the series
    // corrections, as max() over the union; times come back either as text or as seconds, so
    // timeOfAnyVersion reads them.
    QSqlQuery query(db);
    const QString sql = version >= 2
                            ? QStringLiteral("SELECT max(at) FROM (SELECT max(updated) AS at"
                                             " FROM trainings UNION ALL SELECT max(corrected)"
                                             " FROM series)")
                            : QStringLiteral("SELECT max(updated) FROM trainings");
    // A failed statement, such as a table that version lacks, and tables with no rows (max() then
    // gives NULL) both give no date.
    if (!query.exec(sql) || !query.next() || query.value(0).isNull())
        return std::nullopt;
    return timeOfAnyVersion(query.value(0));
}

} // namespace

sqlite3* handleOf(const QSqlDatabase& db) {
    // The type name is checked before the cast, so a driver other than SQLite, or no driver at
    // all, gives nullptr rather than a misread pointer.
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

OtherFile::OtherFile(const QString& path, bool readOnly) {
    static std::atomic<int> next{0}; // its address: unique among the copies of this code
    // Qt keeps connections by name, and adding one under a name already in use replaces it; the
    // counter's address and its next value together give each OtherFile its own name, for example
    // "tirages-other-<address in hex>-1" and then "-2".
    m_name = QStringLiteral("tirages-other-%1-%2").arg(quintptr(&next), 0, 16).arg(++next);
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    m_db.setDatabaseName(path);
    if (readOnly)
        m_db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
}

Result<std::unique_ptr<OtherFile>, QSqlError> OtherFile::open(const QString& path, bool readOnly) {
    std::unique_ptr<OtherFile> file(new OtherFile(path, readOnly));
    // On failure the QSqlError is returned and the unique_ptr's destructor still removes the named
    // connection.
    if (!file->m_db.open())
        return file->m_db.lastError();
    return file;
}

OtherFile::~OtherFile() {
    m_db.close();
    // The member's hold on the connection is dropped before removeDatabase, which Qt will not
    // carry out cleanly while a QSqlDatabase still refers to it.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

sqlite3* OtherFile::handle() const {
    return handleOf(m_db);
}

Result<Done> removePartial(const QString& part) {
    // The partial file goes first, then its rollback journal; the first failure stops the removal
    // and is returned.
    const Result<Done> removed = files::removeFile(part);
    return removed ? files::removeFile(part + QStringLiteral("-journal")) : removed;
}

Result<Done> withPartialRemoved(Result<Done> done, const QString& part) {
    // Only a failed copy has its partial removed; when that removal fails too, both reasons are
    // kept, joined by a space.
    if (!done) {
        if (const auto removed = removePartial(part); !removed)
            done = Failure{done.why() + u' ' + removed.why()};
    }
    return done;
}

Result<Done> replaceFile(const QString& from, const QString& to) {
    std::error_code code;
    // std::filesystem::rename replaces a file already at `to`; any error is told as a failure to
    // write the destination.
    std::filesystem::rename(QFile::encodeName(from).toStdString(),
                            QFile::encodeName(to).toStdString(), code);
    if (code)
        return Failure{files::writeFailure(to)};
    return Done{};
}

Result<Done> copyDatabase(sqlite3* from, const QString& source, const QString& to,
                          qint32 applicationId) {
    // The copy is built under `to` plus kPartEnd, and `to` itself is only touched by the final
    // rename, so a failure never leaves it half written; leftovers from an earlier attempt are
    // cleared first.
    const QString part = to + kPartEnd;
    if (const auto removed = removePartial(part); !removed)
        return removed;
    sqlite3* copy = nullptr;
    int code = sqlite3_open_v2(QFile::encodeName(part).constData(), &copy,
                               SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", from, "main");
        if (!backup) {
            code = sqlite3_errcode(copy);
        } else {
            // A writer holding the database a moment: the copy waits for it.
            for (int tries = 0; tries < 200; ++tries) {
                // A step of -1 copies every page at once; BUSY or LOCKED is retried up to 200
                // times, 10 ms apart, about two seconds in all, and any other code ends the loop,
                // SQLITE_DONE meaning the copy is complete.
                code = sqlite3_backup_step(backup, -1);
                if (code != SQLITE_BUSY && code != SQLITE_LOCKED)
                    break;
                QThread::msleep(10);
            }
            // Finish always runs to release the backup; its own result is not used, `code` still
            // holds the step's.
            sqlite3_backup_finish(backup);
            if (code == SQLITE_DONE)
                code = sqlite3_exec(copy, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
            if (code == SQLITE_OK) {
                // restore passes kRestoreMark here, which markedAsRestore then finds in the file's
                // header.
                const QByteArray mark = "PRAGMA application_id = " + QByteArray::number(applicationId);
                code = sqlite3_exec(copy, mark.constData(), nullptr, nullptr, nullptr);
            }
        }
    }
    // Closing runs even when the open failed, since sqlite3_open_v2 can hand back a handle then,
    // and closing nullptr does nothing.
    sqlite3_close(copy);
    // CORRUPT or NOTADB blames the source as unreadable; every other error is told as a failure to
    // write `to`.
    const bool damaged = code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
    return withPartialRemoved(code == SQLITE_OK ? replaceFile(part, to)
                              : damaged         ? Failure{files::readFailure(source)}
                                                : Failure{files::writeFailure(to)},
                              part);
}

namespace {
// The database file itself, then its WAL, shared-memory and rollback-journal companions.
constexpr const char* kBeside[] = {"", "-wal", "-shm", "-journal"};
} // namespace

bool markedAsRestore(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // SQLite stores its header integers big-endian; a file shorter than the header, or one that
    // cannot be opened, is never taken as marked.
    const QByteArray header = file.read(kApplicationIdAt + 4);
    return header.size() == kApplicationIdAt + 4 &&
           qFromBigEndian<qint32>(header.constData() + kApplicationIdAt) == kRestoreMark;
}

Transfers::Transfers(Connection& connection, Memory& memory, Clock now,
                     std::function<Result<Done>()> reopen)
    : m_connection(connection), m_memory(memory), m_now(std::move(now)),
      m_reopen(std::move(reopen)) {}

Result<Done> Transfers::refuseOwnFile(const QString& database, const QString& file) {
    // files::sameFile decides, so a different spelling of the same path is also refused.
    const auto named = [&](const QString& own) { return files::sameFile(file, own); };
    const QString shown = QDir::toNativeSeparators(file);
    if (std::any_of(std::begin(kBeside), std::end(kBeside),
                    [&](const char* suffix) { return named(database + QLatin1String(suffix)); }))
        return Failure{texts::files::isTheDatabase.arg(shown)};
    const QString incoming = database + kRestoreEnd;
    // The restore's incoming file, its partial and the partial's journal are refused too: for
    // database "D", those are D plus kRestoreEnd, with kPartEnd, and with "-journal" after that.
    for (const QString& own : {incoming, incoming + kPartEnd, incoming + kPartEnd + QStringLiteral("-journal")}) {
        if (named(own))
            return Failure{texts::files::isARestoreFile.arg(shown)};
    }
    return Done{};
}

Result<Done> Transfers::backup(const QString& file) {
    if (auto refused = refuseOwnFile(m_connection.path(), file); !refused)
        return refused;
    // The copy reads straight from the open connection's handle, so the program keeps running
    // while it is taken.
    return copyDatabase(m_connection.handle(), m_connection.path(), file);
}

Result<QDate> Transfers::examineCopy(const QString& file) {
    const QString shown = QDir::toNativeSeparators(file);
    if (!QFileInfo(file).isFile())
        return Failure{files::readFailure(file)};
    const auto refuseFor = [&](const QSqlError& error) {
        // The native code is SQLite's extended code, whose low byte is the primary one, so every
        // kind of corruption compares equal to SQLITE_CORRUPT.
        const int code = error.nativeErrorCode().toInt() & 0xFF;
        return Failure{(code == SQLITE_CORRUPT ? say::damagedCopy : say::notACopy).arg(shown)};
    };
    const auto opened = OtherFile::open(file, true);
    // A file that cannot be read is told as a read failure; a readable one is judged by SQLite's
    // error.
    if (!opened)
        return QFileInfo(file).isReadable() ? refuseFor(opened.failure())
                                            : Failure{files::readFailure(file)};
    OtherFile& copy = **opened;
    QSqlQuery query(copy.db());
    // Reading sqlite_master makes SQLite parse the file, so one that is not a database or is
    // damaged fails here with a code refuseFor can sort.
    if (!query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) ||
        !query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        return refuseFor(query.lastError());
    const int version = query.value(0).toInt();
    if (version > Store::kSchemaVersion)
        return Failure{say::newerCopy.arg(shown)};
    // A user_version of 0 means a database that never carried this schema.
    if (version < 1)
        return Failure{say::notACopy.arg(shown)};
    // Only the statement's success matters: it fails when either table is missing, and empty
    // tables still pass.
    if (!query.exec(QStringLiteral("SELECT 1 FROM trainings, entries LIMIT 1")))
        return refuseFor(query.lastError());
    if (!query.exec(QStringLiteral("PRAGMA quick_check")) || !query.next() ||
        query.value(0).toString() != QStringLiteral("ok"))
        return Failure{say::damagedCopy.arg(shown)};
    // The statement is released before lastUseIn runs its own query on the same connection.
    query.finish();
    if (const auto lastUse = lastUseIn(copy.db(), version))
        return lastUse->toTimeZone(playersZone()).date();
    return QFileInfo(file).lastModified().date(); // no training in it: the day it was written
}

// Closed, the database has no log left beside it, unless another program has
// it open too: then it is not replaced under that program, and nothing is
// copied or moved.
Result<QString> Transfers::restore(const QString& file) {
    if (const auto examined = examineCopy(file); !examined)
        return examined.failure();
    const QString database = m_connection.path();
    m_connection.close();
    if (QFileInfo::exists(database + QStringLiteral("-wal"))) {
        // Left as it was: only the database that cannot open again is news.
        if (const auto reopened = m_reopen(); !reopened)
            return reopened.failure();
        return Failure{say::restoreBusy};
    }
    const QString incoming = database + kRestoreEnd;
    const Result<Done> copied = [&] {
        const auto copy = OtherFile::open(file, true);
        // The chosen file is copied whole beside the database and marked with kRestoreMark before
        // anything is moved.
        return copyDatabase(copy ? (*copy)->handle() : nullptr, file, incoming, kRestoreMark);
    }();
    Result<QString> aside = copied ? putInPlace(incoming) : copied.failure();
    // In place, it is gone; not, it goes, or a start would take it for a
    // restore stopped.
    if (const auto removed = files::removeFile(incoming); !removed)
        aside = Failure{aside ? removed.why() : aside.why() + u' ' + removed.why()};
    // The database is always reopened; a failure to reopen is reported only when nothing failed
    // before it, the earlier failure winning otherwise.
    if (const auto reopened = m_reopen(); !reopened && aside)
        return reopened.failure();
    return aside;
}

// The copy taken whole beside the database goes in its place; what was kept
// goes aside, under a name no file has yet.
Result<QString> Transfers::putInPlace(const QString& incoming) {
    const QString database = m_connection.path();
    const QFileInfo info(database);
    const QString stamp = m_now().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    QString aside;
    // The first pass always builds a name, with no number; while that name exists, "-2", "-3" and
    // so on are added: for "progres.db" and stamp S, "progres-avant-restauration-S.db", then
    // "progres-avant-restauration-S-2.db".
    for (int n = 1; aside.isEmpty() || QFileInfo::exists(aside); ++n) {
        aside = QDir(info.absolutePath())
                    .filePath(QStringLiteral("%1-avant-restauration-%2%3.%4")
                                  .arg(info.completeBaseName(), stamp,
                                       n == 1 ? QString() : QStringLiteral("-%1").arg(n),
                                       info.suffix()));
    }
    // Setting the kept file aside first means that, if this fails, nothing has moved.
    if (auto moved = replaceFile(database, aside); !moved)
        return moved.failure();
    if (auto replaced = replaceFile(incoming, database); !replaced) {
        // If the copy cannot take the database's place, the kept file is moved back; when even
        // that fails, the player is told where it now lies.
        if (const auto back = replaceFile(aside, database); !back)
            return Failure{say::keptStaysAside.arg(replaced.why(), QDir::toNativeSeparators(aside))};
        return replaced.failure();
    }
    return aside;
}

} // namespace tirages::progress
