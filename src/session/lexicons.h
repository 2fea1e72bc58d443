#pragma once

// The lexicon in force: the one shipped, or a word file the player chose,
// kept among the preferences, with its previous edition when one is chosen.
// It is read when first needed, off the caller's thread; whoever needs it
// then waits no longer than the read itself. A player's lexicon brings its
// own 17 lists (lexiconlists.h), built with it off the caller's thread.
// Each piece of work off the thread signals its end (`changed`), queued to
// the caller's thread: what the launcher says of them is looked at again then.

#include "lexicon/lexicon.h"
#include "result.h"
#include "session/lexiconlists.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <vector>

class QThread;

namespace tirages::progress {
class Preferences;
}

namespace tirages::session {

class Lexicons : public QObject {
    Q_OBJECT

public:
    // dataDirs: where the shipped lexicon is looked for besides data/ in the
    // working directory.
    explicit Lexicons(QStringList dataDirs);
    ~Lexicons(); // waits for a read under way

    // The choice is kept among `preferences`, and the lists of a player's
    // lexicon in `dataFolder`: the choice kept there is the one in force
    // from now on, or why it could not be read.
    Result<Done> keepIn(progress::Preferences& preferences, const QString& dataFolder);
    // Nothing is kept: a choice holds for this run, its lists in a folder of its own.
    void keepNowhere();

    // Starts reading the lexicon in force, unless it is read or being read.
    void prefetch();
    // The lexicon in force, read; null when none could be.
    std::shared_ptr<const lexicon::Lexicon> lexicon();

    // Starts reading the player's word file, and its previous edition when
    // one is given, and building their lists, off the caller's thread. An
    // empty path goes back to the one shipped, at once.
    void choose(const QString& path, const QString& previous = {});
    // What became of the last choice, said once it is known: taken, or
    // refused (the lexicon in force stays), or taken but not kept for the
    // next run. Nothing while it is read.
    std::optional<Result<Done>> settle();
    // Waits for the last choice to be read; settle() says what became of it.
    void waitForChoice();

    // The word file chosen, and its previous edition; empty for none.
    struct Choice {
        QString lexicon;
        QString previous;
    };
    Choice chosen() const { return {m_chosen, m_previous}; }
    // What the launcher says of it: empty for the one shipped, else the file
    // in force, its words and its lists, or why the one shipped is used
    // instead. A player's own lexicon is read as soon as the line is asked for.
    QString line();

    // The player's lexicon in force, once it is read; null for the shipped
    // one, and while it is being read.
    std::shared_ptr<const lexicon::Lexicon> playersLexiconRead();

    // Where the lists of the catalogue are while a player's lexicon is in
    // force; empty for the shipped ones. Waits for them only while they are
    // being built.
    QString listsFolder();
    // The words the new edition removed, one a line; empty without one, and
    // while the lists are being built.
    QString removedFile();
    // What the launcher says of the catalogue's lists while a player's
    // lexicon is in force: built from it, its new words, the words of no
    // known class; or that they are being built. Empty otherwise.
    QString listsLine();

    // The club's exercises of the lexicon in force, once ready: the first
    // look starts them off the caller's thread (built, or found built), and
    // so does the first look after the lexicon in force changes; nothing
    // while they are being built.
    std::optional<ExerciseLists> exercisesReady();
    // Them, waited for when they are being built (and started if need be).
    ExerciseLists exercises();

signals:
    // A read, a build of lists or of exercises ended.
    void changed();

private:
    void prepareExercises();
    struct Read {
        std::shared_ptr<const lexicon::Lexicon> lexicon;
        QString trouble;                   // why the lexicon chosen is not the one in force
        std::optional<LexiconLists> lists; // of a player's lexicon
        QByteArray readAs; // the file of `lexicon` as it was before the read (its exercises' stamp)
    };
    QString shippedPath() const;
    // The files the lexicon in force is read from: the one chosen while it
    // exists, with its previous edition while that exists.
    LexiconFiles wanted() const;
    QString listsHome() const;
    std::shared_future<Read> read(const LexiconFiles& files, bool fallBack);
    // `work` run on a thread of its own, its end signalled.
    template <typename T> std::shared_future<T> offThread(std::function<T()> work);
    // The choice in force written among the preferences.
    Result<Done> keep();
    void start(const LexiconFiles& files);
    bool ready(const std::shared_future<Read>& reading) const;
    std::optional<LexiconLists> builtBefore(const LexiconFiles& files);

    QStringList m_dataDirs;
    progress::Preferences* m_preferences = nullptr; // where the choice is kept
    QString m_dataFolder;                           // where the lists are kept
    QString m_chosen;                               // the choice in force
    QString m_previous;                             // its previous edition
    std::optional<Failure> m_notKept;               // going back to the one shipped, not kept
    LexiconFiles m_readFrom;                        // what m_reading reads, or has read
    std::shared_future<Read> m_reading;
    LexiconFiles m_trialOf; // a choice being read
    std::shared_future<Read> m_trial;
    mutable std::shared_ptr<QTemporaryDir> m_noStoreHome; // the lists' home while nothing is kept
    LexiconFiles m_exercisesOf;                           // the lexicon m_exercises are built from
    std::shared_future<ExerciseLists> m_exercises;
    std::vector<std::unique_ptr<QThread>> m_threads; // waited for at the end
    std::optional<std::pair<LexiconFiles, std::optional<LexiconLists>>> m_builtBefore;
};

} // namespace tirages::session
