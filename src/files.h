#pragma once

// What went wrong with a file, in French: the file system is asked why a read
// or a write failed, so that the player is told the real cause.

#include "result.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace tirages::files {

// Below this, a disk that fails a write is taken for a full one.
inline constexpr qint64 kNearlyFull = qint64{4} * 1024 * 1024;

// Why `path` could not be read: it does not exist, is a folder, or cannot be
// read. The path as the player's system writes it.
QString readFailure(const QString& path);
// Why `path` could not be written: it is a folder, its folder does not exist,
// the disk is full, `size` bytes pass the size a file may have, or it cannot
// be written.
QString writeFailure(const QString& path, qint64 size = 0);
// Whether the disk that holds `folder` is full, or nearly.
bool diskFull(const QString& folder);
// Whether two names stand for the same file, however they are written.
bool sameFile(const QString& one, const QString& other);

// Files written together: each whole beside its name first, then all put in
// place, so that a failure (a full disk, a size limit) leaves each one as it
// was. Said as writeFailure says it.
struct FileBytes {
    QString path;
    QByteArray bytes;
};
Result<Done> writeTogether(const QList<FileBytes>& files);
// The folder `folder`, made when missing; or why it cannot be: a file of its
// name, or a place where it cannot be made.
Result<Done> makeFolder(const QString& folder);
// The file at `path` gone: removed, or not there; or why it stays.
Result<Done> removeFile(const QString& path);

} // namespace tirages::files
