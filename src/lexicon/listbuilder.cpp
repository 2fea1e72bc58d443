/*
 * Builds the launcher's draw lists from a lexicon, and writes a lexicon back out in the counted
 * format that lexiconfile.cpp reads. buildLists hands the sources to a Builder, which first
 * gathers candidate words: a lexicon's headwords, an edition's new words, or a player's own words.
 * It gives each distinct set of letters a number. Then, for each pool, it keeps the first
 * candidate of each letter set that passes the pool's test, fills that draw with every word of
 * those letters, orders the draws by a SHA-256 hash, and shares them out over the pool's files.
 * filesOf and writeLists turn the built bytes into files of a folder.
 */
#include "lexicon/listbuilder.h"

#include "files.h"
#include "lists/catalogue.h"
#include "lists/plainwords.h"
#include "texts.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

namespace tirages::lexicon {
namespace {

// Read by hasExpensiveLetter, which the 2-6lc and 7-8lc pools use.
constexpr QByteArrayView kExpensiveLetters = "JKQWXYZ";
// lexiconBytes follows this with the word count and a newline, for example "tirages-lexique 3 3\n"
// for three words, so that the parser can tell a file that was cut short.
constexpr QByteArrayView kLexiconHeader = "tirages-lexique 3 ";

// A word that may open a draw, with what the lists ask of it.
struct Candidate {
    QByteArrayView word;
    WordClasses classes;
    // Also the index into m_letterWords and the taken flags of drawsOf, which is how a pool gets
    // one draw per set of letters.
    int letters; // its set of letters, as a number shared by its anagrams
};

using Test = std::function<bool(const Candidate&)>;

// The draws of one test, split into one list or into series A, B and C.
struct Pool {
    // Hashed as "name:word", so the same word takes a different place in each pool's list.
    QByteArrayView hashName; // mixes the order of its draws
    Test test;
    // One file or three; build gives the first files one draw more when the draws do not divide
    // evenly.
    std::vector<const char*> files;
};

bool lengthBetween(const Candidate& c, qsizetype shortest, qsizetype longest) {
    return c.word.size() >= shortest && c.word.size() <= longest;
}

bool hasExpensiveLetter(const Candidate& c) {
    return std::any_of(c.word.begin(), c.word.end(),
                       [](char letter) { return kExpensiveLetters.contains(letter); });
}

const std::vector<Pool>& pools() {
    static const std::vector<Pool> all = {
        {"2-4", [](const Candidate& c) { return lengthBetween(c, 2, 4); }, {"2-4l_tir.txt"}},
        {"5", [](const Candidate& c) { return c.word.size() == 5; }, {"5l_tir.txt"}},
        {"9", [](const Candidate& c) { return c.word.size() == 9; }, {"9l_tir.txt"}},
        {"6", [](const Candidate& c) { return c.word.size() == 6; },
         {"6l_tir_a.txt", "6l_tir_b.txt", "6l_tir_c.txt"}},
        {"7", [](const Candidate& c) { return c.word.size() == 7; },
         {"7l_tir_a.txt", "7l_tir_b.txt", "7l_tir_c.txt"}},
        {"8", [](const Candidate& c) { return c.word.size() == 8; },
         {"8l_tir_a.txt", "8l_tir_b.txt", "8l_tir_c.txt"}},
        {"2-6lc", [](const Candidate& c) { return lengthBetween(c, 2, 6) && hasExpensiveLetter(c); },
         {"2-6lc_tir.txt"}},
        {"7-8lc", [](const Candidate& c) { return lengthBetween(c, 7, 8) && hasExpensiveLetter(c); },
         {"7-8lc_tir.txt"}},
        {"vbi",
         [](const Candidate& c) {
             // A verb marked both transitive and intransitive goes to the vbt list only.
             return c.word.size() < 10 && (c.classes & IntransitiveVerb) &&
                    !(c.classes & TransitiveVerb);
         },
         {"vbi_tir.txt"}},
        {"vbt", [](const Candidate& c) { return c.word.size() < 10 && (c.classes & TransitiveVerb); },
         {"vbt_tir.txt"}},
        {"inv", [](const Candidate& c) { return c.word.size() <= 9 && (c.classes & Invariable); },
         {"inv_tir.txt"}},
    };
    return all;
}

// The classes of word `index` of `inForce` (-1: one it lacks), from `classes`
// when it has none; nothing when nobody knows them.
std::optional<WordClasses> classesOf(const Lexicon& inForce, const Lexicon* classes,
                                     QByteArrayView word, qsizetype index) {
    // When the lexicon in force has classes, a word it lacks (index -1) gets no classes; the
    // fallback lexicon is not consulted for it.
    if (inForce.hasClasses())
        return index >= 0 ? inForce.classesAt(index) : std::optional<WordClasses>{};
    if (classes) {
        if (const qsizetype known = classes->indexOf(word); known >= 0)
            return classes->classesAt(known);
    }
    return std::nullopt;
}

// For example "SUCRE", "CRUES" and "CURES" all give "CERSU", so lettersOf gives the three words
// one number.
QByteArray sortedLetters(QByteArrayView word) {
    QByteArray letters = word.toByteArray();
    std::sort(letters.begin(), letters.end());
    return letters;
}

// One question of a list: its first headword, and every word of its letters.
struct Draw {
    QByteArray order; // the hash that places it in its list
    std::vector<QByteArrayView> words;
};

class Builder {
public:
    explicit Builder(const ListSources& sources) : m_sources(sources) {}

