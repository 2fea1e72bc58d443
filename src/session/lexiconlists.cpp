#include "session/lexiconlists.h"

#include "files.h"
#include "lexicon/listbuilder.h"
#include "texts.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace tirages::session {
namespace {

const QString kStamp = QStringLiteral("construites-depuis.txt");
const QString kRemoved = QStringLiteral("mots-retires.txt");
constexpr QByteArrayView kStampVersion = "tirages-listes 1\n";

// What the lists are built from, as the stamp says it: each file's name, size
// and time of change.
QByteArray stampOf(const LexiconFiles& files) {
    QByteArray stamp = kStampVersion.toByteArray();
    for (const QString& path : {files.lexicon, files.previous, files.shipped}) {
        const QFileInfo file(path);
        stamp += path.isEmpty() ? QByteArray("-")
                                : file.absoluteFilePath().toUtf8() + '\t' +
                                      QByteArray::number(file.size()) + '\t' +
                                      QByteArray::number(file.lastModified().toMSecsSinceEpoch());
        stamp += '\n';
    }
    return stamp;
}

// The counts the stamp keeps after what the lists are built from.
QByteArray countsOf(const LexiconLists& lists) {
    return "unclassified " + QByteArray::number(lists.unclassified) + "\nnew " +
           (lists.newWords ? QByteArray::number(*lists.newWords) : QByteArray("-")) + '\n';
}

Result<Done> writeWhole(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return Failure{texts::lexicon::listsNotWritten.arg(files::writeFailure(path))};
    return Done{};
}

Result<Done> writeInto(const QString& folder, const lexicon::BuiltLists& built,
                       const LexiconLists& lists, const QByteArray& stamp) {
    // No stamp while the lists change: cut short, they are built again.
    QFile::remove(QDir(folder).filePath(kStamp));
    if (auto written = lexicon::writeLists(built, folder); !written)
        return written;
    if (lists.newWords) {
        QByteArray removed;
        for (const QString& word : built.removed)
            removed += word.toLatin1() + "\r\n";
        if (auto written = writeWhole(QDir(folder).filePath(kRemoved), removed); !written)
            return written;
    }
    return writeWhole(QDir(folder).filePath(kStamp), stamp + countsOf(lists));
}

} // namespace

std::optional<LexiconLists> builtLists(const LexiconFiles& files, const QString& folder) {
    QFile stampFile(QDir(folder).filePath(kStamp));
    if (!stampFile.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray expected = stampOf(files);
    const QByteArray kept = stampFile.read(64 * 1024);
    if (!kept.startsWith(expected))
        return std::nullopt;
    LexiconLists lists;
    lists.folder = folder;
    for (const QByteArray& line : kept.mid(expected.size()).split('\n')) {
        bool read = false;
        if (line.startsWith("unclassified "))
            lists.unclassified = line.mid(13).toLongLong(&read);
        else if (line.startsWith("new ") && line != "new -")
            lists.newWords = line.mid(4).toLongLong(&read);
        else
            read = true;
        if (!read)
            return std::nullopt;
    }
    if (lists.newWords)
        lists.removedFile = QDir(folder).filePath(kRemoved);
    return lists;
}

LexiconLists listsOf(const LexiconFiles& files, const lexicon::Lexicon& own,
                     const lexicon::Lexicon& shipped, const lexicon::Lexicon* previous,
                     const QString& folder) {
    const QByteArray stamp = stampOf(files);
    if (auto kept = builtLists(files, folder))
        return *kept;
    LexiconLists lists;
    lexicon::ListSources sources{own, &shipped, previous};
    lexicon::BuiltLists built = lexicon::buildLists(sources);
    if (previous) {
        lists.newWords = built.newWords;
        if (built.newWords == 0) { // the same words: every word, not empty lists
            sources.previous = nullptr;
            const QStringList removed = built.removed;
            built = lexicon::buildLists(sources);
            built.removed = removed;
        }
    }
    lists.unclassified = built.unclassified;
    lists.folder = folder;
    auto written = writeInto(folder, built, lists, stamp);
    if (!written) { // kept for this run, in a folder of its own
        lists.notKept = written.why();
        lists.runFolder = std::make_shared<QTemporaryDir>();
        lists.folder = lists.runFolder->path();
        if (!lists.runFolder->isValid() || !writeInto(lists.folder, built, lists, stamp))
            lists.folder.clear();
    }
    if (lists.newWords && !lists.folder.isEmpty())
        lists.removedFile = QDir(lists.folder).filePath(kRemoved);
    return lists;
}

} // namespace tirages::session
