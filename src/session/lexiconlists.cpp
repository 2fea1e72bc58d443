/*
 * Builds a lexicon's word lists and exercise lists into a folder and records in a stamp file what
 * they were built from, so a later run can reuse them. The stamp is a version line, then one line
 * per source file with its absolute path, size and time of change, then the counts; builtLists and
 * builtExercises accept a folder only when its stamp begins with the stamp expected now. Writers
 * remove the stamp first and write it last, so an interrupted write leaves a folder that is built
 * again. When the folder cannot be written, the lists go to a temporary folder kept for this run.
 */
#include "session/lexiconlists.h"

#include "files.h"
#include "lexicon/exercises.h"
#include "lexicon/listbuilder.h"
#include "lists/catalogue.h"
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
constexpr QByteArrayView kExercisesVersion = "tirages-exercices 1\n";

// What the lists are built from, as the stamp says it: each file's name, size
// and time of change.
QByteArray stampOf(QByteArrayView version, std::initializer_list<QString> paths) {
    QByteArray stamp = version.toByteArray();
    for (const QString& path : paths) {
        const QFileInfo file(path);
        // An empty path is stamped as "-", so a missing previous file still gives a line in its
        // place and the lines stay in order.
        stamp += path.isEmpty() ? QByteArray("-")
                                : file.absoluteFilePath().toUtf8() + '\t' +
                                      QByteArray::number(file.size()) + '\t' +
                                      QByteArray::number(file.lastModified().toMSecsSinceEpoch());
        stamp += '\n';
    }
    return stamp;
}


// What the stamp in `folder` says after `expected`; nothing when it is not
// there or says other files.
std::optional<QByteArray> stampedAfter(const QString& folder, const QByteArray& expected) {
    QFile stampFile(QDir(folder).filePath(kStamp));
    if (!stampFile.open(QIODevice::ReadOnly))
        return std::nullopt;
    // At most 64 KiB is read; a prefix match is enough, and what follows the prefix is the counts.
    const QByteArray kept = stampFile.read(64 * 1024);
    if (!kept.startsWith(expected))
        return std::nullopt;
    return kept.mid(expected.size());
}

