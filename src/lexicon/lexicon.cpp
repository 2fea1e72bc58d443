/*
 * Keeps a word list as one buffer of capital letters with an end offset per word, sorted and
 * merged at build time, with class bits that stay absent until some word brings them. Lookups
 * binary-search the sorted words. Anagram lookups go through a second index sorted by an
 * order-independent sum of letter numbers, then check the letters exactly. Hooks and plus-one
 * answers are built from these two lookups by trying each letter A to Z.
 */
#include "lexicon/lexicon.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace tirages::lexicon {
namespace {

constexpr int kAlphabet = 26;

// A number for each letter; a set of letters is known by the sum of its
// letters' numbers, whatever their order.
constexpr std::array<quint64, kAlphabet> letterNumbers() {
    std::array<quint64, kAlphabet> numbers{};
    // The numbers come from a fixed start at compile time, so keys are the same on every run;
    // different letter sets may still share a sum, which anagramsOf checks for.
    quint64 state = 0x9E3779B97F4A7C15ULL;
    for (quint64& number : numbers) { // splitmix64
        state += 0x9E3779B97F4A7C15ULL;
        quint64 z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        number = z ^ (z >> 31);
    }
    return numbers;
}
constexpr std::array<quint64, kAlphabet> kLetterNumbers = letterNumbers();

quint64 lettersKey(QByteArrayView word) {
    quint64 key = 0;
    // Letters index the table as letter - 'A', so only capitals belong here; the sum wraps modulo
    // 2^64 and does not depend on letter order.
    for (char letter : word)
        key += kLetterNumbers[static_cast<std::size_t>(letter - 'A')];
    return key;
}

bool isWord(QByteArrayView word) {
    return !word.isEmpty() &&
           std::all_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// A word typed or shown, as the lexicon spells it; empty when it is no word.
QByteArray spelled(QStringView word) {
    // Lower case, accents and anything outside A to Z fail isWord, so "chien" gives an empty
    // array.
    QByteArray bytes = word.toLatin1();
    return isWord(bytes) ? bytes : QByteArray();
}

QByteArray sortedLetters(QByteArrayView word) {
    QByteArray letters = word.toByteArray();
    std::sort(letters.begin(), letters.end());
    return letters;
}

} // namespace

void Lexicon::Builder::reserve(qsizetype words, qsizetype letters) {
    // Offsets number one more than words, since word i spans m_starts[i] to m_starts[i + 1].
    m_starts.reserve(static_cast<std::size_t>(words) + 1);
    m_letters.reserve(letters);
}

void Lexicon::Builder::add(QByteArrayView word, WordClasses classes) {
    if (!isWord(word))
        return;
    // Classes are stored only once a word has some, and then earlier words are filled with 0:
    // adding A and B without classes and C with 5 leaves 0, 0, 5. From then on each word pushes
    // its value, 0 or not.
    if (classes != 0 && m_classes.size() + 1 < m_starts.size())
        m_classes.resize(m_starts.size() - 1, 0); // the words before had none
    m_letters.append(word);
    m_starts.push_back(static_cast<quint32>(m_letters.size()));
    if (classes != 0 || !m_classes.empty())
        m_classes.push_back(classes);
}

// Sorts indexes rather than letters, then copies the words in order into a new buffer, merging
// equal words and OR-ing their classes.
Lexicon Lexicon::Builder::build() && {
    Lexicon lexicon;
    const auto wordAt = [this](quint32 i) {
        return QByteArrayView(m_letters).sliced(m_starts[i], m_starts[i + 1] - m_starts[i]);
    };
    const auto count = static_cast<quint32>(m_starts.size() - 1);
    std::vector<quint32> order(count);
    std::iota(order.begin(), order.end(), 0U);
    // The shipped lexicon comes in order already: then nothing moves.
    const auto before = [&](quint32 a, quint32 b) { return wordAt(a) < wordAt(b); };
    if (!std::is_sorted(order.begin(), order.end(), before))
        std::sort(order.begin(), order.end(), before);
    lexicon.m_letters.reserve(m_letters.size());
    lexicon.m_starts.reserve(m_starts.size());
    const bool classed = !m_classes.empty();
    if (classed)
        m_classes.resize(m_starts.size() - 1, 0);
    if (classed)
        lexicon.m_classes.reserve(m_classes.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        const QByteArrayView word = wordAt(order[i]);
        // Sorting puts equal words next to each other, so comparing with the previous one keeps a
        // single copy.
        if (i > 0 && word == wordAt(order[i - 1])) { // one word: the classes of both
            if (classed)
                lexicon.m_classes.back() |= m_classes[order[i]];
            continue;
        }
        lexicon.m_letters.append(word);
        lexicon.m_starts.push_back(static_cast<quint32>(lexicon.m_letters.size()));
        if (classed)
            lexicon.m_classes.push_back(m_classes[order[i]]);
    }
    // The anagram index is built only after the final order is set, as it stores positions in that
    // order.
    lexicon.index();
    return lexicon;
}

Lexicon::Lexicon(const QList<QByteArray>& words) {
    Builder builder;
    for (const QByteArray& word : words)
        builder.add(word);
    *this = std::move(builder).build();
}

// Sorting the pairs by key and then by position keeps the words of one key in alphabetical order.
void Lexicon::index() {
    const auto count = static_cast<quint32>(size());
    m_byLetters.resize(count);
    for (quint32 i = 0; i < count; ++i)
        m_byLetters[i] = {lettersKey(word(i)), i};
    std::sort(m_byLetters.begin(), m_byLetters.end());
}

QByteArrayView Lexicon::word(quint32 index) const {
    return QByteArrayView(m_letters).sliced(m_starts[index], m_starts[index + 1] - m_starts[index]);
}

WordClasses Lexicon::classesAt(qsizetype index) const {
    // A lexicon built without classes answers 0 for every word.
    return m_classes.empty() ? 0 : m_classes[static_cast<std::size_t>(index)];
}

qsizetype Lexicon::indexOf(QByteArrayView wanted) const {
    quint32 low = 0;
    auto high = static_cast<quint32>(size());
    while (low < high) {
        // Binary search over the sorted words; -1 when the word is absent.
        const quint32 middle = low + (high - low) / 2;
        const QByteArrayView here = word(middle);
        if (here == wanted)
            return middle;
        if (here < wanted)
            low = middle + 1;
        else
            high = middle;
    }
    return -1;
}

bool Lexicon::contains(QByteArrayView wanted) const {
    return indexOf(wanted) >= 0;
}

void Lexicon::anagramsOf(QByteArrayView letters, std::vector<QByteArrayView>& words) const {
    const QByteArray sorted = sortedLetters(letters);
    // The range is found on the key alone; a different set of letters that happens to share the
    // sum is then weeded out by comparing sorted letters. Found words are appended, so words is
    // not cleared first.
    const auto [first, last] =
        std::equal_range(m_byLetters.begin(), m_byLetters.end(),
                         std::pair{lettersKey(letters), quint32{0}},
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto at = first; at != last; ++at) { // the index keeps words of one key in order
        const QByteArrayView candidate = word(at->second);
        if (candidate.size() == sorted.size() && sortedLetters(candidate) == sorted)
            words.push_back(candidate);
    }
}

bool Lexicon::contains(QStringView word) const {
    const QByteArray bytes = spelled(word);
    return !bytes.isEmpty() && contains(QByteArrayView(bytes));
}

QStringList Lexicon::anagrams(QStringView letters) const {
    const QByteArray bytes = spelled(letters);
    if (bytes.isEmpty())
        return {};
    std::vector<QByteArrayView> found;
    anagramsOf(bytes, found);
    QStringList words;
    words.reserve(static_cast<qsizetype>(found.size()));
    for (const QByteArrayView word : found)
        words << QString::fromLatin1(word);
    return words;
}

Hooks Lexicon::hooks(QStringView word) const {
    const QByteArray bytes = spelled(word);
    Hooks hooks;
    if (bytes.isEmpty())
        return hooks;
    // A placeholder first letter is replaced by each of A to Z in turn: 26 lookups on each side,
    // front then back.
    QByteArray longer = ' ' + bytes;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        longer[0] = letter;
        if (contains(QByteArrayView(longer)))
            hooks.front += QLatin1Char(letter);
    }
    longer = bytes + ' ';
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        longer[longer.size() - 1] = letter;
        if (contains(QByteArrayView(longer)))
            hooks.back += QLatin1Char(letter);
    }
    return hooks;
}

QList<PlusOne> Lexicon::plusOne(QStringView word) const {
    QList<PlusOne> found;
    if (spelled(word).isEmpty())
        return found;
    // The last character is swapped through A to Z; a letter with no anagrams is left out, so
    // results run in letter order.
    QString letters = word.toString() + u' ';
    for (char16_t letter = u'A'; letter <= u'Z'; ++letter) {
        letters.back() = QChar(letter);
        if (QStringList words = anagrams(letters); !words.isEmpty())
            found.append({QChar(letter), std::move(words)});
    }
    return found;
}

qsizetype Lexicon::memoryUsed() const {
    // Capacities are summed, so reserved but unused room is counted too.
    return m_letters.capacity() +
           static_cast<qsizetype>(m_starts.capacity() * sizeof(quint32) +
                                  m_byLetters.capacity() * sizeof(m_byLetters.front()) +
                                  m_classes.capacity());
}

} // namespace tirages::lexicon
