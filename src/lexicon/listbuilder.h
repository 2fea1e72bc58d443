#pragma once

// The 17 lists of the launcher, built from a lexicon: by length (2 to 4, 5,
// 9 letters; 6, 7 and 8 letters in three series of nearly equal numbers of
// draws), with an expensive letter (J K Q W X Y Z), verbs of fewer than 10
// letters (transitive, intransitive) and invariable words. A list holds a
// draw for each set of letters that one of its headwords is made of, once,
// with a line for every word of the lexicon made of exactly those letters.
// Its draws come in a stable shuffled order (by a SHA-256 hash of the list and
// of the draw's first headword), at most kMostDrawsInList of them. The same
// lexicon always gives the same bytes: from the shipped lexicon, the shipped
// lists.

#include "files.h"
#include "lexicon/lexicon.h"
#include "result.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace tirages::lexicon {

inline constexpr qsizetype kMostDrawsInList = 10000;
inline constexpr int kBuiltLists = 17;
// How many words a report names; the others are counted.
inline constexpr qsizetype kNamedWords = 5;

// What the lists are built from.
struct ListSources {
    // The lexicon in force: every draw expects every word of its letters here.
    const Lexicon& inForce;
    // Where the classes come from when the lexicon in force has none (a
    // player's word file): the shipped lexicon. A word it does not know is
    // taken as a headword of no class, which goes by length and letters only.
    const Lexicon* classes = nullptr;
    // The previous edition: the lists then hold only the draws of the words
    // it lacks, the new words.
    const Lexicon* previous = nullptr;
    // A player's own words (capitals): the lists then hold only their draws,
    // each with every word of the lexicon in force of its letters.
    const QList<QByteArray>* ownWords = nullptr;
};

struct BuiltList {
    QString fileName; // as the catalogue names it: "5l_tir.txt"
    QByteArray bytes; // "draw;word" lines, CR LF, as the list files are
    qsizetype draws = 0;
    qsizetype words = 0;
};

struct BuiltLists {
    std::array<BuiltList, kBuiltLists> lists; // in the catalogue's order
    // Words that could go into a list and whose classes nobody knew, and the
    // first kNamedWords of them.
    qsizetype unclassified = 0;
    QStringList unclassifiedNamed;
    // A player's own words that no list takes (longer than nine letters).
    QStringList inNoList;
    // With a previous edition: how many words the lexicon in force adds, and
    // the words it no longer has, in alphabetical order.
    qsizetype newWords = 0;
    QStringList removed;
};

BuiltLists buildLists(const ListSources& sources);

// Each list as a file of `folder`.
QList<files::FileBytes> filesOf(const BuiltLists& built, const QString& folder);
// Writes the lists into `folder` (created when missing), together: a failure
// leaves the lists there as they were. Or why it could not.
Result<Done> writeLists(const BuiltLists& built, const QString& folder);

// The lexicon as the shipped file holds it (version 2): a header line, then
// the words in alphabetical order, one a line: a character chr(48 + n) saying
// it shares its first n letters with the word before, the rest of the word,
// and for a headword "e" and a letter for each class (t, i, v). A word file's
// words take their classes from `classes` when given.
QByteArray lexiconBytes(const Lexicon& lexicon, const Lexicon* classes = nullptr);

} // namespace tirages::lexicon
