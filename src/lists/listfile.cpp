/*
 * Turns the bytes of a list file into entries as they stream in. readList feeds chunks to a
 * ListParser, which first gathers enough bytes to settle the UTF-8 mark. It then cuts lines at CR,
 * LF or CR LF, even across chunk edges, and hands each line to takeLine. The first line decides
 * whether the file holds draw;word entries or plain words. Entries are decoded as Windows-1252 at
 * once, with their non-ASCII fields also kept as bytes; words stay as bytes until finish, which
 * re-decodes or builds the word list and checks each draw's word count.
 */
#include "lists/listfile.h"

#include "lists/cp1252.h"
#include "texts.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringDecoder>
#include <QUtf8StringView>
#include <algorithm>

namespace tirages::lists {

QString ListError::message() const {
    namespace say = texts::listMessages;
    const QString file = say::quoted.arg(path);
    switch (kind) {
    case Kind::NotFound:
        return say::notFound.arg(file);
    case Kind::NotAFile:
        return say::notAFile.arg(file);
    case Kind::Unreadable:
        return say::unreadable.arg(file, detail);
    case Kind::MissingSeparator:
        return (emptyLine ? say::emptyLine : say::noSeparator).arg(file).arg(line);
    case Kind::MissingWord:
        return say::noWord.arg(file).arg(line);
    case Kind::MissingDraw:
        return say::noDraw.arg(file).arg(line);
    case Kind::TooManyWords:
        return say::tooManyWordsInDraw.arg(file).arg(kMostWordsInDraw).arg(detail);
    case Kind::TooManyEntries:
        return say::tooManyQuestions.arg(file).arg(kMaxEntries);
    case Kind::TooManyLines:
        return (plainWords ? say::tooManyWords : say::tooManyLines).arg(file).arg(kMaxLines);
    case Kind::NoWordToTrain:
        return detail.isEmpty() ? say::noWordToTrain.arg(file)
                                : say::noWordToTrain.arg(file) + u' ' + detail;
    case Kind::NotText:
        return detail.isEmpty() ? say::notText.arg(file) : say::notText.arg(file) + u' ' + detail;
    case Kind::TooLarge:
        // The limit is shown in whole mebibytes: 16 for 16 × 1024 × 1024 bytes.
        return say::tooLarge.arg(file).arg(kMaxListBytes / (1024 * 1024));
    }
    return {};
}

namespace {

bool isAscii(QByteArrayView bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
}

// A line of text holds no control character but tabs.
bool isGarbled(QByteArrayView bytes) {
    return std::any_of(bytes.begin(), bytes.end(), [](char byte) {
        // Tab is the only control byte allowed. The sign check lets bytes of 0x80 and over
        // through.
        return static_cast<unsigned char>(byte) < 0x20 && byte != '\t';
    });
}

bool isBlank(QByteArrayView bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char byte) { return byte == ' ' || byte == '\t'; });
}

} // namespace

void ListParser::noteEncoding(QByteArrayView bytes) {
    // Called only for pieces that hold a byte over 0x7F. Each piece is checked alone, and one
    // invalid piece makes the whole file Windows-1252.
    m_nonAscii = true;
    m_validUtf8 = m_validUtf8 && QUtf8StringView(bytes).isValidUtf8();
}

bool ListParser::readAsUtf8() const {
    // A mark forces UTF-8. A file that is all ASCII reads as Windows-1252, which decodes ASCII the
    // same way.
    return m_byteOrderMark || (m_nonAscii && m_validUtf8);
}