    BuiltLists build() {
        BuiltLists built;
        gatherCandidates(built);
        const auto& catalogue = lists::catalogue();
        // Names every list after the catalogue, in its order. listNamed relies on this to find
        // each pool's files, and reaches Q_UNREACHABLE for a file name the catalogue lacks.
        for (int i = 0; i < kBuiltLists; ++i)
            built.lists[static_cast<std::size_t>(i)].fileName =
                QFileInfo(catalogue[static_cast<std::size_t>(i)].path).fileName();
        // A candidate that no pool's test accepts is reported, since the player would otherwise
        // never see it.
        if (m_sources.ownWords) {
            for (const Candidate& candidate : m_candidates) {
                if (std::none_of(pools().begin(), pools().end(),
                                 [&](const Pool& pool) { return pool.test(candidate); }))
                    built.inNoList << QString::fromLatin1(candidate.word);
            }
        }
        for (const Pool& pool : pools()) {
            const std::vector<Draw> draws = drawsOf(pool);
            const auto series = static_cast<qsizetype>(pool.files.size());
            // For example, 10 draws over 3 series give share 3 and oneMore 1, so sizes 4, 3 and 3
            // starting at 0, 4 and 7. The cap applies per list, but start still advances by the
            // full size, so draws past the cap are dropped, not moved to the next series.
            const qsizetype share = static_cast<qsizetype>(draws.size()) / series;
            const qsizetype oneMore = static_cast<qsizetype>(draws.size()) % series;
            qsizetype start = 0;
            for (qsizetype s = 0; s < series; ++s) {
                const qsizetype size = share + (s < oneMore ? 1 : 0);
                BuiltList& list = listNamed(built, pool.files[static_cast<std::size_t>(s)]);
                write(list, draws, start, std::min(size, kMostDrawsInList));
                start += size;
            }
        }
        return built;
    }

private:
    // The classes of a word that may go into a list: a word nobody knows the
    // classes of is a headword of none, and counted.
    WordClasses classesOf(QByteArrayView word, qsizetype index, BuiltLists& built) const {
        const auto known = lexicon::classesOf(m_sources.inForce, m_sources.classes, word, index);
        // Every unknown word is counted; the post-increment names only those met while the count
        // is still below kNamedWords.
        if (!known && built.unclassified++ < kNamedWords)
            built.unclassifiedNamed << QString::fromLatin1(word);
        return known.value_or(WordClasses{Headword});
    }

