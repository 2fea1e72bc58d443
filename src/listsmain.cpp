// tirages-listes: writes the 17 lists of the launcher into a folder, from the
// shipped lexicon or the player's, for one edition's new words or for the
// player's own words. The program builds its lists with the same code.

#include "lexicon/exercises.h"
#include "lexicon/lexiconfile.h"
#include "lexicon/listbuilder.h"
#include "files.h"
#include "french.h"
#include "lists/catalogue.h"
#include "lists/listfile.h"
#include "lists/plainwords.h"
#include "texts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <csignal>
#include <cstdio>
#include <optional>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

using namespace tirages;
namespace say = texts::listsCommand;

namespace {

struct Arguments {
    QString folder;
    QString lexicon;
    QString previous;
    QString words;
    bool exercises = false;
    bool help = false;
};

// The arguments, or what is wrong with them.
Result<Arguments> parse(const QStringList& given) {
    Arguments read;
    const std::pair<QString, QString*> options[] = {
        {QStringLiteral("--lexique"), &read.lexicon},
        {QStringLiteral("--precedente"), &read.previous},
        {QStringLiteral("--words"), &read.words},
    };
    for (qsizetype i = 0; i < given.size(); ++i) {
        const QString& argument = given[i];
        if (argument == QLatin1String("-h") || argument == QLatin1String("--help")) {
            read.help = true;
            return read;
        }
        if (argument == QLatin1String("--exercices")) {
            if (read.exercises)
                return Failure{say::twice.arg(argument)};
            read.exercises = true;
            continue;
        }
        const auto option = std::find_if(std::begin(options), std::end(options),
                                         [&](const auto& o) { return o.first == argument; });
        if (option != std::end(options)) {
            if (i + 1 >= given.size() || given[i + 1].isEmpty())
                return Failure{say::missingValue.arg(argument)};
            if (!option->second->isEmpty())
                return Failure{say::twice.arg(argument)};
            *option->second = given[++i];
        } else if (argument.startsWith(u'-') || !read.folder.isEmpty() || argument.isEmpty()) {
            return Failure{say::unknownArgument.arg(argument)};
        } else {
            read.folder = argument;
        }
    }
    if (read.folder.isEmpty())
        return Failure{say::missingFolder};
    if (!read.previous.isEmpty() && read.lexicon.isEmpty())
        return Failure{say::previousAlone};
    return read;
}

// The shipped lexicon, beside the command in a build tree or as installed.
QString shippedLexicon() {
    const QDir here(QCoreApplication::applicationDirPath());
    for (const QString& dir : {QStringLiteral("data"), QStringLiteral("../share/tirages/data")}) {
        const QString path = QDir(here.filePath(dir)).filePath(lexicon::kShippedFile);
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

// The club's exercises from the lexicon in force.
QList<lexicon::BuiltList> exercisesOf(const lexicon::Lexicon& inForce) {
    QList<lexicon::BuiltList> exercises;
    for (const lexicon::Exercise exercise : lexicon::kExercises)
        exercises.append(lexicon::exerciseList(inForce, exercise));
    return exercises;
}

void reportExercises(QTextStream& out, const QList<lexicon::BuiltList>& exercises) {
    for (qsizetype i = 0; i < exercises.size(); ++i) {
        const lexicon::BuiltList& list = exercises[i];
        const auto exercise = static_cast<std::size_t>(lexicon::kExercises[i]);
        out << say::listLine.arg(list.fileName, -16)
                   .arg(texts::counted(list.draws, texts::draws), 15)
                   .arg(texts::counted(list.words, texts::words), 12)
                   .arg(lists::exerciseCatalogue()[exercise].name);
    }
}

// The first words of `count`, named, and how many others.
QString named(const QStringList& first, qsizetype count) {
    QString words = first.join(QStringLiteral(", "));
    if (count > first.size())
        words += u' ' + texts::listMessages::andOthers.arg(
                            texts::counted(count - first.size(), texts::others));
    return words;
}

// What was written: each list's draws and words, the lexicon's words, the
// words of no known class, and with a previous edition the new and removed ones.
void report(QTextStream& out, const lexicon::BuiltLists& built, qsizetype lexiconWords,
            bool previous, bool noNewWord, const QString& removedPath) {
    const auto& catalogue = lists::catalogue();
    for (std::size_t i = 0; i < built.lists.size(); ++i) {
        const lexicon::BuiltList& list = built.lists[i];
        out << say::listLine.arg(list.fileName, -16)
                   .arg(texts::counted(list.draws, texts::draws), 15)
                   .arg(texts::counted(list.words, texts::words), 12)
                   .arg(catalogue[i].name);
    }
    out << say::lexiconLine.arg(QString::fromLatin1(lexicon::kShippedFile), -16)
               .arg(texts::counted(lexiconWords, texts::words), 28);
    if (built.unclassified > 0)
        out << say::unclassified.arg(texts::counted(built.unclassified, say::wordsUnclassified),
                                     named(built.unclassifiedNamed, built.unclassified));
    if (!built.inNoList.isEmpty())
        out << say::inNoList.arg(texts::counted(built.inNoList.size(), say::wordsInNoList),
                                 named(built.inNoList.first(std::min(built.inNoList.size(),
                                                                     lexicon::kNamedWords)),
                                       built.inNoList.size()));
    if (noNewWord) {
        out << say::noNewWord;
    } else if (previous) {
        out << say::newWords.arg(texts::counted(built.newWords, say::wordsNew));
        out << say::removed.arg(texts::counted(built.removed.size(), say::wordsRemovedByEdition),
                                QDir::toNativeSeparators(removedPath));
    }
}

// The lists, the lexicon they were built from, the words the edition removed
// when `removedPath` is given and the exercises, written together: a failure
// leaves the folder as it was.
Result<Done> writeBuilt(const lexicon::BuiltLists& built, const lexicon::Lexicon& inForce,
                        const lexicon::Lexicon* classes, const QDir& folder,
                        const QString& removedPath, const QList<lexicon::BuiltList>& exercises) {
    QList<files::FileBytes> written = lexicon::filesOf(built, folder.path());
    written.append({folder.filePath(lexicon::kShippedFile), lexicon::lexiconBytes(inForce, classes)});
    if (!removedPath.isEmpty()) {
        written.append({removedPath, built.removed.isEmpty()
                                         ? QByteArray()
                                         : built.removed.join(QStringLiteral("\r\n")).toLatin1() + "\r\n"});
    }
    for (const lexicon::BuiltList& list : exercises)
        written.append({folder.filePath(list.fileName), list.bytes});
    Result<Done> done = files::makeFolder(folder.path());
    if (done)
        done = files::writeTogether(written);
    return done ? done : Failure{texts::lexicon::listsNotWritten.arg(done.why())};
}

int run(const Arguments& arguments, QTextStream& out, QTextStream& err) {
    const auto fail = [&err](const QString& why) {
        err << say::error.arg(why);
        return 1;
    };
    const QString shippedPath = shippedLexicon();
    if (shippedPath.isEmpty())
        return fail(say::lexiconMissing);
    Result<lexicon::Lexicon> shipped = lexicon::readLexicon(shippedPath);
    if (!shipped)
        return fail(shipped.why());
    std::optional<lexicon::Lexicon> own, previous;
    for (const auto& [path, into] : {std::pair{arguments.lexicon, &own},
                                     std::pair{arguments.previous, &previous}}) {
        if (path.isEmpty())
            continue;
        Result<lexicon::Lexicon> read = lexicon::readLexicon(path);
        if (!read)
            return fail(read.why());
        into->emplace(std::move(*read));
    }
    // A player's words are read as the launcher reads a word list, with what
    // it leaves out said the same way.
    QList<QByteArray> ownWords;
    QString ownLeftOut;
    if (!arguments.words.isEmpty()) {
        const lists::ListResult read = lists::readList(arguments.words);
        if (const auto* refused = listError(read))
            return fail(refused->message());
        const auto& file = *read;
        for (const lists::Entry& entry : file.entries)
            ownWords << entry.expected.toLatin1();
        if (!file.leftOut.isEmpty())
            ownLeftOut = lists::leftOutReport(file.leftOut);
    }
    const lexicon::Lexicon& inForce = own ? *own : *shipped;
    lexicon::ListSources sources{inForce, own ? &*shipped : nullptr,
                                 previous ? &*previous : nullptr,
                                 arguments.words.isEmpty() ? nullptr : &ownWords};
    lexicon::BuiltLists built = lexicon::buildLists(sources);
    const bool noNewWord = previous && built.newWords == 0;
    if (noNewWord) { // the whole lexicon, rather than empty lists
        sources.previous = nullptr;
        built = lexicon::buildLists(sources);
    }
    const QDir folder(arguments.folder);
    const QString removedPath = folder.filePath(say::removedFile);
    const QList<lexicon::BuiltList> exercises =
        arguments.exercises ? exercisesOf(inForce) : QList<lexicon::BuiltList>();
    if (const auto written = writeBuilt(built, inForce, sources.classes, folder,
                                        previous && !noNewWord ? removedPath : QString(), exercises);
        !written)
        return fail(written.why());
    report(out, built, inForce.size(), previous.has_value(), noNewWord, removedPath);
    if (!ownLeftOut.isEmpty())
        out << ownLeftOut << u'\n';
    reportExercises(out, exercises);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
#ifdef Q_OS_WIN
    // Written in French to a console that may not be in UTF-8.
    SetConsoleOutputCP(CP_UTF8);
#endif
#ifdef SIGXFSZ
    // A file past the size allowed (ulimit -f) is a write that fails, said as such.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const Result<Arguments> arguments = parse(QCoreApplication::arguments().mid(1));
    if (!arguments) {
        err << say::usageError.arg(arguments.why()) << say::help;
        return 2;
    }
    if (arguments->help) {
        out << say::help;
        return 0;
    }
    return run(*arguments, out, err);
}
