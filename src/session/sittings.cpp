#include "session/sittings.h"

#include "files.h"
#include "lexicon/completion.h"
#include "lists/catalogue.h"
#include "session/sitting.h"
#include "session/statistics.h"
#include "texts.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace tirages::session {
namespace {

namespace say = texts::progress;
using texts::french;
using training::SeriesRecord;
using training::TrainingSnapshot;

const QString kWindowPlace = QStringLiteral("window_%1");

// How long a save waits for another program holding the database: the window
// is not to freeze for longer. At the end of the program it may wait more.
constexpr int kWindowPatience = 30;
constexpr int kEndPatience = 3000;

} // namespace

QString locksFolder(const progress::Store& store) {
    return QFileInfo(store.path()).absolutePath() + QStringLiteral("/locks");
}

std::unique_ptr<QLockFile> lockOf(const progress::Store* store, const lists::ListId& list) {
    if (!store)
        return nullptr;
    const QDir folder(locksFolder(*store));
    const QByteArray name =
        QCryptographicHash::hash(list.key().toUtf8(), QCryptographicHash::Sha1).toHex();
    auto lock = std::make_unique<QLockFile>(folder.filePath(QString::fromLatin1(name + ".lock")));
    // A lock left by a program that ended without letting it go is taken over.
    lock->setStaleLockTime(0);
    return lock;
}

Sittings::Sittings(QStringList dataDirs, Clock now)
    : m_dataDirs(std::move(dataDirs)), m_now(std::move(now)), m_lexicons(m_dataDirs) {
    update();
}

Sittings::~Sittings() = default;

void Sittings::useStore(Result<std::unique_ptr<progress::Store>> store) {
    m_lexicons.keepNowhere();
    m_memoryKeptTo.reset();
    m_store = store ? std::move(*store) : nullptr;
    m_whyNoStore = store.why();
    m_notice.reset();
    if (!m_store)
        m_notice = Failure{m_whyNoStore};
    else if (!m_store->notice().isEmpty())
        m_notice = Failure{m_store->notice()};
    if (m_store)
        readLexiconChoice();
    update();
}

// The lexicon chosen as the store keeps it; what cannot be read of it is said.
void Sittings::readLexiconChoice() {
    if (auto choice =
            m_lexicons.keepIn(m_store->preferences(), QFileInfo(m_store->path()).absolutePath());
        !choice)
        m_notice = choice.failure();
}

progress::Preferences* Sittings::preferences() {
    return m_store ? &m_store->preferences() : nullptr;
}

progress::Transfers* Sittings::transfers() {
    return m_store ? &m_store->transfers() : nullptr;
}

std::optional<progress::Records> Sittings::records() const {
    return m_store ? std::optional(m_store->records()) : std::nullopt;
}

Failure Sittings::told(Failure failure) {
    m_notice = failure;
    update();
    return failure;
}

void Sittings::chooseLexicon(const QString& path, const QString& previous) {
    m_lexicons.choose(path, previous);
    update();
}

Result<Done> Sittings::waitForLexicon() {
    Result<Done> chosen = m_lexicons.waitForChoice();
    lexiconSettled(chosen);
    update();
    return chosen;
}

void Sittings::lookAgain() {
    if (const auto chosen = m_lexicons.settle())
        lexiconSettled(*chosen);
    update();
}

// A lexicon refused is said until another choice settles: then it is no
// longer so.
void Sittings::lexiconSettled(const Result<Done>& chosen) {
    if (!chosen) {
        m_notice = chosen.failure();
        m_lexiconRefused = chosen.why();
    } else if (m_notice && m_notice->why == m_lexiconRefused) {
        m_notice.reset();
    }
}

const LauncherView& Sittings::view() {
    if (m_now().date() != m_viewDay)
        update();
    return m_view;
}

void Sittings::memoryChanged() {
    m_due.reset();
    update();
}

