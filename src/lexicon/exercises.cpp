/*
 * Builds drill questions from a lexicon: words are grouped into racks under a packed key of their
 * sorted letters, each rack is weighed by its chance of being drawn from the bag, and the most
 * probable racks with few enough answers become questions. Each exercise chooses how a word yields
 * keys (the whole word, or one letter taken out) and how a key is written back as a draw; written
 * then ranks, trims and spells the questions. exerciseList turns them into list-file bytes, and
 * RackRanks ranks a rack among the racks of its length, filling a per-length table on first use.
 */
#include "lexicon/exercises.h"

#include "lists/catalogue.h"

#include <algorithm>
#include <functional>
#include <array>
#include <unordered_map>

namespace tirages::lexicon {
namespace {

// A..Z, as the French bag holds them.
constexpr std::array<int, 26> kBag = {9, 2, 2, 3, 15, 2, 2, 2, 8, 1, 1, 5, 3,
                                      6, 6, 2, 1, 6, 6, 6, 6, 2, 1, 1, 1, 1};
// The whole bag, jokers included, as the header counts it; each chance divides by
// choose(kBagTiles, tiles drawn).
constexpr int kBagTiles = 102;

// Binomial coefficient by a running product that stays whole at each step: choose(5, 2) goes 1·4/1
// = 4, then 4·5/2 = 10. A k out of range gives 0, so a rack asking more of a letter than the bag
// holds has no ways.
double choose(int n, int k) {
    if (k < 0 || k > n)
        return 0;
    double ways = 1;
    for (int i = 1; i <= k; ++i)
        ways = ways * (n - k + i) / i;
    return ways;
}

using Counts = std::array<int, 26>;

// The ways the bag gives these letter counts and jokers.
double waysOf(const Counts& counts, int jokers) {
    // The loop stops once a factor is 0, since the product then stays 0.
    double ways = choose(kBagJokers, jokers);
    for (int letter = 0; letter < 26 && ways > 0; ++letter)
        ways *= choose(kBag[letter], counts[letter]);
    return ways;
}

// Letters (capitals, sorted) packed five bits each, so that a rack is a
// number; at most twelve letters.
using Packed = quint64;
// Each letter becomes 1 to 26, never 0, so unpack can stop at zero without losing a leading
// letter: "AB" packs to 1·32 + 2 = 34. The first letter sits highest, so for keys of equal length,
// numeric order is alphabetical order; twelve letters take 60 of the 64 bits.
Packed pack(QByteArrayView sorted) {
    Packed packed = 0;
    for (const char letter : sorted)
        packed = packed << 5 | static_cast<Packed>(letter - 'A' + 1);
    return packed;
}
QByteArray unpack(Packed packed) {
    QByteArray letters;
    for (; packed != 0; packed >>= 5)
        letters.prepend(static_cast<char>('A' - 1 + (packed & 31)));
    return letters;
}

// A word's letters, sorted, without allocating.
struct Letters {
    std::array<char, 16> at{};
    int size = 0;
};
Letters sortedLetters(QByteArrayView word) {
    Letters letters;
    // Words longer than 16 letters are cut to 16 to fit the array.
    letters.size = static_cast<int>(std::min<qsizetype>(word.size(), 16));
    std::copy_n(word.begin(), letters.size, letters.at.begin());
    std::sort(letters.at.begin(), letters.at.begin() + letters.size);
    return letters;
}
// The remaining letters keep their sorted order, so the result is sorted too.
Letters without(const Letters& letters, int skipped) {
    Letters rest;
    for (int i = 0; i < letters.size; ++i) {
        if (i != skipped)
            rest.at[rest.size++] = letters.at[i];
    }
    return rest;
}
Packed pack(const Letters& letters) {
    return pack(QByteArrayView(letters.at.data(), letters.size));
}

// Calls `each` with every position whose letter differs from the one before
// it: each letter taken away once.
template <typename Each> void forEachLetter(const Letters& letters, Each each) {
    // For "AAB" only positions 0 and 2 are passed, so a word never lands twice under the same
    // smaller rack.
    for (int at = 0; at < letters.size; ++at) {
        if (at == 0 || letters.at[at] != letters.at[at - 1])
            each(at);
    }
}

// The racks of an exercise and the words of each, as the lexicon's indexes.
using Racks = std::unordered_map<Packed, std::vector<quint32>>;

// Each word of `length` letters goes to the racks `key` makes of its sorted
// letters.
template <typename Key> Racks racksOf(const Lexicon& lexicon, qsizetype length, Key key) {
    Racks racks;
    racks.reserve(static_cast<std::size_t>(lexicon.size() / 2));
    for (qsizetype i = 0; i < lexicon.size(); ++i) {
        const QByteArrayView word = lexicon.wordAt(i);
        if (word.size() == length)
            key(sortedLetters(word),
                [&](Packed rack) { racks[rack].push_back(static_cast<quint32>(i)); });
    }
    return racks;
}

// Characters that are neither capitals nor the joker are skipped; jokers are counted only when a
// counter is given.
Counts countsOf(QByteArrayView tiles, int* jokers = nullptr) {
    Counts counts{};
    for (const char tile : tiles) {
        if (tile >= 'A' && tile <= 'Z')
            ++counts[tile - 'A'];
        else if (tile == kJoker && jokers)
            ++*jokers;
    }
    return counts;
}

double chanceOf(const Letters& letters, int jokers) {
    Counts counts{};
    for (int i = 0; i < letters.size; ++i)
        ++counts[letters.at[i] - 'A'];
    // The denominator counts draws of letters and jokers together, so six letters plus a joker are
    // weighed among seven-tile draws.
    return waysOf(counts, jokers) / choose(kBagTiles, letters.size + jokers);
}

QList<QByteArray> wordsAt(const Lexicon& lexicon, const std::vector<quint32>& indexes) {
    QList<QByteArray> words;
    for (const quint32 index : indexes)
        words.append(lexicon.wordAt(index).toByteArray());
    std::sort(words.begin(), words.end());
    return words;
}

// A question before its draw and words are written out. Keys of one exercise
// pack as many letters each: their order is the order of their draws.
struct Candidate {
    double chance = 0;
    Packed key = 0;
    const std::vector<quint32>* words = nullptr;
};

// The most probable first, then by draw; at most `keep`.
template <typename T, typename Before>
void keepMostProbable(std::vector<T>& all, qsizetype keep, Before before) {
    // A negative keep keeps nothing. nth_element moves the best ones to the front in any order,
    // and the final sort puts them in order.
    const auto kept = static_cast<std::size_t>(std::max<qsizetype>(0, keep));
    if (all.size() > kept) {
        std::nth_element(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(kept), all.end(),
                         before);
        all.resize(kept);
    }
    std::sort(all.begin(), all.end(), before);
}

bool candidateBefore(const Candidate& a, const Candidate& b) {
    // Higher chance first; equal chances fall back on the key, which for keys of one length is the
    // alphabetical order of the draws.
    return a.chance != b.chance ? a.chance > b.chance : a.key < b.key;
}

QList<ExerciseQuestion> written(const Lexicon& lexicon, std::vector<Candidate> candidates,
                                qsizetype keep, const std::function<QByteArray(Packed)>& drawOf) {
    keepMostProbable(candidates, keep, candidateBefore);
    QList<ExerciseQuestion> questions;
    questions.reserve(static_cast<qsizetype>(candidates.size()));
    for (const Candidate& candidate : candidates)
        questions.append({drawOf(candidate.key),
                          candidate.words ? wordsAt(lexicon, *candidate.words) : QList<QByteArray>{},
                          candidate.chance});
    return questions;
}

bool answerable(const std::vector<quint32>& words) {
    return static_cast<qsizetype>(words.size()) <= kMostAnswers;
}

QList<ExerciseQuestion> joker7(const Lexicon& lexicon, qsizetype keep) {
    // Each seven-letter word gives every six-letter rack left by taking one of its letters out, so
    // one rack gathers all the words it makes with a joker.
    const Racks racks = racksOf(lexicon, 7, [](const Letters& letters, auto add) {
        forEachLetter(letters, [&](int at) { add(pack(without(letters, at))); });
    });
    std::vector<Candidate> candidates;
    for (const auto& [rack, words] : racks) {
        if (answerable(words))
            candidates.push_back({rackChance(unpack(rack) + kJoker), rack, &words});
    }
    return written(lexicon, std::move(candidates), keep,
                   [](Packed rack) { return unpack(rack) + kJoker; });
}

// The eight-letter words of seven letters and one more, by those seven.
Racks sevenOfEight(const Lexicon& lexicon) {
    return racksOf(lexicon, 8, [](const Letters& letters, auto add) {
        forEachLetter(letters, [&](int at) { add(pack(without(letters, at))); });
    });
}

// Six letters and a joker with a letter of the board ask what seven letters
// and any other ask: the board's letter goes in the lowest five bits of the
// key, the six letters above it.
QList<ExerciseQuestion> joker8(const Lexicon& lexicon, qsizetype keep) {
    const Racks racks = sevenOfEight(lexicon);
    std::vector<Candidate> candidates;
    for (const auto& [rack, words] : racks) {
        if (!answerable(words))
            continue;
        // Each seven-letter rack is split once per distinct letter into six letters in hand and
        // one on the board; "ADEIRST" with S on the board gives the key of "ADEIRT" shifted five
        // bits with S's 19 below, written "ADEIRT?+S".
        const Letters seven = sortedLetters(unpack(rack));
        forEachLetter(seven, [&](int board) {
            const Letters six = without(seven, board);
            const auto boardLetter = static_cast<Packed>(seven.at[board] - 'A' + 1);
            // The board letter is not drawn, so only the six letters and the joker enter the
            // chance.
            candidates.push_back(
                {chanceOf(six, 1), pack(six) << 5 | boardLetter, &words});
        });
    }
    return written(lexicon, std::move(candidates), keep, [](Packed key) {
        return unpack(key >> 5) + kJoker + kOnTheBoard + static_cast<char>('A' - 1 + (key & 31));
    });
}

QList<ExerciseQuestion> sevenOnEight(const Lexicon& lexicon, qsizetype keep) {
    const Racks racks = sevenOfEight(lexicon);
    std::vector<Candidate> candidates;
    for (const auto& [rack, words] : racks) {
        if (answerable(words))
            candidates.push_back({rackChance(unpack(rack)), rack, &words});
    }
    return written(lexicon, std::move(candidates), keep,
                   [](Packed rack) { return unpack(rack) + kMissing; });
}

// Every rack of seven letters the bag can give, by recursion over the
// letters, but those in `withWords`: the most probable `keep`.
std::vector<Candidate> racksWithoutWord(const Racks& withWords, qsizetype keep) {
    // With this comparator the heap's front is the candidate that sorts last, the least probable,
    // so it is the one pushed out when a better rack arrives.
    std::vector<Candidate> best; // a heap, the least probable on top
    const auto kept = static_cast<std::size_t>(std::max<qsizetype>(0, keep));
    const double all = choose(kBagTiles, 7);
    Letters rack;
    // Walks the letters A to Z, taking n of each from as many as fit down to 0 and multiplying the
    // ways by choose(bag count, n); a rack of seven ends the walk early, and reaching Z with fewer
    // than seven gives nothing.
    const std::function<void(int, double)> from = [&](int letter, double ways) {
        if (rack.size == 7) {
            const Packed packed = pack(rack);
            const Candidate candidate{ways / all, packed, nullptr};
            // Racks that make a word, even those with too many answers to be asked, are left out
            // here.
            if (withWords.contains(packed) || kept == 0)
                return;
            if (best.size() == kept && !candidateBefore(candidate, best.front()))
                return;
            if (best.size() == kept) {
                std::pop_heap(best.begin(), best.end(), candidateBefore);
                best.pop_back();
            }
            best.push_back(candidate);
            std::push_heap(best.begin(), best.end(), candidateBefore);
            return;
        }
        if (letter == 26)
            return;
        for (int n = std::min(7 - rack.size, kBag[letter]); n >= 0; --n) {
            std::fill_n(rack.at.begin() + rack.size, n, static_cast<char>('A' + letter));
            rack.size += n;
            from(letter + 1, ways * choose(kBag[letter], n));
            rack.size -= n;
        }
    };
    from(0, 1);
    // The heap comes back unsorted; written sorts it.
    return best;
}

QList<ExerciseQuestion> scrabbleOrNot(const Lexicon& lexicon, qsizetype keep) {
    const Racks racks =
        racksOf(lexicon, 7, [](const Letters& letters, auto add) { add(pack(letters)); });
    std::vector<Candidate> with;
    for (const auto& [rack, words] : racks) {
        if (answerable(words))
            with.push_back({rackChance(unpack(rack)), rack, &words});
    }
    if (with.empty()) // racks that all answer « - » would teach nothing
        return {};
    // Half the questions, rounded up, go to racks with words and the rest to racks without: keep 5
    // gives 3 and 2. When either kind runs short, the list is simply shorter rather than filled
    // from the other kind.
    keepMostProbable(with, keep - keep / 2, candidateBefore);
    std::vector<Candidate> candidates = racksWithoutWord(racks, keep / 2);
    candidates.insert(candidates.end(), with.begin(), with.end());
    return written(lexicon, std::move(candidates), keep, unpack);
}

// Words of two to seven letters, the most probable first; their hooks looked
// up only for as many as are kept.
QList<ExerciseQuestion> hooks(const Lexicon& lexicon, qsizetype keep) {
    // The chance here is that of the word's own letters drawn as a rack.
    std::vector<std::pair<double, quint32>> words;
    for (qsizetype i = 0; i < lexicon.size(); ++i) {
        const QByteArrayView word = lexicon.wordAt(i);
        if (word.size() >= 2 && word.size() <= 7)
            words.emplace_back(rackChance(word), static_cast<quint32>(i));
    }
    std::sort(words.begin(), words.end(), [](const auto& a, const auto& b) {
        // Equal chances keep the lexicon's order, which is alphabetical.
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    QList<ExerciseQuestion> questions;
    for (auto at = words.begin(); at != words.end() && questions.size() < keep; ++at) {
        const QByteArray word = lexicon.wordAt(at->second).toByteArray();
        const Hooks found = lexicon.hooks(QString::fromLatin1(word));
        // Words with too many hooks are skipped and do not count toward keep, so the loop goes on
        // until keep questions are found or the words run out.
        if (found.front.size() + found.back.size() > kMostAnswers)
            continue;
        QList<QByteArray> hooked;
        for (const QChar letter : found.front)
            hooked.append(letter.toLatin1() + word);
        for (const QChar letter : found.back)
            hooked.append(word + letter.toLatin1());
        std::sort(hooked.begin(), hooked.end());
        questions.append({word, hooked, at->first});
    }
    return questions;
}

} // namespace

BuiltList exerciseList(const Lexicon& lexicon, Exercise exercise) {
    BuiltList list;
    // The exercise's enum value indexes the catalogue, so the two must list the exercises in the
    // same order.
    list.fileName = lists::exerciseCatalogue()[static_cast<std::size_t>(exercise)].path;
    for (const ExerciseQuestion& question : exerciseQuestions(lexicon, exercise)) {
        ++list.draws;
        list.words += question.words.size();
        // A question with no words still gets one line, with « - » as its answer.
        if (question.words.isEmpty())
            list.bytes += question.draw + ";-\r\n";
        for (const QByteArray& word : question.words)
            list.bytes += question.draw + ';' + word + "\r\n";
    }
    return list;
}

int tilesInBag(char letter) {
    return letter >= 'A' && letter <= 'Z' ? kBag[letter - 'A'] : letter == kJoker ? kBagJokers : 0;
}

double rackChance(QByteArrayView tiles) {
    int jokers = 0;
    const Counts counts = countsOf(tiles, &jokers);
    const auto size = static_cast<int>(tiles.size());
    return waysOf(counts, jokers) / choose(kBagTiles, size);
}

qsizetype RackRanks::rank(QByteArrayView letters) {
    std::vector<QByteArrayView> words;
    m_lexicon.anagramsOf(letters, words);
    if (words.empty())
        return 0;
    // The table for this length is filled on the first call and reused afterwards; operator[]
    // creates the empty entry.
    std::vector<double>& chances = m_chances[letters.size()];
    if (chances.empty()) {
        std::vector<QByteArray> racks;
        for (qsizetype i = 0; i < m_lexicon.size(); ++i) {
            if (const QByteArrayView word = m_lexicon.wordAt(i); word.size() == letters.size()) {
                QByteArray rack = word.toByteArray();
                std::sort(rack.begin(), rack.end());
                racks.push_back(std::move(rack));
            }
        }
        std::sort(racks.begin(), racks.end());
        // Words sharing their letters give one rack, so duplicates go before chances are taken.
        racks.erase(std::unique(racks.begin(), racks.end()), racks.end());
        chances.reserve(racks.size());
        for (const QByteArray& rack : racks)
            chances.push_back(rackChance(rack));
        std::sort(chances.begin(), chances.end(), std::greater<>());
    }
    // Chances are whole numbers of ways over the same count of racks: racks
    // as probable have equal chances, exactly.
    const auto likelier = std::lower_bound(chances.begin(), chances.end(), rackChance(letters),
                                           std::greater<>());
    return std::distance(chances.begin(), likelier) + 1;
}

QList<ExerciseQuestion> exerciseQuestions(const Lexicon& lexicon, Exercise exercise,
                                          qsizetype keep) {
    switch (exercise) {
    case Exercise::Joker7:
        return joker7(lexicon, keep);
    case Exercise::Joker8:
        return joker8(lexicon, keep);
    case Exercise::SevenOnEight:
        return sevenOnEight(lexicon, keep);
    case Exercise::ScrabbleOrNot:
        return scrabbleOrNot(lexicon, keep);
    case Exercise::Hooks:
        return hooks(lexicon, keep);
    }
    // Reached only for a value outside the enum, and gives no questions.
    return {};
}

} // namespace tirages::lexicon
