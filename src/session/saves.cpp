/*
 * Keeps one Sitting per list trained in this run, the current one last. sitFor makes a sitting,
 * takes its lock and moves it to the end. The screen's news (started, corrected, recallTurned,
 * left) update the current sitting and call save(). save() writes the training or its series
 * through saveTraining, then the turned recalls through writeTurnedRecalls, and records any
 * failure on the sitting. changed() reports to the listeners, with whether that save wrote
 * reviews. retry() and end() save every sitting again, and dropKeptOnes lets go of the others once
 * nothing of theirs is pending.
 */
#include "session/saves.h"

#include "files.h"
#include "progress/store.h"
#include "session/sitting.h"
#include "texts.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace tirages::session {
namespace {

namespace say = texts::progress;
using training::SeriesRecord;
using training::TrainingSnapshot;

// How long a save waits for another program holding the database: the window
// is not to freeze for longer. At the end of the program it may wait more.
constexpr int kWindowPatience = 30;
// A hundred times the window's patience, used only by end().
constexpr int kEndPatience = 3000;

} // namespace

// A "locks" folder inside the folder that holds the database file.
QString locksFolder(const progress::Store& store) {
    return QFileInfo(store.path()).absolutePath() + QStringLiteral("/locks");
}

// The lock file is named after the SHA-1 of the list's key in hex: 40 hex characters plus ".lock".
// Any key, even one with slashes or accents, gives one fixed-length, valid file name. The lock is
// only built here; takeLock takes it.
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

Saves::Saves(Clock now, Listeners listeners)
    : m_now(std::move(now)), m_listeners(std::move(listeners)) {}

Saves::~Saves() = default;

void Saves::useStore(progress::Store* store) {
    m_store = store;
}

void Saves::forget() {
    m_sittings.clear();
}

// Reports whether the save just made wrote reviews, and clears that flag so the next report starts
// from false.
void Saves::changed(bool corrected) {
    m_listeners.changed({std::exchange(m_reviewsWritten, false), corrected});
}

Sitting* Saves::of(const lists::ListId& list) const {
    for (const auto& sitting : m_sittings) {
        if (sitting->list == list)
            return sitting.get();
    }
    return nullptr;
}

// The current sitting is the last one, because sitFor rotates it there each time.
Sitting* Saves::current() const {
    return m_sittings.empty() ? nullptr : m_sittings.back().get();
}

// No other tirages trains the list while this one does. A lock that cannot
// be taken for another cause stops the training too, with that cause: two
// programs writing one training would lose what one of them did.
Result<Done> Saves::takeLock(QLockFile& lock, const QString& shown) const {
    // The folder is made first, because QLockFile cannot create its file in a folder that does not
    // exist. tryLock(0) does not wait at all.
    const QString folder = locksFolder(*m_store);
    if (const auto made = files::makeFolder(folder); !made)
        return Failure{say::listNotLocked.arg(shown, made.why())};
    if (lock.tryLock(0))
        return Done{};
    // LockFailedError means another process holds the lock; any other error means the file could
    // not be written at all. That case is told as a write failure on a file path in the locks
    // folder.
    if (lock.error() == QLockFile::LockFailedError)
        return Failure{say::listInUse.arg(shown)};
    return Failure{
        say::listNotLocked.arg(shown, files::writeFailure(folder + QStringLiteral("/x.lock")))};
}

// An existing sitting is reused as it is: it already holds its lock. A new sitting whose lock
// cannot be taken is told and returned as a failure, and it is never added.
Result<Sitting*> Saves::sitFor(const lists::ListId& list, const QString& shown) {
    Sitting* sitting = of(list);
    if (!sitting) {
        auto made = std::make_unique<Sitting>();
        made->list = list;
        made->lock = lockOf(m_store, list);
        if (made->lock) {
            if (const Result<Done> locked = takeLock(*made->lock, shown); !locked) {
                m_listeners.tell(locked.failure());
                return locked.failure();
            }
        }
        sitting = made.get();
        m_sittings.push_back(std::move(made));
    }
    // The current sitting goes last.
    const auto at = std::find_if(m_sittings.begin(), m_sittings.end(),
                                 [sitting](const auto& s) { return s.get() == sitting; });
    // Moves the sitting to the end and keeps the others in order: with [A, B, C], sitFor(A) gives
    // [B, C, A]. dropKeptOnes may then drop B and C if nothing of theirs is pending.
    std::rotate(at, at + 1, m_sittings.end());
    dropKeptOnes();
    return sitting;
}

// A list with nothing to train is not kept at all; a training that "LANCER"
// forgot in its place is gone.
void Saves::started(const TrainingSnapshot& training) {
    Sitting* sitting = current();
    if (!sitting)
        return;
    sitting->training = training;
    // A list from the memory keeps only its series. Nothing is written at its start: saveTraining
    // has nothing to record until a series is corrected.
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
                m_listeners.tell(Failure{say::notForgotten.arg(forgotten.why())});
        }
        // Marked as kept so the sitting is not pending: nothing of an empty or storeless training
        // will ever be written.
        sitting->saved = Sitting::Saved::Yes;
        return changed();
    }
    save(*sitting, kWindowPatience);
    changed();
}