void Sittings::keptReplaced(std::optional<Failure> storeLost) {
    forgetWhatWasKept();
    if (storeLost)
        useStore(*storeLost);
    else
        readLexiconChoice();
    update();
}

Sitting* Sittings::sittingOf(const lists::ListId& list) const {
    for (const auto& sitting : m_sittings) {
        if (sitting->list == list)
            return sitting.get();
    }
    return nullptr;
}

Sitting* Sittings::current() const {
    return m_sittings.empty() ? nullptr : m_sittings.back().get();
}

QString Sittings::lastList() {
    if (!m_store)
        return {};
    const Result<QString> last = m_store->trainings().lastSaved();
    if (!last)
        told({say::cannotRead.arg(last.why())});
    return last ? *last : QString();
}

QByteArray Sittings::windowPlace(const QString& window) {
    if (!m_store)
        return {};
    const Result<QString> place = m_store->preferences().value(kWindowPlace.arg(window));
    if (!place)
        told({say::cannotRead.arg(place.why())});
    return place ? QByteArray::fromBase64(place->toLatin1()) : QByteArray();
}

void Sittings::keepWindowPlace(const QString& window, const QByteArray& place) {
    if (!m_store)
        return;
    // While trained words wait to be kept, what the launcher says is about them.
    if (const auto kept = m_store->preferences().set(kWindowPlace.arg(window),
                                                     QString::fromLatin1(place.toBase64()));
        !kept && !pending())
        told({say::placeNotKept.arg(kept.why())});
}

void Sittings::listNamed(const QString& text) {
    m_typed = text;
    m_notice.reset();
    update();
}

// No other tirages trains the list while this one does. A lock that cannot
// be taken for another cause stops the training too, with that cause: two
// programs writing one training would lose what one of them did.
Result<Done> Sittings::takeLock(QLockFile& lock, const QString& shown) const {
    const QString folder = locksFolder(*m_store);
    if (const auto made = files::makeFolder(folder); !made)
        return Failure{say::listNotLocked.arg(shown, made.why())};
    if (lock.tryLock(0))
        return Done{};
    if (lock.error() == QLockFile::LockFailedError)
        return Failure{say::listInUse.arg(shown)};
    return Failure{say::listNotLocked.arg(shown, files::writeFailure(folder + QStringLiteral("/x.lock")))};
}

Result<Sitting*> Sittings::sitFor(const lists::ListId& list, const QString& shown) {
    Sitting* sitting = sittingOf(list);
    if (!sitting) {
        auto made = std::make_unique<Sitting>();
        made->list = list;
        made->lock = lockOf(m_store.get(), list);
        if (made->lock) {
            if (const Result<Done> locked = takeLock(*made->lock, shown); !locked)
                return told(locked.failure());
        }
        sitting = made.get();
        m_sittings.push_back(std::move(made));
    }
    // The current sitting goes last.
    const auto at = std::find_if(m_sittings.begin(), m_sittings.end(),
                                 [sitting](const auto& s) { return s.get() == sitting; });
    std::rotate(at, at + 1, m_sittings.end());
    dropKeptOnes();
    return sitting;
}

QString Sittings::namedPath() const {
    if (const lists::CatalogueList* exercise = lists::exerciseNamed(m_typed))
        return QDir(m_lexicons.exercises().folder).filePath(exercise->path);
    return lists::locateList(m_typed, m_dataDirs, m_lexicons.listsFolder());
}

std::optional<Failure> Sittings::exerciseMissing() const {
    const lists::CatalogueList* exercise = lists::exerciseNamed(m_typed);
    if (!exercise)
        return std::nullopt;
    const ExerciseLists built = m_lexicons.exercises();
    if (built.folder.isEmpty())
        return Failure{texts::exercises::notBuilt.arg(
            built.notKept.isEmpty() ? texts::exercises::noLexicon : built.notKept)};
    const auto index = static_cast<std::size_t>(exercise - lists::exerciseCatalogue().data());
    if (built.questions[index] == 0)
        return Failure{texts::exercises::noRack.arg(exercise->name)};
    return std::nullopt;
}