void ListParser::takeLine(QByteArrayView line) {
    ++m_line;
    if (line.contains('\0')) {
        m_error = ListError{ListError::Kind::NotText, m_path, 0, false,
                            m_line == 1 && looksUtf16(line) ? texts::files::savedAsUtf16 : QString()};
        return;
    }
    const qsizetype separator = line.indexOf(';');
    if (m_kind == Kind::Undecided) {
        // The first line's ';' fixes the kind for the whole file. Whether that line was empty is
        // kept for the message if a later line contradicts it.
        m_kind = separator < 0 ? Kind::Words : Kind::Entries;
        m_firstLineEmpty = line.isEmpty();
        // Control bytes are refused outright only on the first line; word lines are counted
        // instead and judged in wordList.
        if (isGarbled(line)) {
            m_error = ListError{ListError::Kind::NotText, m_path, 0, false, {}};
            return;
        }
    }
    if (m_kind == Kind::Words) {
        takeWord(line, separator >= 0);
        return;
    }
    if (separator < 0) {
        m_error = ListError{ListError::Kind::MissingSeparator, m_path, m_line, line.isEmpty(), {}};
        return;
    }
    // This is tested before appending, so at most kMaxLines entries are kept and the error comes
    // on the line after them.
    if (m_entries.size() == kMaxLines) {
        m_error = ListError{ListError::Kind::TooManyLines, m_path, 0, false, {}};
        return;
    }
    // The split is at the first ';': « ABC;D;E » gives the draw « ABC » and the word « D;E ».
    const QByteArrayView draw = line.first(separator);
    const QByteArrayView expected = line.sliced(separator + 1);
    // The word is tested before the draw, so a line of just « ; » reports a missing word.
    if (isBlank(expected)) {
        m_error = ListError{ListError::Kind::MissingWord, m_path, m_line, false, {}};
        return;
    }
    if (isBlank(draw)) {
        m_error = ListError{ListError::Kind::MissingDraw, m_path, m_line, false, {}};
        return;
    }
    for (const QByteArrayView field : {draw, expected}) {
        if (!isAscii(field)) {
            m_nonAsciiFields.append(
                {m_entries.size(), field.data() == expected.data(), field.toByteArray()});
            noteEncoding(field);
        }
    }
    // The stored entry index must match this position, because finish writes the UTF-8 decoding
    // back through it.
    m_entries.append({fromCp1252(draw), fromCp1252(expected)});
    // Up to kMaxEntries lines cannot hold more draws than that, so draws are counted only past
    // that point.
    if (m_entries.size() > kMaxEntries && tooManyDraws())
        m_error = ListError{ListError::Kind::TooManyEntries, m_path, 0, false, {}};
}

// A list of no more lines than it may hold draws has no draw to count. Past
// them, the draws as decoded are counted: two draws that differ in their bytes
// differ once decoded, either way. The hashes are made unique after each
// kMaxEntries changes of draw, so that a file of too many draws is refused
// within that many lines of its last one that fits.
bool ListParser::tooManyDraws() {
    // The first call catches up on every earlier line; later calls note only the newest.
    if (m_drawHashes.empty()) {
        for (qsizetype entry = 0; entry + 1 < m_entries.size(); ++entry)
            noteDraw(entry);
    }
    noteDraw(m_entries.size() - 1);
    // Sorting runs only when enough hashes have piled up. With 10 001 hashes of which 9 000 are
    // unique, the next sort waits for 19 001.
    if (m_drawHashes.size() < m_countDrawsAt)
        return false;
    std::sort(m_drawHashes.begin(), m_drawHashes.end());
    m_drawHashes.erase(std::unique(m_drawHashes.begin(), m_drawHashes.end()), m_drawHashes.end());
    m_countDrawsAt = m_drawHashes.size() + kMaxEntries + 1;
    return m_drawHashes.size() > static_cast<std::size_t>(kMaxEntries);
}

void ListParser::noteDraw(qsizetype entry) {
    const QString& draw = m_entries[entry].draw;
    // A run of lines sharing a draw adds one hash. A draw that comes back later adds another,
    // merged at the next sort.
    if (entry == 0 || QStringView(draw) != QStringView(m_entries[entry - 1].draw))
        m_drawHashes.push_back(qHash(draw, size_t{0}));
}

// A line of a file whose first line holds no ';'.
void ListParser::takeWord(QByteArrayView line, bool separator) {
    if (separator) {
        // Lines with and without ';': a list file, whose first line is wrong.
        m_error = ListError{ListError::Kind::MissingSeparator, m_path, 1, m_firstLineEmpty, {}};
        return;
    }
    // Blank lines count toward neither the word limit nor the garbled words, though m_line still
    // numbers them.
    if (isBlank(line))
        return;
    if (m_words.size() == kMaxLines) {
        m_error = ListError{ListError::Kind::TooManyLines, m_path, 0, false, {}};
        m_error->plainWords = true;
        return;
    }
    if (!isAscii(line))
        noteEncoding(line);
    m_garbledWords += isGarbled(line) ? 1 : 0;
    m_words.append({m_line, line.toByteArray()});
}

