#pragma once

// What happens between the two screens: which kept training the launcher
// offers for the list named and what its line says, whether "LANCER" asks
// first, the list read for "LANCER" or taken up by « Continuer », every save of
// the training the screen trains, and what the player is told about it all.
// The windows show what this decides and forward their events here. It keeps
// nothing itself: the store does, and without one every training is as it
// would be if nothing were ever kept. What the launcher shows is worked out
// when something it shows changes, not each time it is asked for.
// Every operation that fails says why; the launcher's view also keeps the
// last failure told until the list named changes or its cause goes.

#include "clock.h"
#include "lists/listfile.h"
#include "lists/listid.h"
#include "progress/store.h"
#include "result.h"
#include "session/lexicons.h"
#include "session/places.h"
#include "session/saves.h"
#include "training/snapshot.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace tirages::session {

// What the launcher shows beyond its first design; all empty and hidden while
// nothing is kept.
struct LauncherView {
    QString message; // an alert: a list that cannot start, what cannot be kept
    // What the message is: one of Failure::Kind::NotKept goes once all is kept.
    Failure::Kind messageKind = Failure::Kind::Told;
    QString progress; // the kept training of the list named; empty: no line
    // A list of the launcher named while a player's lexicon is in force: that
    // it is made from it (listsLine), shown under the kept training's line.
    QString listOrigin;
    bool continueShown = false;   // « Continuer » takes it up
    QString reviews;              // the questions due today; empty: no line, no « Réviser »
    bool statisticsShown = false; // a series was ever corrected
    bool carryShown = false;      // « Sauvegarde… »: something is kept
    QString lexicon;              // the lexicon in force when not the one shipped
    // The club's exercises offered after the lists, once something is kept:
    // those the lexicon in force has racks for.
    QStringList exercises;
};

class Sitting;

class Sittings {
public:
    // dataDirs: where the catalogue's lists are looked for besides the working
    // directory; now: the time of day, for the dates kept.
    Sittings(QStringList dataDirs, Clock now);
    ~Sittings();

    // The store that keeps the trainings, opened once the launcher is on
    // screen, or why none could be: what the player should know of it is said
    // at once.
    void useStore(Result<std::unique_ptr<progress::Store>> store);
    // What keeps the trainings, for the windows that reach it; null
    // without one.
    progress::Store* store() { return m_store.get(); }
    // Why nothing is kept, when nothing is.
    const QString& whyNoStore() const { return m_whyNoStore; }
    // The lexicon that completes plain word lists, its choice kept in the store.
    Lexicons& lexicons() { return m_lexicons; }
    // The launcher is shown again: what may have changed outside is looked
    // at again (the files, a lexicon chosen now read, the choice's failure
    // told in the view).
    void lookAgain();

    // What the launcher shows, as the last change left it; worked out again
    // only when the day has turned since.
    const LauncherView& view();
    // The last list and the windows' places, put back.
    Places& places() { return m_places; }
    // The text of the list box changed: the line follows it, a message goes.
    void listNamed(const QString& text);

    // « Sauvegarde… » changed the memory (a cardbox brought in), or replaced
    // everything kept (a copy put back; `storeLost` says why the store could
    // not open again, when it could not).
    enum class KeptChange { Memory, Everything };
    void keptChanged(KeptChange change, std::optional<Failure> storeLost = std::nullopt);

    // The question "LANCER" asks before it forgets a training in progress on
    // the list named; none when there is nothing to lose.
    std::optional<QString> restartQuestion() const;
    // "LANCER" (asked and answered if need be): the list named, read.
    Result<lists::ListFile> launch();
    // « Continuer »: the kept training of the list named, merged with its file
    // when the file changed.
    Result<training::TrainingSnapshot> continueTraining();
    // « Réviser »: the questions due today, as a list trained like any other.
    Result<lists::ListFile> review();
    // A list built from the memory (« Réviser », « Entraîner ces mots »): its
    // series and their reviews are kept as they are corrected, the training
    // itself is not: the next time starts from what is due or hard then.
    // Each draw is asked with every word the memory holds for it.
    Result<lists::ListFile> trainFromMemory(const lists::ListId& list,
                                            lists::ListContent questions);

    // The trainings of this run and their saves: the training screen's news
    // go there (after launch(), continueTraining() or trainFromMemory()).
    Saves& saves() { return m_saves; }

private:
    // The launcher's view worked out again, after a change.
    void update();
    void readLexiconChoice();
    // A failure told on the launcher until the list named changes or its
    // cause goes; returned as it is.
    Failure told(Failure failure);

    bool trainedElsewhere(const lists::ListId& list) const;
    // A training of questions of the memory, as they are given.
    Result<lists::ListFile> trainOn(const lists::ListId& list, lists::ListContent questions);
    Result<progress::Summary> summaryOf(const lists::ListId& list) const;
    QString progressLine(const progress::Summary& summary, const lists::ListId& list,
                         const Sitting* sitting) const;
    void lexiconSettled(const Result<Done>& chosen);
    void savesChanged(Saves::Change change);
    // What is kept was replaced: nothing known of it holds any more.
    void forgetWhatWasKept();
    Result<qint32> dueToday();
    // The memory leaves out the words a player's lexicon in force lacks, once
    // it is read, and takes them back with the shipped one.
    Result<Done> keepMemoryToLexicon();
    // What the launcher shows of the memory and of what is kept.
    void updateKept();
    void updateExercises();
    // The list named, read; a plain word list completed by the lexicon.
    lists::ListResult readNamed() const;
    // The file of the list named: an exercise's is built first if need be.
    QString namedPath() const;
    // Why the exercise named cannot start: the lexicon has no rack for it,
    // or it could not be built. Nothing for any other list.
    std::optional<Failure> exerciseMissing() const;

    struct FileStamp {
        qint64 size = -1;
        QDateTime modified;
        qint64 revision = 0;
        friend bool operator==(const FileStamp&, const FileStamp&) = default;
    };
    struct KnownChange {
        FileStamp stamp;
        Result<progress::FileChange> change; // or why the list or its training cannot be read
    };
    // Of the training in progress here when given, else of the one kept.
    Result<progress::FileChange> fileChange(const lists::ListId& list, qint64 revision,
                                            const training::TrainingSnapshot* training,
                                            const lists::ListContent* fileLines) const;

    QStringList m_dataDirs;
    Clock m_now;
    std::unique_ptr<progress::Store> m_store;
    mutable Lexicons m_lexicons;
    Saves m_saves;
    Places m_places;
    QString m_whyNoStore;
    QString m_typed;                 // the text of the list box
    std::optional<Failure> m_notice; // told on the launcher
    QString m_lexiconRefused;        // why the last lexicon chosen was refused
    LauncherView m_view;
    QDate m_viewDay;                               // the day m_view was worked out
    mutable QHash<QString, KnownChange> m_changes; // by list key: read once a file version
    // The summaries of trainings kept, by list key, read once a revision.
    mutable QHash<QString, progress::Summary> m_summaries;
    // The questions due, counted once a day and after each save.
    std::optional<std::pair<QDate, qint32>> m_due;
    // The lexicon the memory keeps to: its words it lacks are not reviewed.
    // None: not worked out for the memory kept now.
    std::optional<std::shared_ptr<const lexicon::Lexicon>> m_memoryKeptTo;
    bool m_history = false; // once a series is kept, for good
    bool m_keeping = false; // once anything is kept, for good
};

} // namespace tirages::session