lists::ListResult Sittings::readNamed() const {
    lists::ListResult read = lists::readList(namedPath());
    auto* file = std::get_if<lists::ListFile>(&read);
    if (!file || !file->plainWords)
        return read;
    if (const auto lexicon = m_lexicons.lexicon()) {
        lexicon::Completion completion = lexicon::completed(file->entries, *lexicon);
        file->entries = std::move(completion.entries);
        file->fromLexicon = std::move(completion.added);
    }
    return read;
}

Result<lists::ListFile> Sittings::launch() {
    m_notice.reset();
    if (m_typed.trimmed() == texts::listPrompt)
        return told({texts::listMessages::chooseAList});
    if (auto missing = exerciseMissing())
        return told(*missing);
    lists::ListResult read = readNamed();
    if (const auto* error = std::get_if<lists::ListError>(&read))
        return told({error->message()});
    const Result<Sitting*> sat = sitFor(lists::ListId::typed(m_typed), m_typed);
    if (!sat)
        return sat.failure();
    Sitting* sitting = *sat;
    auto& file = std::get<lists::ListFile>(read);
    sitting->setFileLines(file.entries);
    sitting->keeping = Sitting::Keeping::Nothing; // until it has started
    sitting->saved = Sitting::Saved::Begun;
    sitting->finished.reset();
    file.kinds = lists::kindsOfList(m_typed);
    update();
    return std::move(file);
}

// What this program trains is taken up as it stands in memory, whether its
// last save went through or not.
Result<TrainingSnapshot> Sittings::continueTraining() {
    m_notice.reset();
    const lists::ListId list = lists::ListId::typed(m_typed);
    const Sitting* known = sittingOf(list);
    Result<progress::Kept> kept = Failure::nothing();
    if (known && known->keeping == Sitting::Keeping::Training)
        kept = progress::Kept{known->summary(), known->training, known->fileLines};
    else if (!known && m_store)
        kept = m_store->trainings().load(list);
    if (!kept && !kept.nothing())
        return told({say::cannotRead.arg(kept.why())});
    if (!kept || kept->summary.finished || kept->summary.seriesDone == 0)
        return Failure::nothing();
    const Result<Sitting*> sat = sitFor(list, m_typed);
    if (!sat)
        return sat.failure();
    Sitting* sitting = *sat;
    if (!known) {
        sitting->base = kept->summary.revision;
        sitting->saved = Sitting::Saved::Yes;
    }
    sitting->training = kept->snapshot;
    const lists::ListResult read = readNamed();
    const auto* lines = lists::listEntries(read);
    if (lines && progress::compareLines(kept->fileLines, *lines).any()) {
        // The file changed: the training goes on on the file as it is now,
        // written whole.
        sitting->training = progress::mergeWithFile(*kept, *lines);
        sitting->setFileLines(*lines);
        sitting->base.reset();
        sitting->changed();
    } else {
        sitting->setFileLines(kept->fileLines);
    }
    update();
    TrainingSnapshot taken = sitting->training;
    taken.kinds = lists::kindsOfList(m_typed);
    return taken;
}

Result<lists::ListFile> Sittings::review() {
    m_notice.reset();
    m_due.reset();
    m_lexicons.lexicon(); // read first: the memory keeps to it
    if (!m_store)
        return Failure::nothing();
    const Result<qint32> due = dueToday();
    if (!due)
        return told({say::cannotRead.arg(due.why())});
    if (*due == 0) {
        update();
        return Failure::nothing();
    }
    // The questions due come with every word of their draws already.
    const auto questions = m_store->memory().dueQuestions(endOfToday(m_now()));
    if (!questions)
        return told({say::cannotRead.arg(questions.why())});
    return trainOn(lists::ListId::of(lists::ListId::Kind::Reviews), *questions);
}