    // Numbers are given in order of first appearance. The letters are pushed into m_letterWords
    // before the insert, so a set's number is always its index there.
    int lettersOf(QByteArrayView word) {
        const QByteArray letters = sortedLetters(word);
        const auto at = m_letterSets.constFind(letters);
        if (at != m_letterSets.cend())
            return *at;
        m_letterWords.push_back(letters);
        return *m_letterSets.insert(letters, static_cast<int>(m_letterSets.size()));
    }

    void gatherCandidates(BuiltLists& built) {
        const Lexicon& inForce = m_sources.inForce;
        const auto isNew = [this](QByteArrayView word) {
            // Without a previous edition every word counts as new.
            return !m_sources.previous || m_sources.previous->indexOf(word) < 0;
        };
        if (m_sources.previous) {
            for (qsizetype i = 0; i < inForce.size(); ++i)
                built.newWords += isNew(inForce.wordAt(i)) ? 1 : 0;
            for (qsizetype i = 0; i < m_sources.previous->size(); ++i) {
                const QByteArrayView word = m_sources.previous->wordAt(i);
                if (inForce.indexOf(word) < 0)
                    built.removed << QString::fromLatin1(word);
            }
        }
        // Own words are sorted and deduplicated, and those the previous edition already had are
        // skipped. Each is forced to be a headword so that it opens a draw. m_ownByLetters lets
        // that draw list the own word even when the lexicon in force lacks it.
        if (m_sources.ownWords) {
            std::vector<QByteArrayView> own(m_sources.ownWords->cbegin(),
                                            m_sources.ownWords->cend());
            std::sort(own.begin(), own.end());
            own.erase(std::unique(own.begin(), own.end()), own.end());
            for (const QByteArrayView word : own) {
                if (!isNew(word))
                    continue;
                const WordClasses classes =
                    classesOf(word, inForce.indexOf(word), built) | Headword;
                const int letters = lettersOf(word);
                m_candidates.push_back({word, classes, letters});
                m_ownByLetters[letters].push_back(word);
            }
            // With own words, no word of the lexicon opens a draw on its own account.
            return;
        }
        // A lexicon's lists open a draw for each headword; an edition's, for
        // each new word, a form too: its letters may be those of an old
        // headword alone (CRUES and CURES new, SUCRE old).
        for (qsizetype i = 0; i < inForce.size(); ++i) {
            const QByteArrayView word = inForce.wordAt(i);
            // No pool accepts more than nine letters, so longer words never need their classes
            // looked up.
            if (word.size() > 9 || !isNew(word))
                continue; // no list holds it
            const WordClasses classes = classesOf(word, i, built);
            // With a previous edition, a new form opens a draw even when it is not a headword.
            if ((classes & Headword) || m_sources.previous)
                m_candidates.push_back({word, classes, lettersOf(word)});
        }
    }

    // The draws of a pool, in their list's order.
    std::vector<Draw> drawsOf(const Pool& pool) const {
        // Reset for each pool. m_candidates is in alphabetical order, so a draw is opened, and
        // hashed, by the alphabetically first candidate of its letters that passes this pool's
        // test.
        std::vector<bool> taken(m_letterSets.size(), false);
        std::vector<Draw> draws;
        for (const Candidate& candidate : m_candidates) {
            if (taken[static_cast<std::size_t>(candidate.letters)] || !pool.test(candidate))
                continue;
            taken[static_cast<std::size_t>(candidate.letters)] = true;
            Draw draw;
            draw.order = QCryptographicHash::hash(pool.hashName.toByteArray() + ':' +
                                                      candidate.word.toByteArray(),
                                                  QCryptographicHash::Sha256);
            const QByteArray& letters = m_letterWords[static_cast<std::size_t>(candidate.letters)];
            m_sources.inForce.anagramsOf(letters, draw.words);
            if (const auto own = m_ownByLetters.find(candidate.letters); own != m_ownByLetters.end())
                draw.words.insert(draw.words.end(), own->second.begin(), own->second.end());
            // Added because an own word may be absent from the lexicon in force. The sort and
            // unique that follow remove it again when anagramsOf or m_ownByLetters already
            // supplied it.
            draw.words.push_back(candidate.word);
            std::sort(draw.words.begin(), draw.words.end());
            draw.words.erase(std::unique(draw.words.begin(), draw.words.end()), draw.words.end());
            draws.push_back(std::move(draw));
        }
        // A deterministic shuffle: the same candidates and pool names always give the same order.
        std::sort(draws.begin(), draws.end(),
                  [](const Draw& a, const Draw& b) { return a.order < b.order; });
        return draws;
    }

