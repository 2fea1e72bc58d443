/*
 * Turns failed reads and writes into messages that name their likely cause, found by asking the
 * file system a fixed sequence of questions. It writes a set of files through save files that are
 * all filled before any is committed. writeTogether and makeFolder report through Result, and
 * writeTogether reuses writeFailure to explain each failed file. diskFull reads free space
 * straight from the platform call, and sameFile compares resolved paths under the platform's rule
 * for case.
 */
#include "files.h"

#include "texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <memory>
#include <vector>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/resource.h>
#include <sys/statvfs.h>
#endif

namespace tirages::files {

namespace say = texts::files;

#ifdef Q_OS_WIN
// Windows compares file names without case, so sameFile treats "A.txt" and "a.TXT" as one file
// there.
constexpr Qt::CaseSensitivity kFileNames = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity kFileNames = Qt::CaseSensitive;
#endif

QString readFailure(const QString& path) {
    const QFileInfo file(path);
    const QString shown = QDir::toNativeSeparators(path);
    if (!file.exists())
        return say::notFound.arg(shown);
    return (file.isDir() ? say::isFolder : say::cannotRead).arg(shown);
}

namespace {

// The size a file of this program may reach (ulimit -f); none on Windows.
bool pastSizeLimit(qint64 size) {
#ifdef Q_OS_WIN
    Q_UNUSED(size);
    return false;
#else
    // A failed getrlimit or an unlimited limit counts as not passed.
    struct rlimit limit;
    return getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
           static_cast<quint64>(size) > static_cast<quint64>(limit.rlim_cur);
#endif
}

} // namespace

// The first check that holds gives the message; with the default size of 0 the size limit is never
// blamed.
QString writeFailure(const QString& path, qint64 size) {
    const QFileInfo file(path);
    const QString shown = QDir::toNativeSeparators(path);
    if (file.isDir())
        return say::isFolder.arg(shown);
    const QString folder = file.absolutePath();
    if (!QFileInfo(folder).isDir())
        return say::noFolder.arg(shown, QDir::toNativeSeparators(folder));
    if (diskFull(folder))
        return say::diskFull.arg(shown);
    if (size > 0 && pastSizeLimit(size))
        return say::sizeLimit.arg(shown);
    return say::cannotWrite.arg(shown);
}

Result<Done> makeFolder(const QString& folder) {
    const QFileInfo info(folder);
    const QString shown = QDir::toNativeSeparators(folder);
    if (info.exists() && !info.isDir())
        return Failure{say::notAFolder.arg(shown)};
    if (!QDir().mkpath(folder))
        return Failure{say::folderNotMade.arg(shown)};
    return Done{};
}

Result<Done> removeFile(const QString& path) {
    // A file already absent counts as removed: exists is asked only after remove fails.
    if (QFile::remove(path) || !QFileInfo::exists(path))
        return Done{};
    return Failure{say::cannotRemove.arg(QDir::toNativeSeparators(path))};
}

Result<Done> writeTogether(const QList<FileBytes>& files) {
    // The save files live until the function ends: returning early destroys the uncommitted ones,
    // which drops their half-written copies and leaves the targets untouched.
    std::vector<std::unique_ptr<QSaveFile>> aside;
    for (const FileBytes& file : files) {
        auto& written = aside.emplace_back(std::make_unique<QSaveFile>(file.path));
        if (!written->open(QIODevice::WriteOnly) || written->write(file.bytes) != file.bytes.size() ||
            !written->flush())
            return Failure{writeFailure(file.path, file.bytes.size())};
    }
    // Commits run in list order and stop at the first that fails, reporting that file's path and
    // size.
    for (std::size_t i = 0; i < aside.size(); ++i) {
        if (!aside[i]->commit())
            return Failure{writeFailure(files[static_cast<qsizetype>(i)].path,
                                        files[static_cast<qsizetype>(i)].bytes.size())};
    }
    return Done{};
}

// Asked of the file system itself: QStorageInfo would read the table of every
// mount first, which costs the launcher's start more than the rest of opening.
bool diskFull(const QString& folder) {
#ifdef Q_OS_WIN
    // A failed call counts as not full; only the free space open to this user is compared.
    ULARGE_INTEGER available;
    return GetDiskFreeSpaceExW(
               reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(folder).utf16()),
               &available, nullptr, nullptr) &&
           available.QuadPart < static_cast<quint64>(kNearlyFull);
#else
    struct statvfs disk;
    // f_bavail counts blocks free to unprivileged users, each f_frsize bytes long.
    return statvfs(QFile::encodeName(folder).constData(), &disk) == 0 &&
           static_cast<qint64>(disk.f_bavail) * static_cast<qint64>(disk.f_frsize) < kNearlyFull;
#endif
}

// A file not there yet is named by its folder's real path.
bool sameFile(const QString& one, const QString& other) {
    // A missing "/tmp/../tmp/new.txt" becomes "/tmp/new.txt" through its folder's canonical path;
    // when even the folder is missing, the plain absolute path is used.
    const auto real = [](const QString& path) {
        const QFileInfo file(path);
        const QString canonical = file.canonicalFilePath();
        if (!canonical.isEmpty())
            return canonical;
        const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
        return folder.isEmpty() ? file.absoluteFilePath() : folder + u'/' + file.fileName();
    };
    return real(one).compare(real(other), kFileNames) == 0;
}

} // namespace tirages::files