void Saves::corrected(const TrainingSnapshot& training, const SeriesRecord& series) {
    Sitting* sitting = current();
    if (!sitting || sitting->keeping == Sitting::Keeping::Nothing)
        return;
    sitting->training = training;
    sitting->unsaved.append(series);
    // The correction time stamps the series. lastCorrected remembers it so recallTurned can find
    // that series again, whether it is still unsaved or already kept.
    sitting->unsaved.last().at = m_now();
    sitting->lastCorrected = sitting->unsaved.last().at;
    sitting->unsaved.last().wordsLeft = training::wordCount(training.entries);
    // finished is set only the first time the entries run out; later corrections leave that date
    // as it is.
    if (training.entries.isEmpty() && !sitting->finished)
        sitting->finished = m_now();
    sitting->changed();
    save(*sitting, kWindowPatience);
    changed(true);
}

Result<Done> Saves::recallTurned(const SeriesRecord& series) {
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
    changed();
    // Unlike left(), this tells every failure, each time a turn cannot be written.
    if (sitting->failure) {
        const Failure failure{say::saveFailed.arg(sitting->failure->why), Failure::Kind::NotKept};
        m_listeners.tell(failure);
        return failure;
    }
    return Done{};
}

Result<Done> Saves::left(const TrainingSnapshot& training) {
    Sitting* sitting = current();
    if (!sitting || sitting->keeping == Sitting::Keeping::Nothing)
        return Done{};
    sitting->training = training;
    sitting->changed();
    save(*sitting, kWindowPatience);
    // The player is told once per run of failures: save() carries the told flag across repeated
    // failures, and a save that succeeds resets it. This early return skips changed(); the
    // listener that tells already refreshes the launcher.
    if (sitting->pending() && sitting->failure && !sitting->failure->told) {
        sitting->failure->told = true;
        const Failure failure{say::savePending.arg(sitting->failure->why), Failure::Kind::NotKept};
        m_listeners.tell(failure);
        return failure;
    }
    changed();
    return Done{};
}

// The training goes first. unsaved is cleared only after it is written, so a failed save writes
// the same series again next time. Turned recalls come after the training, because they refer to
// series already kept.
void Saves::save(Sitting& sitting, int patience) {
    if (!sitting.pending() || !m_store)
        return;
    m_store->setPatience(patience);
    Result<Done> kept = saveTraining(sitting);
    if (kept) {
        if (!sitting.unsaved.isEmpty())
            m_reviewsWritten = true;
        sitting.saved = Sitting::Saved::Yes;
        sitting.unsaved.clear();
        kept = writeTurnedRecalls(sitting);
    }
    if (!kept) {
        // A new failure keeps the told flag of the one before, so left() does not say the same
        // trouble twice.
        const bool told = sitting.failure && sitting.failure->told;
        sitting.failure = Sitting::SaveFailure{kept.why(), told};
        return;
    }
    sitting.failure.reset();
}

Result<Done> Saves::saveTraining(Sitting& sitting) {
    // Nothing of the training is left to write, but the sitting may still be pending for its
    // turned recalls.
    if (sitting.saved == Sitting::Saved::Yes)
        return Done{};
    const QDateTime at = m_now();
    if (sitting.keeping == Sitting::Keeping::SeriesOnly) {
        if (sitting.unsaved.isEmpty())
            return Done{};
        return m_store->trainings().record(sitting.list, sitting.unsaved, at);
    }
    const bool begun = sitting.saved == Sitting::Saved::Begun;
    // A training begun again is written whole, with no base revision. Otherwise the base revision
    // last kept is passed along with it.
    const progress::Save save{sitting.training,
                              sitting.fileLines,
                              sitting.unsaved,
                              at,
                              begun ? std::nullopt : sitting.base,
                              begun};
    const Result<qint64> revision = m_store->trainings().save(sitting.list, save);
    // The revision returned becomes the base of the next save. A failure clears the base.
    sitting.base = revision ? std::optional(*revision) : std::nullopt;
    return revision ? Result<Done>(Done{}) : revision.failure();
}

// Recalls turned on series already kept, in the order they were turned.
Result<Done> Saves::writeTurnedRecalls(Sitting& sitting) {
    // Recalls are written one at a time, and each is removed only once written. A failure part way
    // leaves the rest, in order, for the next save.
    while (!sitting.turned.isEmpty()) {
        if (const Result<Done> written = m_store->memory().turnRecalls(sitting.turned.first());
            !written)
            return written;
        sitting.turned.removeFirst();
        m_reviewsWritten = true;
    }
    return Done{};
}

// The current sitting always stays. The others stay while pending, so retry() and end() can still
// save them. A sitting dropped destroys its QLockFile, which releases the lock.
void Saves::dropKeptOnes() {
    const Sitting* now = current();
    std::erase_if(m_sittings, [now](const auto& sitting) {
        return sitting.get() != now && !sitting->pending();
    });
}

bool Saves::pending() const {
    return std::any_of(m_sittings.begin(), m_sittings.end(),
                       [](const auto& sitting) { return sitting->pending(); });
}

// Every sitting is tried, not only the current one. Those now fully kept are then dropped, and the
// launcher is told.
void Saves::retry() {
    if (!pending())
        return;
    for (const auto& sitting : m_sittings)
        save(*sitting, kWindowPatience);
    dropKeptOnes();
    changed();
}

// Every sitting is saved even after one fails, and only the first failure is returned. A sitting
// still pending with no failure recorded gives an empty reason.
Result<Done> Saves::end() {
    std::optional<Failure> failure;
    for (const auto& sitting : m_sittings) {
        save(*sitting, kEndPatience);
        if (sitting->pending() && !failure)
            failure =
                Failure{say::saveFailed.arg(sitting->failure ? sitting->failure->why : QString()),
                        Failure::Kind::NotKept};
    }
    return failure ? Result<Done>(*failure) : Result<Done>(Done{});
}

} // namespace tirages::session