    static BuiltList& listNamed(BuiltLists& built, const char* fileName) {
        for (BuiltList& list : built.lists) {
            if (list.fileName == QLatin1String(fileName))
                return list;
        }
        Q_UNREACHABLE();
    }

    static void write(BuiltList& list, const std::vector<Draw>& draws, qsizetype start,
                      qsizetype count) {
        for (qsizetype d = start; d < start + count; ++d) {
            const Draw& draw = draws[static_cast<std::size_t>(d)];
            // Computed once from the alphabetically first word, and repeated at the start of each
            // of the draw's lines.
            const QByteArray shown =
                lists::drawOf(QString::fromLatin1(draw.words.front())).toLatin1();
            for (const QByteArrayView word : draw.words) {
                list.bytes += shown;
                list.bytes += ';';
                list.bytes += word;
                list.bytes += "\r\n";
            }
            list.words += static_cast<qsizetype>(draw.words.size());
        }
        list.draws += count;
    }

    const ListSources& m_sources;
    std::vector<Candidate> m_candidates; // in alphabetical order
    QHash<QByteArray, int> m_letterSets;
    std::vector<QByteArray> m_letterWords; // each set of letters, by its number
    std::unordered_map<int, std::vector<QByteArrayView>> m_ownByLetters;
};

} // namespace

BuiltLists buildLists(const ListSources& sources) {
    return Builder(sources).build();
}

QList<files::FileBytes> filesOf(const BuiltLists& built, const QString& folder) {
    QList<files::FileBytes> written;
    for (const BuiltList& list : built.lists)
        written.append({QDir(folder).filePath(list.fileName), list.bytes});
    return written;
}

Result<Done> writeLists(const BuiltLists& built, const QString& folder) {
    // The lists are written only once the folder exists; either failure is wrapped in the
    // listsNotWritten message.
    Result<Done> written = files::makeFolder(folder);
    if (written)
        written = files::writeTogether(filesOf(built, folder));
    return written ? written : Failure{texts::lexicon::listsNotWritten.arg(written.why())};
}

QByteArray lexiconBytes(const Lexicon& lexicon, const Lexicon* classes) {
    QByteArray bytes = kLexiconHeader.toByteArray() + QByteArray::number(lexicon.size()) + '\n';
    // Reserves about five bytes a word, since the shared-prefix coding keeps most lines short.
    bytes.reserve(lexicon.size() * 5);
    QByteArrayView previous;
    for (qsizetype i = 0; i < lexicon.size(); ++i) {
        const QByteArrayView word = lexicon.wordAt(i);
        qsizetype shared = 0;
        // For example, after "ABACA" the word "ABACAS" shares 5 letters and is written "5S"; the
        // parser rebuilds it by truncating the previous word to the digit's value.
        while (shared < std::min(word.size(), previous.size()) && word[shared] == previous[shared])
            ++shared;
        bytes += char('0' + shared);
        bytes += word.sliced(shared);
        // A word nobody knows the classes of is a headword of none, as the
        // lists take it.
        const WordClasses wordClasses =
            classesOf(lexicon, classes, word, i).value_or(WordClasses{Headword});
        // Marks are written in the order e, t, i, v. Only a headword gets "e", so a form that is
        // not a headword ends right after its letters.
        if (wordClasses & Headword) {
            bytes += 'e';
            if (wordClasses & TransitiveVerb)
                bytes += 't';
            if (wordClasses & IntransitiveVerb)
                bytes += 'i';
            if (wordClasses & Invariable)
                bytes += 'v';
        }
        bytes += '\n';
        previous = word;
    }
    return bytes;
}

} // namespace tirages::lexicon