Result<lists::ListFile> Sittings::trainFromMemory(const lists::ListId& list,
                                                  lists::ListContent questions) {
    m_notice.reset();
    if (m_store) {
        const auto drawn = m_store->memory().withTheirDraws(questions);
        if (!drawn)
            return told({say::cannotRead.arg(drawn.why())});
        questions = *drawn;
    }
    return trainOn(list, std::move(questions));
}

Result<lists::ListFile> Sittings::trainOn(const lists::ListId& list,
                                          lists::ListContent questions) {
    if (questions.isEmpty())
        return Failure::nothing();
    const Result<Sitting*> sat = sitFor(list, list.caption());
    if (!sat)
        return sat.failure();
    lists::ListFile file;
    // The memory's draws come from every list and exercise: each says what
    // it asks.
    if (m_store) {
        const auto kinds = m_store->memory().kindsOf(questions);
        if (!kinds)
            return told({say::cannotRead.arg(kinds.why())});
        file.kinds = *kinds;
    }
    file.entries = std::move(questions);
    (*sat)->setFileLines(file.entries);
    (*sat)->finished.reset();
    update();
    return file;
}

// A list with nothing to train is not kept at all; a training that "LANCER"
// forgot in its place is gone.
void Sittings::started(const TrainingSnapshot& training) {
    Sitting* sitting = current();
    if (!sitting)
        return;
    sitting->training = training;
    if (sitting->list.fromMemory()) {
        sitting->keeping = m_store ? Sitting::Keeping::SeriesOnly : Sitting::Keeping::Nothing;
        return;
    }
    const bool keeping = m_store && !training.entries.isEmpty();
    sitting->keeping = keeping ? Sitting::Keeping::Training : Sitting::Keeping::Nothing;
    if (!keeping) {
        // The training begun replaces the one kept: one that cannot be
        // forgotten stays offered, as it was.
        if (m_store && sitting->saved == Sitting::Saved::Begun) {
            if (const auto forgotten = m_store->trainings().forget(sitting->list); !forgotten)
                m_notice = Failure{say::notForgotten.arg(forgotten.why())};
        }
        sitting->saved = Sitting::Saved::Yes;
        update();
        return;
    }
    save(*sitting, kWindowPatience);
    update();
}

void Sittings::corrected(const TrainingSnapshot& training, const SeriesRecord& series) {
    Sitting* sitting = current();
    if (!sitting || sitting->keeping == Sitting::Keeping::Nothing)
        return;
    sitting->training = training;
    sitting->unsaved.append(series);
    sitting->unsaved.last().at = m_now();
    sitting->lastCorrected = sitting->unsaved.last().at;
    sitting->unsaved.last().wordsLeft = training::wordCount(training.entries);
    m_history = true;
    if (training.entries.isEmpty() && !sitting->finished)
        sitting->finished = m_now();
    sitting->changed();
    save(*sitting, kWindowPatience);
    update();
}

Result<Done> Sittings::recallTurned(const SeriesRecord& series) {
    Sitting* sitting = current();
    if (!sitting || sitting->keeping == Sitting::Keeping::Nothing || !sitting->lastCorrected ||
        !m_store)
        return Done{};
    SeriesRecord turned = series;
    turned.at = *sitting->lastCorrected;
    // Not kept yet: the save writes it as it is now.
    if (!sitting->unsaved.isEmpty() && sitting->unsaved.last().at == turned.at) {
        turned.wordsLeft = sitting->unsaved.last().wordsLeft;
        sitting->unsaved.last() = turned;
        return Done{};
    }
    // Kept: written now, or as soon as the store lets it, as a series is.
    sitting->turned.removeIf([&](const SeriesRecord& kept) { return kept.at == turned.at; });
    sitting->turned.append(turned);
    save(*sitting, kWindowPatience);
    update();
    if (sitting->failure)
        return told({say::saveFailed.arg(sitting->failure->why), Failure::Kind::NotKept});
    return Done{};
}

