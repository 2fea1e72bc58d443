#include "session/lexicons.h"

#include "files.h"
#include "lexicon/lexiconfile.h"
#include "progress/store.h"
#include "texts.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

#if defined(Q_OS_LINUX)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#elif defined(Q_OS_WIN)
#include <windows.h>
#endif

namespace tirages::session {
namespace {

namespace say = texts::lexicon;
const QString kLexiconFile = QStringLiteral("lexicon_file");
const QString kPreviousEdition = QStringLiteral("lexicon_previous_edition");
const QString kListsHome = QStringLiteral("listes-lexique");
const QString kExercisesHome = QStringLiteral("exercices");

// A read runs beside the window, which it must not slow: the system gives
// this thread what the window's leaves.
void yieldToTheWindow() {
#if defined(Q_OS_LINUX)
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
#elif defined(Q_OS_WIN)
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
#endif
}

template <typename T> bool isReady(const std::shared_future<T>& future) {
    return future.valid() && future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

QString quoted(const QString& path) {
    return texts::listMessages::quoted.arg(QFileInfo(path).fileName());
}

} // namespace

Lexicons::Lexicons(QStringList dataDirs) : m_dataDirs(std::move(dataDirs)) {}

void Lexicons::keepNowhere() {
    m_preferences = nullptr;
    m_dataFolder.clear();
    m_builtBefore.reset();
}

Result<Done> Lexicons::keepIn(progress::Preferences& preferences, const QString& dataFolder) {
    m_preferences = &preferences;
    m_dataFolder = dataFolder;
    m_builtBefore.reset();
    const auto lexicon = preferences.value(kLexiconFile);
    const auto previous = preferences.value(kPreviousEdition);
    if (!lexicon || !previous)
        return Failure{say::choiceUnread.arg(!lexicon ? lexicon.why() : previous.why())};
    m_chosen = *lexicon;
    m_previous = *previous;
    return Done{};
}

Result<Done> Lexicons::keep() {
    if (!m_preferences)
        return Done{};
    auto kept = m_preferences->set(kLexiconFile, m_chosen);
    if (kept)
        kept = m_preferences->set(kPreviousEdition, m_previous);
    if (!kept)
        return Failure{say::choiceNotKept.arg(kept.why())};
    return Done{};
}

Lexicons::~Lexicons() {
    for (const auto& thread : m_threads)
        thread->wait();
}

// The thread's end is signalled once `work` has returned and its result is
// in the future: whoever hears it finds the future ready.
template <typename T> std::shared_future<T> Lexicons::offThread(std::function<T()> work) {
    std::erase_if(m_threads, [](const auto& thread) { return thread->isFinished(); });
    auto task = std::make_shared<std::packaged_task<T()>>(std::move(work));
    std::shared_future<T> future = task->get_future().share();
    m_threads.emplace_back(QThread::create([task] {
        yieldToTheWindow();
        (*task)();
    }));
    connect(m_threads.back().get(), &QThread::finished, this, &Lexicons::changed);
    m_threads.back()->start();
    return future;
}

QString Lexicons::shippedPath() const {
    const QString name = QString::fromLatin1(lexicon::kShippedFile);
    const QString here = QDir(QStringLiteral("data")).filePath(name);
    if (QFileInfo(here).isFile())
        return here;
    for (const QString& dir : m_dataDirs) {
        if (const QString there = QDir(dir).filePath(name); QFileInfo(there).isFile())
            return there;
    }
    return here;
}

LexiconFiles Lexicons::wanted() const {
    LexiconFiles files{{}, {}, shippedPath()};
    const QString file = m_chosen;
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return files;
    files.lexicon = file;
    if (const QString previous = m_previous; !previous.isEmpty() && QFileInfo(previous).isFile())
        files.previous = previous;
    return files;
}

// Beside the database, which is the player's data folder; while nothing is
// kept, a folder of this run's.
QString Lexicons::listsHome() const {
    if (!m_dataFolder.isEmpty())
        return QDir(m_dataFolder).filePath(kListsHome);
    if (!m_noStoreHome)
        m_noStoreHome = std::make_shared<QTemporaryDir>();
    return m_noStoreHome->path();
}

// Reads the files, and builds the lists of a player's lexicon. What cannot be
// read is said; with `fallBack`, the shipped lexicon is in force instead.
std::shared_future<Lexicons::Read> Lexicons::read(const LexiconFiles& files, bool fallBack) {
    return offThread<Read>([files, fallBack, home = listsHome()] {
        Read read;
        // Each file is stamped as it was before it was read: one changed
        // meanwhile is read again at the next start.
        const QByteArray listsReadAs = listsStamp(files);
        const auto shipped = [&files] {
            Result<lexicon::Lexicon> got = lexicon::readLexicon(files.shipped);
            return got ? std::make_shared<const lexicon::Lexicon>(std::move(*got))
                       : std::shared_ptr<const lexicon::Lexicon>();
        };
        if (files.lexicon.isEmpty()) {
            read.readAs = exercisesStamp(files.shipped);
            Result<lexicon::Lexicon> got = lexicon::readLexicon(files.shipped);
            if (got)
                read.lexicon = std::make_shared<const lexicon::Lexicon>(std::move(*got));
            else
                read.trouble = got.why();
            return read;
        }
        read.readAs = exercisesStamp(files.lexicon);
        Result<lexicon::Lexicon> own = lexicon::readLexicon(files.lexicon);
        std::optional<Result<lexicon::Lexicon>> previous;
        if (own && !files.previous.isEmpty())
            previous = lexicon::readLexicon(files.previous);
        if (!own || (previous && !*previous)) {
            read.trouble = !own ? own.why() : previous->why();
            if (fallBack) {
                read.readAs = exercisesStamp(files.shipped);
                read.lexicon = shipped();
            }
            return read;
        }
        read.lexicon = std::make_shared<const lexicon::Lexicon>(std::move(*own));
        const auto classes = shipped(); // none known when it cannot be read
        read.lists =
            listsOf(files, listsReadAs, *read.lexicon, classes ? *classes : lexicon::Lexicon(),
                    previous ? &**previous : nullptr, home);
        return read;
    });
}

void Lexicons::start(const LexiconFiles& files) {
    m_readFrom = files;
    m_reading = read(files, true);
}

bool Lexicons::ready(const std::shared_future<Read>& reading) const {
    return isReady(reading);
}

void Lexicons::prefetch() {
    if (const LexiconFiles files = wanted(); !(files == m_readFrom) || !m_reading.valid())
        start(files);
}

std::shared_ptr<const lexicon::Lexicon> Lexicons::lexicon() {
    prefetch();
    return m_reading.get().lexicon;
}

void Lexicons::choose(const QString& path, const QString& previous) {
    if (path.isEmpty()) { // the one shipped: nothing to read first
        m_trial = {};
        m_chosen.clear();
        m_previous.clear();
        if (auto kept = keep(); !kept)
            m_notKept = kept.failure();
        std::promise<Read> done;
        done.set_value({});
        m_trial = done.get_future().share();
        m_trialOf = {};
        return;
    }
    const auto absolute = [](const QString& file) {
        return file.isEmpty() ? QString() : QFileInfo(file).absoluteFilePath();
    };
    m_trialOf = {absolute(path), absolute(previous), shippedPath()};
    m_trial = read(m_trialOf, false);
}

std::optional<Result<Done>> Lexicons::settle() {
    if (!ready(m_trial))
        return std::nullopt;
    const Read tried = m_trial.get();
    const LexiconFiles files = m_trialOf;
    m_trial = {};
    if (files.lexicon.isEmpty()) { // back to the one shipped
        const std::optional<Failure> notKept = std::exchange(m_notKept, std::nullopt);
        return notKept ? Result<Done>(*notKept) : Result<Done>(Done{});
    }
    if (!tried.lexicon)
        return Result<Done>(Failure{tried.trouble + say::refusedTail});
    m_chosen = files.lexicon;
    m_previous = files.previous;
    const Result<Done> kept = keep(); // when it is not, the choice holds for this run
    if (m_reading.valid())
        m_reading.wait();
    std::promise<Read> done;
    done.set_value(tried);
    m_reading = done.get_future().share();
    m_readFrom = files;
    return kept;
}

void Lexicons::waitForChoice() {
    if (m_trial.valid())
        m_trial.wait();
}

// What is known without waiting: a read under way is not waited for.
QString Lexicons::line() {
    if (m_trial.valid() && !ready(m_trial) && !m_trialOf.lexicon.isEmpty())
        return say::beingChosen.arg(QFileInfo(m_trialOf.lexicon).fileName());
    const QString file = m_chosen;
    if (!file.isEmpty() && !QFileInfo(file).isFile())
        return say::missing.arg(quoted(file));
    if (!file.isEmpty())
        prefetch(); // read now, so that a file that cannot be is said at once
    const bool known = m_readFrom == wanted() && ready(m_reading);
    const QString trouble = known ? m_reading.get().trouble : QString();
    if (file.isEmpty()) // the one shipped, said only when it could not be read
        return trouble;
    return trouble.isEmpty() ? say::inForce.arg(QFileInfo(file).fileName())
                             : say::shippedInstead.arg(trouble);
}

std::shared_ptr<const lexicon::Lexicon> Lexicons::playersLexiconRead() {
    const LexiconFiles files = wanted();
    if (files.lexicon.isEmpty())
        return nullptr;
    prefetch();
    if (!ready(m_reading) || !m_reading.get().lists) // not read, or the shipped one instead
        return nullptr;
    return m_reading.get().lexicon;
}

QString Lexicons::listsFolder() {
    const LexiconFiles files = wanted();
    if (files.lexicon.isEmpty())
        return {};
    if (const auto built = builtBefore(files))
        return built->folder; // built before: nothing to wait for
    prefetch();
    const Read& read = m_reading.get();
    return read.lists ? read.lists->folder : QString();
}

// Lists built by an earlier run, as their folder's stamp says: read once for
// the files wanted, not at each look.
std::optional<LexiconLists> Lexicons::builtBefore(const LexiconFiles& files) {
    if (!m_builtBefore || !(m_builtBefore->first == files))
        m_builtBefore = {files, builtLists(files, listsHome())};
    return m_builtBefore->second;
}

QString Lexicons::removedFile() {
    const LexiconFiles files = wanted();
    if (files.previous.isEmpty())
        return {};
    prefetch();
    if (!ready(m_reading)) // said once the lists are built: nothing to show before
        return {};
    const Read& read = m_reading.get();
    return read.lists ? read.lists->removedFile : QString();
}

QString Lexicons::listsLine() {
    const LexiconFiles files = wanted();
    if (files.lexicon.isEmpty())
        return {};
    prefetch();
    const QString lexiconName = QFileInfo(files.lexicon).fileName();
    std::optional<LexiconLists> lists = builtBefore(files);
    if (!lists && m_readFrom == files && ready(m_reading))
        lists = m_reading.get().lists;
    if (!lists)
        return ready(m_reading) ? QString() : say::listsBeingBuilt.arg(lexiconName);
    const QString previousName = QFileInfo(files.previous).fileName();
    const qsizetype unclassified = lists->unclassified;
    QString line;
    if (!lists->newWords)
        line = unclassified == 0
                   ? say::listsFromLexicon.arg(lexiconName)
                   : say::listsFromLexiconUnclassified.arg(
                         lexiconName, texts::counted(unclassified, say::unclassifiedWords));
    else if (*lists->newWords == 0)
        line = say::listsNoNewWord.arg(lexiconName, previousName);
    else if (unclassified == 0)
        line = say::listsOfNewWords.arg(
            lexiconName, previousName,
            texts::counted(*lists->newWords, texts::listsCommand::wordsNew));
    else
        line = say::listsOfNewWordsUnclassified.arg(
            lexiconName, previousName,
            texts::counted(*lists->newWords, texts::listsCommand::wordsNew),
            texts::counted(unclassified, say::unclassifiedOf));
    if (!lists->notKept.isEmpty())
        line += u' ' + say::listsForThisRun.arg(lists->notKept);
    // The previous edition chosen, and its file gone: the lists are now those
    // of every word, which the line says after why.
    if (const QString previous = m_previous; !previous.isEmpty() && files.previous.isEmpty())
        line = say::previousUnreadable.arg(files::readFailure(previous)) + u' ' + line;
    return line;
}

void Lexicons::prepareExercises() {
    const LexiconFiles files = wanted();
    if (m_exercises.valid() && m_exercisesOf == files)
        return;
    prefetch();
    m_exercisesOf = files;
    const QString folder = m_dataFolder.isEmpty() ? QDir(listsHome()).filePath(kExercisesHome)
                                                  : QDir(m_dataFolder).filePath(kExercisesHome);
    m_exercises = offThread<ExerciseLists>([files, reading = m_reading, folder] {
        // Built before from the file wanted: no word to read.
        const QString wantedFile = files.lexicon.isEmpty() ? files.shipped : files.lexicon;
        if (auto built = builtExercises(wantedFile, folder))
            return *built;
        const Read& read = reading.get();
        if (!read.lexicon)
            return ExerciseLists{};
        return exercisesOf(read.readAs, *read.lexicon, folder);
    });
}

std::optional<ExerciseLists> Lexicons::exercisesReady() {
    prepareExercises();
    if (!m_exercises.valid() || !(m_exercisesOf == wanted()) || !isReady(m_exercises))
        return std::nullopt;
    return m_exercises.get();
}

ExerciseLists Lexicons::exercises() {
    prepareExercises();
    return m_exercises.get();
}

} // namespace tirages::session
