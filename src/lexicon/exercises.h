#pragma once

// The club's exercises, built from the lexicon in force: a question is a rack
// (or a word, for hooks) and every word of the lexicon that answers it; none
// means the answer is « - ». Racks come most probable first: by their chance
// of being drawn from the French bag, the most probable kExerciseQuestions
// that the exercise allows.
//
// - Joker7: six letters and a joker, « AEIRST? »: the seven-letter words the
//   rack makes with the joker standing for any one letter.
// - Joker8: six letters, a joker and a letter of the board, « ADEIRT?+S »: the
//   eight-letter words made with all of them.
// - SevenOnEight: seven letters and the place of one missing, « AEINRST_ »:
//   the eight-letter words the rack makes with one letter more.
// - ScrabbleOrNot: seven letters, half of them making no seven-letter word:
//   the words, or « - ».
// - Hooks: a word of two to seven letters: the words made by one letter put in
//   front of it or at its end, or « - ».

#include "lexicon/lexicon.h"
#include "lexicon/listbuilder.h"

#include <QByteArray>
#include <QList>
#include <map>
#include <vector>

namespace tirages::lexicon {

inline constexpr qsizetype kExerciseQuestions = 10000;
// A rack with more answers than this is left out: the answer box shows about
// eight words of seven or eight letters at once, and a question of more is
// a list to recite rather than a rack to find.
inline constexpr qsizetype kMostAnswers = 8;

enum class Exercise { Joker7, Joker8, SevenOnEight, ScrabbleOrNot, Hooks };

// The French bag: 102 tiles, two of them jokers.
inline constexpr char kJoker = '?';
inline constexpr char kMissing = '_';    // seven on eight: the letter to find
inline constexpr char kOnTheBoard = '+'; // the letters after it are on the board
inline constexpr int kBagJokers = 2;
int tilesInBag(char letter); // capitals A to Z

// How many ways the bag gives these tiles (capitals and '?'), as a share of
// every draw of as many tiles: the chance of drawing exactly that rack.
double rackChance(QByteArrayView tiles);

// The rank of a rack among the racks of as many letters that make a word of
// the lexicon, by their chance of being drawn: 1 + how many are more probable
// (racks as probable share a rank). Worked out for a length the first time a
// rack of that length is asked for.
class RackRanks {
public:
    explicit RackRanks(const Lexicon& lexicon) : m_lexicon(lexicon) {}
    // 0 when no word of the lexicon has exactly these letters (capitals).
    qsizetype rank(QByteArrayView letters);

private:
    const Lexicon& m_lexicon;
    std::map<qsizetype, std::vector<double>> m_chances; // by length, the most probable first
};

struct ExerciseQuestion {
    QByteArray draw;          // as the tiles show it: "AEIRST?", "ADEIRT?+S", "CHIEN"
    QList<QByteArray> words;  // alphabetical; empty: « - »
    double chance = 0;        // of the rack (for hooks, of the word's letters)
    friend bool operator==(const ExerciseQuestion&, const ExerciseQuestion&) = default;
};

// The questions of an exercise, the most probable first (ties in the order
// of their draws), at most `keep` of them.
QList<ExerciseQuestion> exerciseQuestions(const Lexicon& lexicon, Exercise exercise,
                                          qsizetype keep = kExerciseQuestions);

inline constexpr Exercise kExercises[] = {Exercise::Joker7, Exercise::Joker8,
                                          Exercise::SevenOnEight, Exercise::ScrabbleOrNot,
                                          Exercise::Hooks};

// An exercise as a list file: a "draw;word" line for each word of each
// question, "draw;-" for a question of none, CR LF.
// Its file named as lists::exerciseCatalogue() names it.
BuiltList exerciseList(const Lexicon& lexicon, Exercise exercise);

} // namespace tirages::lexicon
