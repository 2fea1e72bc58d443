// What the launcher shows of the sittings: the line of the kept training of
// the list named, what "LANCER" asks first, the questions due today. How lists
// start and how their trainings are kept is in sittings.cpp.

#include "lists/catalogue.h"
#include "session/sitting.h"
#include "session/sittings.h"
#include "session/statistics.h"
#include "texts.h"

#include <QFileInfo>

namespace tirages::session {
namespace {

namespace say = texts::progress;
using texts::french;

} // namespace

// How the file of the list differs from the lines its training numbers, read
// once for each version of the file and of the training kept.
Result<progress::FileChange> Sittings::fileChange(const lists::ListId& list, qint64 revision,
                                                  const training::TrainingSnapshot* training,
                                                  const lists::ListContent* fileLines) const {
    const QFileInfo file(namedPath());
    const FileStamp stamp{file.exists() ? file.size() : -1, file.lastModified(), revision};
    const QString cacheKey =
        list.key() + (fileLines ? QStringLiteral("\n+") : QStringLiteral("\n-"));
    if (const auto known = m_changes.constFind(cacheKey);
        known != m_changes.constEnd() && known->stamp == stamp)
        return known->change;
    KnownChange known{stamp, Failure{say::fileUnreadable}};
    const lists::ListResult read = readNamed();
    if (const auto* lines = lists::listEntries(read)) {
        if (fileLines) {
            known.change = progress::changeOf({{}, *training, *fileLines}, *lines);
        } else if (const auto kept = m_store->trainings().load(list); kept) {
            known.change = progress::changeOf(*kept, *lines);
        } else if (!kept.nothing()) {
            // Not kept for the next look: the database may be read again then.
            return Failure{say::cannotRead.arg(kept.why())};
        }
    }
    m_changes.insert(cacheKey, known);
    return known.change;
}

// What this program trains is told as it stands in memory, saved or not.
Result<progress::Summary> Sittings::summaryOf(const lists::ListId& list) const {
    if (const Sitting* sitting = m_saves.of(list))
        return sitting->keeping == Sitting::Keeping::Training
                   ? Result<progress::Summary>(sitting->summary())
                   : Failure::nothing();
    if (!m_store)
        return Failure::nothing();
    const Result<qint64> revision = m_store->trainings().revision(list);
    if (!revision)
        return revision.failure();
    if (const auto known = m_summaries.constFind(list.key());
        known != m_summaries.constEnd() && known->revision == *revision)
        return *known;
    const Result<progress::Summary> summary = m_store->trainings().summary(list);
    if (summary)
        m_summaries.insert(list.key(), *summary);
    return summary;
}

void Sittings::update() {
    LauncherView& view = m_view;
    view = LauncherView{};
    m_viewDay = m_now().date();
    if (m_notice) {
        view.message = m_notice->why;
        view.messageKind = m_notice->kind;
    }
    view.lexicon = m_lexicons.line();
    updateKept();
    updateExercises();
    const lists::ListId list = lists::ListId::typed(m_typed);
    const Result<progress::Summary> summary =
        list.isEmpty() ? Result<progress::Summary>(Failure::nothing()) : summaryOf(list);
    // A list of the catalogue, while a player's lexicon is in force, says
    // that it is made from it.
    if (view.message.isEmpty() && lists::listPath(m_typed) != m_typed)
        view.listOrigin = m_lexicons.listsLine();
    // An exercise says what it asks and what its signs mean.
    if (const lists::CatalogueList* exercise = lists::exerciseNamed(m_typed);
        exercise && view.message.isEmpty()) {
        const QString explained =
            texts::exercises::explained.value(exercise - lists::exerciseCatalogue().data());
        view.listOrigin =
            view.listOrigin.isEmpty() ? explained : view.listOrigin + u'\n' + explained;
    }
    if (!summary && !summary.nothing() && view.message.isEmpty())
        view.message = say::cannotRead.arg(summary.why());
    // A training with no series corrected has nothing to lose: no line.
    if (!summary || summary->seriesDone == 0)
        return;
    view.continueShown = !summary->finished;
    if (view.message.isEmpty())
        view.progress = progressLine(*summary, list, m_saves.of(list));
}

// The memory's questions due, and whether anything is kept at all; what
// cannot be read of them is said.
void Sittings::updateKept() {
    LauncherView& view = m_view;
    if (!m_store)
        return;
    const Result<qint32> due = dueToday();
    if (due && *due > 0)
        view.reviews = texts::reviews::due.arg(texts::counted(*due, texts::reviews::dueCount));
    const auto series = m_history ? Result<bool>(true) : m_store->history().hasSeries();
    m_history = series && *series;
    const auto anything =
        m_keeping || m_history ? Result<bool>(true) : m_store->history().keepsAnything();
    m_keeping = anything && *anything;
    view.statisticsShown = m_history;
    view.carryShown = m_keeping;
    for (const auto* failed : {&due.failure(), &series.failure(), &anything.failure()}) {
        if (!failed->why.isEmpty() && view.message.isEmpty())
            view.message = say::cannotRead.arg(failed->why);
    }
}

// The exercises, built once something is kept; one the lexicon has no rack
// for is not offered, and said when named.
void Sittings::updateExercises() {
    LauncherView& view = m_view;
    if (!view.carryShown)
        return;
    const std::optional<ExerciseLists> built = m_lexicons.exercisesReady();
    if (!built)
        return;
    const auto& exercises = lists::exerciseCatalogue();
    for (std::size_t i = 0; i < exercises.size(); ++i) {
        if (built->questions[i] > 0)
            view.exercises << exercises[i].name;
    }
    if (const auto missing = lists::exerciseNamed(m_typed) ? exerciseMissing() : std::nullopt;
        missing && view.message.isEmpty())
        view.message = missing->why;
}

QString Sittings::progressLine(const progress::Summary& summary, const lists::ListId& list,
                               const Sitting* sitting) const {
    const QString series = texts::counted(summary.seriesDone, texts::seriesCount);
    if (summary.finished)
        return say::finished.arg(
            french().toString(summary.finished->date(), QStringLiteral("d MMMM yyyy")), series,
            duration(summary.secondsTrained));
    const auto change =
        sitting ? fileChange(list, sitting->linesVersion, &sitting->training, &sitting->fileLines)
                : fileChange(list, summary.revision, nullptr, nullptr);
    // The words left are those « Continuer » takes up: where the file
    // changed, those it still holds and those it adds.
    const bool changed = change && change->any();
    const qint32 words = changed ? change->wordsLeft : summary.entriesLeft;
    const qint32 draws = changed ? change->drawsLeft : summary.drawsLeft;
    // Where draws have several words, the draws left too.
    const QString left = draws == words || draws == 0
                             ? texts::counted(words, texts::wordsLeftCount)
                             : texts::counted(draws, texts::draws) + QStringLiteral(", ") +
                                   texts::counted(words, texts::wordsLeftCount);
    QString line = say::inProgress.arg(
        left, french().toString(changed ? change->lines : summary.entriesAtStart), series,
        duration(summary.secondsTrained));
    if (!change)
        line += u'\n' + change.why();
    else if (changed)
        line += u'\n' + say::fileChanged.arg(texts::counted(change->added, texts::wordsAdded),
                                             texts::counted(change->removed, texts::wordsRemoved));
    return line;
}

std::optional<QString> Sittings::restartQuestion() const {
    const lists::ListId list = lists::ListId::typed(m_typed);
    const Result<progress::Summary> summary =
        list.isEmpty() ? Result<progress::Summary>(Failure::nothing()) : summaryOf(list);
    // Nothing this program would forget: another trains the list, and
    // "LANCER" will say so.
    if (!summary || summary->seriesDone == 0 || summary->finished || trainedElsewhere(list))
        return std::nullopt;
    if (summary->entriesLeft == 1)
        return say::restartQuestionOne.arg(m_typed);
    return say::restartQuestionMany.arg(m_typed, french().toString(summary->entriesLeft));
}

bool Sittings::trainedElsewhere(const lists::ListId& list) const {
    if (m_saves.of(list))
        return false;
    const auto lock = lockOf(m_store.get(), list);
    if (!lock || lock->tryLock(0))
        return false;
    return lock->error() == QLockFile::LockFailedError;
}

Result<Done> Sittings::keepMemoryToLexicon() {
    const auto lexicon = m_lexicons.playersLexiconRead();
    if (!m_store || (m_memoryKeptTo && lexicon == *m_memoryKeptTo))
        return Done{};
    QSet<QString> outside;
    if (lexicon) {
        const auto words = m_store->memory().words();
        if (!words)
            return words.failure();
        for (const QString& word : *words) {
            if (!lexicon->contains(word))
                outside.insert(word);
        }
    }
    m_memoryKeptTo = lexicon;
    m_store->memory().leaveOut(std::move(outside));
    m_due.reset();
    return Done{};
}

Result<qint32> Sittings::dueToday() {
    if (!m_store)
        return 0;
    if (const auto kept = keepMemoryToLexicon(); !kept)
        return kept.failure();
    const QDate today = m_now().date();
    if (!m_due || m_due->first != today) {
        const auto due = m_store->memory().dueCount(endOfToday(m_now()));
        if (!due)
            return due.failure();
        m_due = {today, *due};
    }
    return m_due->second;
}

} // namespace tirages::session
