/*
 * Links the launcher to Saves, Places, Lexicons and the store. Almost every operation clears or
 * sets m_notice, then calls update() to work out the launcher's view again. Saves and Places
 * report back through told() and savesChanged(). launch, continueTraining, review and
 * trainFromMemory each get a sitting from Saves::sitFor and fill it before the training screen
 * takes over.
 */
#include "session/sittings.h"

#include "files.h"
#include "lexicon/completion.h"
#include "lists/catalogue.h"
#include "session/sitting.h"
#include "session/statistics.h"
#include "texts.h"

#include <QDir>
#include <QFileInfo>

namespace tirages::session {
namespace {

namespace say = texts::progress;
using texts::french;
using training::SeriesRecord;
using training::TrainingSnapshot;

} // namespace

// Members are built in the order they are declared. m_lexicons reads m_dataDirs after it is
// filled, and m_now copies `now` before m_saves moves it. update() works out a view before any
// store is used.
Sittings::Sittings(QStringList dataDirs, Clock now)
    : m_dataDirs(std::move(dataDirs)), m_now(now), m_lexicons(m_dataDirs),
      m_saves(std::move(now), {[this](const Failure& failure) { told(failure); },
                               [this](Saves::Change change) { savesChanged(change); }}),
      m_places([this](const Failure& failure) { told(failure); },
               [this] { return m_saves.pending(); }) {
    update();
}

// What was told of a save failed is no longer so once everything is kept.
void Sittings::savesChanged(Saves::Change change) {
    if (change.reviews)
        m_due.reset();
    m_history = m_history || change.corrected;
    if (!m_saves.pending() && m_notice && m_notice->kind == Failure::Kind::NotKept)
        m_notice.reset();
    update();
}

Sittings::~Sittings() = default;

// The lexicons and the memory's lexicon are let go before the store changes. The notice is then
// set from why no store opened, or from the store's own notice. Reading the lexicon choice last
// may replace that notice with its failure.
void Sittings::useStore(Result<std::unique_ptr<progress::Store>> store) {
    m_lexicons.keepNowhere();
    m_memoryKeptTo.reset();
    m_store = store ? std::move(*store) : nullptr;
    m_saves.useStore(m_store.get());
    m_places.useStore(m_store.get());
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

// Returns the failure so that callers can write `return told(...)` as a failed Result.
Failure Sittings::told(Failure failure) {
    m_notice = failure;
    update();
    return failure;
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
    // The view is worked out again when the day has turned, because what is due depends on the
    // date.
    if (m_now().date() != m_viewDay)
        update();
    return m_view;
}

// A memory change only needs the due count again. A full replacement forgets every sitting and
// cache first. The store then either fails to open again, which leaves none, or its lexicon choice
// is read again.
void Sittings::keptChanged(KeptChange change, std::optional<Failure> storeLost) {
    if (change == KeptChange::Memory) {
        m_due.reset();
        return update();
    }
    forgetWhatWasKept();
    if (storeLost)
        useStore(*storeLost);
    else
        readLexiconChoice();
    update();
}

void Sittings::listNamed(const QString& text) {
    m_typed = text;
    m_notice.reset();
    update();
}

// An exercise's file lies in the folder where the exercises were built; any other name is located
// among the data folders and the lexicon's lists.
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
    // The exercise's position in the catalogue, found by pointer difference, indexes the count of
    // questions built for it.
    const auto index = static_cast<std::size_t>(exercise - lists::exerciseCatalogue().data());
    if (built.questions[index] == 0)
        return Failure{texts::exercises::noRack.arg(exercise->name)};
    return std::nullopt;
}

lists::ListResult Sittings::readNamed() const {
    // Only plain word lists are completed, and the words the lexicon adds are recorded in
    // fromLexicon.
    lists::ListResult read = lists::readList(namedPath());
    if (!read || !read->plainWords)
        return read;
    lists::ListFile* file = &*read;
    if (const auto lexicon = m_lexicons.lexicon()) {
        lexicon::Completion completion = lexicon::completed(file->entries, *lexicon);
        file->entries = std::move(completion.entries);
        file->fromLexicon = std::move(completion.added);
    }
    return read;
}

Result<lists::ListFile> Sittings::launch() {
    m_notice.reset();
    // The checks run in order: the prompt text, a missing exercise, a file that cannot be read.
    // The lock is taken only after that, so only a list that can start is locked.
    if (m_typed.trimmed() == texts::listPrompt)
        return told({texts::listMessages::chooseAList});
    if (auto missing = exerciseMissing())
        return told(*missing);
    lists::ListResult read = readNamed();
    if (const auto* error = listError(read))
        return told({error->message()});
    const Result<Sitting*> sat = m_saves.sitFor(lists::ListId::typed(m_typed), m_typed);
    if (!sat)
        return sat.failure();
    Sitting* sitting = *sat;
    auto& file = *read;
    sitting->setFileLines(file.entries);
    // Begun makes the first save write the training whole, over any training kept for this list.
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
    const Sitting* known = m_saves.of(list);
    // "Nothing" tells the launcher there is nothing to continue, unlike a read that failed.
    Result<progress::Kept> kept = Failure::nothing();
    // A sitting known in this run wins over the store, even if its last save failed. A sitting
    // known but not keeping its training leaves nothing to continue.
    if (known && known->keeping == Sitting::Keeping::Training)
        kept = progress::Kept{known->summary(), known->training, known->fileLines};
    else if (!known && m_store)
        kept = m_store->trainings().load(list);
    if (!kept && !kept.nothing())
        return told({say::cannotRead.arg(kept.why())});
    if (!kept || kept->summary.finished || kept->summary.seriesDone == 0)
        return Failure::nothing();
    const Result<Sitting*> sat = m_saves.sitFor(list, m_typed);
    if (!sat)
        return sat.failure();
    Sitting* sitting = *sat;
    if (!known) {
        // Taken from the store, so the store already holds all of it, at that revision.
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
        // With no base revision, the merged training is written whole by the next save.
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
    // The memory keeps to that lexicon, so the lexicon must be read before anything due is
    // counted.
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
        // With a store, each question is given every word its draw holds in the memory. Without
        // one, the questions are trained as they were given.
        const auto drawn = m_store->memory().withTheirDraws(questions);
        if (!drawn)
            return told({say::cannotRead.arg(drawn.why())});
        questions = *drawn;
    }
    return trainOn(list, std::move(questions));
}

Result<lists::ListFile> Sittings::trainOn(const lists::ListId& list, lists::ListContent questions) {
    // An empty list starts nothing, and no sitting is made for it.
    if (questions.isEmpty())
        return Failure::nothing();
    const Result<Sitting*> sat = m_saves.sitFor(list, list.caption());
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

void Sittings::forgetWhatWasKept() {
    m_saves.forget();
    m_changes.clear();
    m_summaries.clear();
    // m_keeping goes back to false here, because everything kept was replaced.
    m_memoryKeptTo.reset(); // another memory: its words are looked at again
    m_due.reset();
    m_history = false;
    m_keeping = false;
}

} // namespace tirages::session
