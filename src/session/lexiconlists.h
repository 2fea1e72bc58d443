#pragma once

// The 17 lists of a player's lexicon, kept in a folder of the player's data:
// built when the lexicon (or its previous edition) is chosen, and again only
// when one of their files changed. A stamp written after the lists says what
// they were built from; until it is written, the lists are not taken, so a
// build cut short is done again at the next start.

#include "lexicon/lexicon.h"
#include "result.h"

#include <QString>
#include <QTemporaryDir>
#include <array>
#include <memory>
#include <optional>

namespace tirages::session {

// The files a player's lists are built from.
struct LexiconFiles {
    QString lexicon;  // the player's word file
    QString previous; // its previous edition, or empty
    QString shipped;  // the shipped lexicon, which gives the words' classes
    friend bool operator==(const LexiconFiles&, const LexiconFiles&) = default;
};

struct LexiconLists {
    QString folder;
    qsizetype unclassified = 0; // words of no known class
    // With a previous edition: the new words (0: none, and the lists hold
    // every word), and the file of the words it removed.
    std::optional<qsizetype> newWords;
    QString removedFile;
    // Why they are not kept for the next run: then they are in a folder of
    // this run's, gone when it ends.
    QString notKept;
    std::shared_ptr<QTemporaryDir> runFolder;
};

// The lists in `folder` when its stamp says they were built from `files` as
// they are now: looked up without reading a word.
std::optional<LexiconLists> builtLists(const LexiconFiles& files, const QString& folder);

// What lists are stamped with: each file's name, size and time of change.
// Taken before the files are read, it says what was read: a file changed
// meanwhile no longer matches it, and its lists are built again.
QByteArray listsStamp(const LexiconFiles& files);

// The lists of `own` (read from files.lexicon, as `readAs` tells them), in
// `folder`: those there when they were built from these files, else built
// anew.
LexiconLists listsOf(const LexiconFiles& files, const QByteArray& readAs, const lexicon::Lexicon& own,
                     const lexicon::Lexicon& shipped, const lexicon::Lexicon* previous,
                     const QString& folder);

// The club's exercises of the lexicon in force (lexicon/exercises.h), kept the
// same way in a folder of their own: built once for a lexicon file, again
// when it changes.
struct ExerciseLists {
    QString folder;
    // The questions of each exercise, in the order of lists::exerciseCatalogue():
    // one without any is not offered.
    std::array<qsizetype, 5> questions{};
    QString notKept; // as for LexiconLists
    std::shared_ptr<QTemporaryDir> runFolder;
};

// As listsStamp, for the exercises of one lexicon file.
QByteArray exercisesStamp(const QString& lexiconFile);
std::optional<ExerciseLists> builtExercises(const QString& lexiconFile, const QString& folder);
ExerciseLists exercisesOf(const QByteArray& readAs, const lexicon::Lexicon& inForce,
                          const QString& folder);

} // namespace tirages::session