ListResult ListParser::wordList() {
    // Refused when over half the words hold control bytes: 3 of 5 gives 6 > 5 and is refused,
    // while 2 of 4 gives 4 and is kept.
    if (2 * m_garbledWords > m_words.size())
        return ListError{ListError::Kind::NotText, m_path, 0, false, {}};
    QList<WordLine> lines;
    lines.reserve(m_words.size());
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                    QStringConverter::Flag::ConvertInitialBom);
    const bool asUtf8 = readAsUtf8();
    // Only now is the encoding known, so each word is decoded here, together with its line number.
    for (const auto& [line, bytes] : std::as_const(m_words))
        lines.append({line, asUtf8 ? utf8.decode(bytes) : fromCp1252(bytes)});
    TrainedWords trained = trainedWords(lines);
    QSet<QString> draws;
    for (const Entry& entry : std::as_const(trained.entries))
        draws.insert(entry.draw);
    // The limit counts the distinct draws among the entries that trainedWords built.
    if (draws.size() > kMaxEntries)
        return ListError{ListError::Kind::TooManyEntries, m_path, 0, false, {}};
    if (trained.entries.isEmpty()) {
        ListError error{ListError::Kind::NoWordToTrain, m_path, 0, false, {}};
        if (!trained.leftOut.isEmpty())
            error.detail = leftOutReport(trained.leftOut);
        return error;
    }
    return ListFile{std::move(trained.entries), true, std::move(trained.leftOut), {}, {}};
}

namespace {

// A draw with more words than an answer box takes; empty when there is none.
QString drawOfTooManyWords(const ListContent& entries) {
    // With no more lines than the limit, no draw can have too many words, so hashing is skipped.
    if (entries.size() <= kMostWordsInDraw)
        return {};
    QHash<QString, qsizetype> lines;
    for (const Entry& entry : entries)
        ++lines[entry.draw];
    for (auto draw = lines.cbegin(); draw != lines.cend(); ++draw) {
        // Lines are counted first; only a draw with more lines than the limit has its distinct
        // words counted, since repeated words collapse.
        if (draw.value() <= kMostWordsInDraw)
            continue;
        QSet<QString> words;
        for (const Entry& entry : entries) {
            if (entry.draw == draw.key())
                words.insert(entry.expected);
        }
        // The first such draw is found in hash order, which need not be the order of the file.
        if (words.size() > kMostWordsInDraw)
            return draw.key();
    }
    return {};
}

} // namespace

