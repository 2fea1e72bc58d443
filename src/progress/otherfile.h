#pragma once

// Other SQLite files than the store's database, for the transfers: a
// connection of its own to one, and a file put in place of another whole.

#include "result.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <memory>

struct sqlite3;

namespace tirages::progress {

// The SQLite connection under Qt's driver.
sqlite3* handleOf(const QSqlDatabase& db);

// Files are written under this ending beside their name, then renamed.
inline const QString kPartEnd = QStringLiteral(".partiel");
// Removes a file being written under kPartEnd and the journal SQLite keeps
// beside it: left by a copy that was stopped, that journal would be played
// into the next file of that name.
Result<Done> removePartial(const QString& part);
// `done`, and when it failed the partial file removed, or why it stays.
Result<Done> withPartialRemoved(Result<Done> done, const QString& part);
// A copy being restored, whole, beside the database. The restore marks it
// (SQLite's application id, in the file's header): a file of that name without
// the mark is someone else's.
inline const QString kRestoreEnd = QStringLiteral(".restauration");
inline constexpr qint32 kRestoreMark = 0x54697273; // "Tirs"
inline constexpr int kApplicationIdAt = 68;         // the header's offset of the id
bool markedAsRestore(const QString& path);

// A connection of its own to another file, closed with it.
class OtherFile {
public:
    // The file opened, or SQLite's error when it cannot be: what that means
    // (not a copy, not a cardbox...) the caller says.
    static Result<std::unique_ptr<OtherFile>, QSqlError> open(const QString& path, bool readOnly);
    ~OtherFile();
    OtherFile(const OtherFile&) = delete;
    OtherFile& operator=(const OtherFile&) = delete;
    QSqlDatabase& db() { return m_db; }
    sqlite3* handle() const;

private:
    explicit OtherFile(const QString& path, bool readOnly);

    QString m_name;
    QSqlDatabase m_db;
};

// The file at `from` in place of the one at `to`, in one step.
Result<Done> replaceFile(const QString& from, const QString& to);

// A copy of the database `from` at `to`, by SQLite's online backup: written
// beside `to`, whole, then renamed. A copy has no log beside it, and the
// application id given in its header.
Result<Done> copyDatabase(sqlite3* from, const QString& source, const QString& to,
                          qint32 applicationId = 0);

} // namespace tirages::progress