Result<Done> Sittings::left(const TrainingSnapshot& training) {
    Sitting* sitting = current();
    if (!sitting || sitting->keeping == Sitting::Keeping::Nothing)
        return Done{};
    sitting->training = training;
    sitting->changed();
    save(*sitting, kWindowPatience);
    if (sitting->pending() && sitting->failure && !sitting->failure->told) {
        sitting->failure->told = true;
        return told({say::savePending.arg(sitting->failure->why), Failure::Kind::NotKept});
    }
    update();
    return Done{};
}

void Sittings::save(Sitting& sitting, int patience) {
    if (!sitting.pending() || !m_store)
        return;
    m_store->setPatience(patience);
    Result<Done> kept = saveTraining(sitting);
    if (kept) {
        if (!sitting.unsaved.isEmpty())
            m_due.reset();
        sitting.saved = Sitting::Saved::Yes;
        sitting.unsaved.clear();
        kept = writeTurnedRecalls(sitting);
    }
    if (!kept) {
        const bool told = sitting.failure && sitting.failure->told;
        sitting.failure = Sitting::SaveFailure{kept.why(), told};
        return;
    }
    sitting.failure.reset();
    // What the player was told is no longer so.
    if (!pending() && m_notice && m_notice->kind == Failure::Kind::NotKept)
        m_notice.reset();
}

Result<Done> Sittings::saveTraining(Sitting& sitting) {
    if (sitting.saved == Sitting::Saved::Yes)
        return Done{};
    const QDateTime at = m_now();
    Result<Done> kept = Done{};
    if (sitting.keeping == Sitting::Keeping::SeriesOnly) {
        if (!sitting.unsaved.isEmpty())
            kept = m_store->trainings().record(sitting.list, sitting.unsaved, at);
    } else {
        const bool begun = sitting.saved == Sitting::Saved::Begun;
        const progress::Save save{sitting.training,
                                  sitting.fileLines,
                                  sitting.unsaved,
                                  at,
                                  begun ? std::nullopt : sitting.base,
                                  begun};
        const Result<qint64> revision = m_store->trainings().save(sitting.list, save);
        sitting.base = revision ? std::optional(*revision) : std::nullopt;
        kept = revision ? Result<Done>(Done{}) : revision.failure();
    }
    return kept;
}

// Recalls turned on series already kept, in the order they were turned.
Result<Done> Sittings::writeTurnedRecalls(Sitting& sitting) {
    while (!sitting.turned.isEmpty()) {
        if (const Result<Done> written = m_store->memory().turnRecalls(sitting.turned.first());
            !written)
            return written;
        sitting.turned.removeFirst();
        m_due.reset();
    }
    return Done{};
}

// A list no longer trained is let go once all of it is kept.
void Sittings::dropKeptOnes() {
    const Sitting* now = current();
    std::erase_if(m_sittings,
                  [now](const auto& sitting) { return sitting.get() != now && !sitting->pending(); });
}

bool Sittings::pending() const {
    return std::any_of(m_sittings.begin(), m_sittings.end(),
                       [](const auto& sitting) { return sitting->pending(); });
}

void Sittings::retry() {
    if (!pending())
        return;
    for (const auto& sitting : m_sittings)
        save(*sitting, kWindowPatience);
    dropKeptOnes();
    update();
}

void Sittings::forgetWhatWasKept() {
    m_sittings.clear();
    m_changes.clear();
    m_summaries.clear();
    m_memoryKeptTo.reset(); // another memory: its words are looked at again
    m_due.reset();
    m_history = false;
    m_keeping = false;
}

Result<Done> Sittings::end() {
    std::optional<Failure> failure;
    for (const auto& sitting : m_sittings) {
        save(*sitting, kEndPatience);
        if (sitting->pending() && !failure)
            failure = Failure{say::saveFailed.arg(sitting->failure ? sitting->failure->why
                                                                   : QString()),
                              Failure::Kind::NotKept};
    }
    return failure ? Result<Done>(*failure) : Result<Done>(Done{});
}

} // namespace tirages::session