bool ListParser::feed(QByteArrayView bytes) {
    if (!m_started) {
        // The mark may come split between the first reads.
        m_partial += bytes;
        // While the bytes so far could still be the start of the mark, feed waits for more; « AB »
        // starts at once.
        if (m_partial.size() < 3 && QByteArrayView("\xEF\xBB\xBF").startsWith(m_partial))
            return true;
        m_started = true;
        m_byteOrderMark = m_partial.startsWith("\xEF\xBB\xBF");
        const QByteArray first = m_partial.mid(m_byteOrderMark ? 3 : 0);
        m_partial.clear();
        // This recursion runs once: m_started is now set, and the mark has been stripped.
        return feed(first);
    }
    qsizetype start = 0;
    const qsizetype size = bytes.size();
    // When a CR ended the previous chunk, an LF opening this one belongs to it and is skipped.
    if (m_skipLineFeed && size > 0) {
        m_skipLineFeed = false;
        if (bytes[0] == '\n')
            start = 1;
    }
    // Parsing stops at the first error, and every byte after it is ignored.
    while (!m_error && start < size) {
        qsizetype end = start;
        while (end < size && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        // Bytes without a line end are kept in m_partial and joined to the next chunk.
        if (end == size) { // the line goes on in the next bytes
            m_partial += bytes.sliced(start);
            break;
        }
        // With nothing pending, the line is passed as a view into the chunk, without copying.
        if (m_partial.isEmpty()) {
            takeLine(bytes.sliced(start, end - start));
        } else {
            m_partial += bytes.sliced(start, end - start);
            takeLine(m_partial);
            m_partial.clear();
        }
        // CR LF is one line end, even when the LF comes in the next bytes.
        if (bytes[end] == '\r') {
            // A CR that is last in its chunk cannot see its LF yet, so the next feed is told to
            // skip one.
            if (end + 1 == size)
                m_skipLineFeed = true;
            else if (bytes[end + 1] == '\n')
                ++end;
        }
        start = end + 1;
    }
    return !m_error;
}

ListResult ListParser::finish() {
    // Setting m_started before feeding means no mark is sought, so two bytes of a mark stay in the
    // text.
    if (!m_started) { // fewer than three bytes in all
        m_started = true;
        const QByteArray first = std::exchange(m_partial, {});
        feed(first);
    }
    // A last line without its line end is an entry all the same.
    if (!m_error && !m_partial.isEmpty()) {
        takeLine(m_partial);
        m_partial.clear();
    }
    if (m_error)
        return *m_error;
    if (m_kind == Kind::Words) {
        if (m_words.isEmpty()) // blank lines and nothing else: judged as a list file
            return ListError{ListError::Kind::MissingSeparator, m_path, 1, m_firstLineEmpty, {}};
        return wordList();
    }
    // ASCII reads the same in both encodings: only the other fields change.
    if (readAsUtf8()) {
        // Only the file's own mark is dropped: one at the start of a field stays.
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                        QStringConverter::Flag::ConvertInitialBom);
        // The decoder is stateless, so each field decodes on its own, with nothing carried over
        // between fields.
        for (const RawField& field : std::as_const(m_nonAsciiFields)) {
            Entry& entry = m_entries[field.entry];
            (field.expected ? entry.expected : entry.draw) = utf8.decode(field.bytes);
        }
    }
    // This runs only at the end, since the lines of a draw need not be adjacent.
    if (const QString draw = drawOfTooManyWords(m_entries); !draw.isEmpty())
        return ListError{ListError::Kind::TooManyWords, m_path, 0, false, draw};
    return ListFile{std::move(m_entries), false, {}, {}, {}};
}

ListResult parseList(QByteArrayView bytes, const QString& path) {
    ListParser parser(path);
    // feed's result is unused because finish returns the error it stopped on.
    parser.feed(bytes);
    return parser.finish();
}

ListResult readList(QIODevice& device, const QString& path) {
    constexpr qint64 kChunk = 64 * 1024;
    ListParser parser(path);
    QByteArray chunk(kChunk, Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        const qint64 read = device.read(chunk.data(), kChunk);
        if (read < 0)
            return ListError{ListError::Kind::Unreadable, path, 0, false, device.errorString()};
        // A read of zero bytes ends the loop at the device's end, or when waiting, with no
        // timeout, brings nothing more.
        if (read == 0 && (device.atEnd() || !device.waitForReadyRead(-1)))
            break;
        total += read;
        // The running total is checked before the chunk is fed, so bytes past the limit are never
        // parsed.
        if (total > kMaxListBytes)
            return ListError{ListError::Kind::TooLarge, path, 0, false, {}};
        // Once feed returns false, reading stops; finish returns the error.
        if (!parser.feed(QByteArrayView(chunk.constData(), read)))
            break;
    }
    return parser.finish();
}

ListResult readList(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return ListError{ListError::Kind::NotFound, path, 0, false, {}};
    if (!info.isFile())
        return ListError{ListError::Kind::NotAFile, path, 0, false, {}};
    // A size known before opening refuses the file unread; the streaming total still guards the
    // read itself.
    if (info.size() > kMaxListBytes)
        return ListError{ListError::Kind::TooLarge, path, 0, false, {}};

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // A permissions failure gets the program's own French reason instead of the system's text.
        const QString reason = file.error() == QFileDevice::PermissionsError
                                   ? texts::listMessages::accessDenied
                                   : file.errorString();
        return ListError{ListError::Kind::Unreadable, path, 0, false, reason};
    }
    return readList(file, path);
}

} // namespace tirages::lists
