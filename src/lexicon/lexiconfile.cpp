#include "lexicon/lexiconfile.h"

#include "files.h"
#include "lists/cp1252.h"
#include "lists/plainwords.h"
#include "texts.h"

#include <QFile>
#include <QFileInfo>
#include <optional>

namespace tirages::lexicon {
namespace {

namespace say = texts::lexicon;
// The shipped lexicon's first line: version 1 holds the words alone, version 2
// their classes too, version 3 also says how many words follow, so that a file
// cut short is known as such.
constexpr QByteArrayView kHeaderStart = "tirages-lexique ";
constexpr QByteArrayView kHeaders[] = {"tirages-lexique 1\n", "tirages-lexique 2\n"};
constexpr QByteArrayView kCountedHeader = "tirages-lexique 3 ";
constexpr QByteArrayView kByteOrderMark = "\xEF\xBB\xBF";

QString quoted(const QString& path) {
    return texts::listMessages::quoted.arg(QFileInfo(path).fileName());
}

bool fits(qsizetype length) {
    return length >= kShortestLexiconWord && length <= kLongestLexiconWord;
}

bool isCapitals(QByteArrayView line) {
    return std::all_of(line.begin(), line.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// The marks that end a headword's line in version 2: "e", then a letter for
// each of its classes.
std::optional<WordClasses> classesOf(QByteArrayView marks) {
    if (marks.isEmpty())
        return WordClasses{0};
    if (marks.front() != 'e')
        return std::nullopt;
    WordClasses classes = Headword;
    for (const char mark : marks.sliced(1)) {
        switch (mark) {
        case 't': classes |= TransitiveVerb; break;
        case 'i': classes |= IntransitiveVerb; break;
        case 'v': classes |= Invariable; break;
        default: return std::nullopt;
        }
    }
    return classes;
}

// The shipped lexicon, as it is written from Grammalecte; `count` the words
// it says it holds, when it says so. A word of anything but capitals, or a
// count that does not match, is a damaged file: nothing is left out unsaid.
Result<Lexicon> shippedLexicon(QByteArrayView bytes, qsizetype headerSize, const QString& path,
                               std::optional<qsizetype> count = std::nullopt) {
    Lexicon::Builder builder;
    qsizetype lines = 0;
    builder.reserve(bytes.size() / 4, bytes.size() * 3);
    QByteArray word;
    qsizetype at = headerSize;
    while (at < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', at);
        if (end < 0)
            end = bytes.size();
        QByteArrayView line = bytes.sliced(at, end - at);
        const int shared = line.isEmpty() ? -1 : line.front() - '0';
        if (shared < 0 || shared > word.size())
            return Failure{say::damaged.arg(quoted(path))};
        qsizetype letters = line.size();
        while (letters > 1 && line[letters - 1] >= 'a' && line[letters - 1] <= 'z')
            --letters;
        const auto classes = classesOf(line.sliced(letters));
        if (!classes)
            return Failure{say::damaged.arg(quoted(path))};
        word.truncate(shared);
        word.append(line.sliced(1, letters - 1));
        if (word.isEmpty() || !isCapitals(word))
            return Failure{say::damaged.arg(quoted(path))};
        builder.add(word, *classes);
        ++lines;
        at = end + 1;
    }
    Lexicon lexicon = std::move(builder).build();
    if (lexicon.isEmpty() || (count && (*count != lines || lexicon.size() != lines)))
        return Failure{say::damaged.arg(quoted(path))};
    return lexicon;
}

// The count of a version 3 header, and its size; none when it is no count.
std::optional<std::pair<qsizetype, qsizetype>> countedHeader(QByteArrayView bytes) {
    const qsizetype end = bytes.indexOf('\n');
    if (end < 0)
        return std::nullopt;
    const QByteArrayView digits = bytes.sliced(kCountedHeader.size(), end - kCountedHeader.size());
    bool read = false;
    const qsizetype count = digits.toLongLong(&read);
    if (!read || digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), [](char c) {
            return c >= '0' && c <= '9';
        }))
        return std::nullopt;
    return std::pair{count, end + 1};
}

bool isControl(char byte) {
    return static_cast<unsigned char>(byte) < 0x20 && byte != '\t';
}

// A player's word file: each line in Scrabble spelling, as a word list reads it.
Result<Lexicon> wordFile(QByteArrayView bytes, const QString& path) {
    if (bytes.contains('\0'))
        return Failure{lists::looksUtf16(bytes)
                           ? say::notText.arg(quoted(path)) + u' ' + texts::files::savedAsUtf16
                           : say::notText.arg(quoted(path))};
    const bool bom = bytes.startsWith(kByteOrderMark);
    if (bom)
        bytes = bytes.sliced(kByteOrderMark.size());
    const bool utf8 = bom || bytes.isValidUtf8();
    Lexicon::Builder builder;
    builder.reserve(bytes.size() / 8, bytes.size());
    qsizetype lines = 0;
    qsizetype taken = 0;
    qsizetype garbled = 0;
    qsizetype at = 0;
    while (at < bytes.size()) {
        qsizetype end = at;
        while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        if (++lines > kMaxLexiconLines)
            return Failure{say::tooManyLines.arg(quoted(path)).arg(kMaxLexiconLines)};
        const QByteArrayView line = bytes.sliced(at, end - at).trimmed();
        at = end + (end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n' ? 2 : 1);
        if (line.isEmpty())
            continue;
        ++taken;
        if (std::any_of(line.begin(), line.end(), isControl)) {
            ++garbled;
            continue;
        }
        if (isCapitals(line)) { // most lines of most lexicons: nothing to decode
            if (fits(line.size()))
                builder.add(line);
            continue;
        }
        const QString text = utf8 ? QString::fromUtf8(line) : lists::fromCp1252(line);
        const QByteArray word = lists::scrabbleSpelling(text).toLatin1();
        if (fits(word.size()))
            builder.add(word);
    }
    if (garbled * 2 > taken)
        return Failure{say::notText.arg(quoted(path))};
    Lexicon lexicon = std::move(builder).build();
    if (lexicon.isEmpty())
        return Failure{
            say::noWord.arg(quoted(path)).arg(kShortestLexiconWord).arg(kLongestLexiconWord)};
    return lexicon;
}

} // namespace

Result<Lexicon> parseLexicon(QByteArrayView bytes, const QString& path) {
    for (const QByteArrayView header : kHeaders) {
        if (bytes.startsWith(header))
            return shippedLexicon(bytes, header.size(), path);
    }
    if (bytes.startsWith(kCountedHeader)) {
        const auto header = countedHeader(bytes);
        if (!header)
            return Failure{say::damaged.arg(quoted(path))};
        return shippedLexicon(bytes, header->second, path, header->first);
    }
    if (bytes.startsWith(kHeaderStart)) // a later version, which this program cannot read
        return Failure{say::damaged.arg(quoted(path))};
    return wordFile(bytes, path);
}

Result<Lexicon> readLexicon(const QString& path) {
    const QFileInfo info(path);
    if (info.isFile() && info.size() > kMaxLexiconBytes)
        return Failure{say::tooLarge.arg(quoted(path)).arg(kMaxLexiconBytes / (1024 * 1024))};
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        return Failure{say::unreadable.arg(files::readFailure(path))};
    // A file that grew since it was looked at is read no further than the limit.
    const QByteArray bytes = file.read(kMaxLexiconBytes + 1);
    if (bytes.size() > kMaxLexiconBytes)
        return Failure{say::tooLarge.arg(quoted(path)).arg(kMaxLexiconBytes / (1024 * 1024))};
    if (file.error() != QFileDevice::NoError)
        return Failure{say::unreadable.arg(files::readFailure(path))};
    return parseLexicon(bytes, path);
}

} // namespace tirages::lexicon