// The counts the stamp keeps after what the lists are built from.
QByteArray countsOf(const LexiconLists& lists) {
    // For example "unclassified 12" then "new -" when there is no count of new words, each ending
    // in a newline.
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
    if (const auto removed = files::removeFile(QDir(folder).filePath(kStamp)); !removed)
        return Failure{texts::lexicon::listsNotWritten.arg(removed.why())};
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

QByteArray listsStamp(const LexiconFiles& files) {
    return stampOf(kStampVersion, {files.lexicon, files.previous, files.shipped});
}

QByteArray exercisesStamp(const QString& lexiconFile) {
    return stampOf(kExercisesVersion, {lexiconFile});
}

std::optional<LexiconLists> builtLists(const LexiconFiles& files, const QString& folder) {
    const std::optional<QByteArray> counts = stampedAfter(folder, listsStamp(files));
    if (!counts)
        return std::nullopt;
    LexiconLists lists;
    lists.folder = folder;
    // The empty piece after the last newline and lines of no known kind are passed over; a count
    // that does not read as a number rejects the whole folder.
    for (const QByteArray& line : counts->split('\n')) {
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

LexiconLists listsOf(const LexiconFiles& files, const QByteArray& readAs, const lexicon::Lexicon& own,
                     const lexicon::Lexicon& shipped, const lexicon::Lexicon* previous,
                     const QString& folder) {
    const QByteArray& stamp = readAs;
    // Kept lists are reused only when the folder's stamp matches the files now and readAs matches
    // them too; readAs is also the stamp that gets written.
    if (auto kept = builtLists(files, folder); kept && listsStamp(files) == readAs)
        return *kept;
    LexiconLists lists;
    lexicon::ListSources sources{own, &shipped, previous};
    lexicon::BuiltLists built = lexicon::buildLists(sources);
    if (previous) {
        lists.newWords = built.newWords;
        if (built.newWords == 0) { // the same words: every word, not empty lists
            sources.previous = nullptr;
            const QStringList removed = built.removed;
            // The build without the previous lexicon would lose the removed words, so they are put
            // back from the first build.
            built = lexicon::buildLists(sources);
            built.removed = removed;
        }
    }
    lists.unclassified = built.unclassified;
    lists.folder = folder;
    auto written = writeInto(folder, built, lists, stamp);
    if (!written) { // kept for this run, in a folder of its own
        lists.notKept = written.why();
        // QTemporaryDir deletes its folder when destroyed; sharing it keeps the folder for as long
        // as any copy of these lists lives.
        lists.runFolder = std::make_shared<QTemporaryDir>();
        lists.folder = lists.runFolder->path();
        // If even the temporary folder fails, the folder is left empty, and notKept still says why
        // the first write failed.
        if (!lists.runFolder->isValid() || !writeInto(lists.folder, built, lists, stamp))
            lists.folder.clear();
    }
    // Set from the folder actually used, so it follows the temporary one.
    if (lists.newWords && !lists.folder.isEmpty())
        lists.removedFile = QDir(lists.folder).filePath(kRemoved);
    return lists;
}

namespace {

QByteArray exerciseCounts(const ExerciseLists& exercises) {
    QByteArray counts = "questions";
    for (const qsizetype count : exercises.questions)
        counts += ' ' + QByteArray::number(count);
    return counts + '\n';
}

Result<Done> writeExercises(const QString& folder, const QList<lexicon::BuiltList>& built,
                            const QByteArray& stamp) {
    // Unlike writeInto, this first makes the exercises' folder.
    Result<Done> ready = files::makeFolder(folder);
    if (ready)
        ready = files::removeFile(QDir(folder).filePath(kStamp));
    if (!ready)
        return Failure{texts::lexicon::listsNotWritten.arg(ready.why())};
    for (const lexicon::BuiltList& list : built) {
        if (auto written = writeWhole(QDir(folder).filePath(list.fileName), list.bytes); !written)
            return written;
    }
    return writeWhole(QDir(folder).filePath(kStamp), stamp);
}

} // namespace

std::optional<ExerciseLists> builtExercises(const QString& lexiconFile, const QString& folder) {
    const std::optional<QByteArray> counts = stampedAfter(folder, exercisesStamp(lexiconFile));
    if (!counts || !counts->startsWith("questions "))
        return std::nullopt;
    // The line splits into "questions" and one count per exercise: with n exercises there must be
    // n + 1 pieces, or the stamp is refused.
    const QList<QByteArray> numbers = counts->trimmed().split(' ');
    ExerciseLists exercises;
    if (numbers.size() != qsizetype(exercises.questions.size()) + 1)
        return std::nullopt;
    exercises.folder = folder;
    for (std::size_t i = 0; i < exercises.questions.size(); ++i) {
        bool read = false;
        exercises.questions[i] = numbers[qsizetype(i) + 1].toLongLong(&read);
        // A count that is none, or that its file belies (a stamp edited by
        // hand): built again rather than believed.
        const QFileInfo file(QDir(folder).filePath(lists::exerciseCatalogue()[i].path));
        if (!read || exercises.questions[i] < 0 || (exercises.questions[i] > 0) != (file.size() > 0))
            return std::nullopt;
    }
    return exercises;
}

ExerciseLists exercisesOf(const QByteArray& readAs, const lexicon::Lexicon& inForce,
                          const QString& folder) {
    ExerciseLists exercises;
    QList<lexicon::BuiltList> built;
    // Every exercise list is built anew here, with no check of an earlier stamp; its draws become
    // that exercise's count, indexed by the exercise's value.
    for (const lexicon::Exercise exercise : lexicon::kExercises) {
        built.append(lexicon::exerciseList(inForce, exercise));
        exercises.questions[static_cast<std::size_t>(exercise)] = built.last().draws;
    }
    // The counts go after readAs, which builtExercises compares with exercisesStamp, so a reader
    // finds them right after the expected prefix.
    const QByteArray stamp = readAs + exerciseCounts(exercises);
    exercises.folder = folder;
    if (auto written = writeExercises(folder, built, stamp); !written) {
        exercises.notKept = written.why();
        exercises.runFolder = std::make_shared<QTemporaryDir>();
        exercises.folder = exercises.runFolder->path();
        if (!exercises.runFolder->isValid() || !writeExercises(exercises.folder, built, stamp))
            exercises.folder.clear();
    }
    return exercises;
}

} // namespace tirages::session
