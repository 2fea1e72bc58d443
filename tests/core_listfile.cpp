// Reading list files and finding them from the launcher's text.

#include "lists/catalogue.h"
#include "lists/cp1252.h"
#include "lists/listfile.h"
#include "support/testsupport.h"

#include <QFile>
#include <QtTest>
#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace tirages;
using namespace tirages::training;
using namespace tirages::lists;

namespace {

// The bytes of a literal that holds a NUL, all of them and no terminator.
template <std::size_t N>
QByteArray withNul(const char (&literal)[N]) {
    // A string literal's array size N counts its terminating NUL, so N - 1 keeps every byte before
    // it, embedded NULs included; a QByteArray built from a plain const char* would stop at the
    // first NUL instead.
    return QByteArray(literal, N - 1);
}

// Returns the entries of a successful result; on an error it logs the message and returns an empty
// list, so the caller's comparison fails with the cause shown in the test log.
ListContent entriesOf(const ListResult& result) {
    if (const auto* error = listError(result)) {
        qWarning() << "unexpected error:" << error->message();
        return {};
    }
    return *listEntries(result);
}

// Null when the result holds entries, which is what the checks of the form QVERIFY(!errorOf(...))
// rely on.
const ListError* errorOf(const ListResult& result) {
    return listError(result);
}

// The same bytes fed to the parser in two pieces cut at `cut`.
ListResult parsedInTwo(const QByteArray& bytes, qsizetype cut) {
    // The second piece is fed only when the first feed returned true, so a fault found in the
    // first piece is left for finish() to report. A cut of 0 gives an empty first piece and a cut
    // of bytes.size() an empty second one, so callers looping over every cut also cover feeding
    // nothing.
    ListParser parser("x");
    if (parser.feed(QByteArrayView(bytes).first(cut)))
        parser.feed(QByteArrayView(bytes).sliced(cut));
    return parser.finish();
}

// A stream of `first` followed by `line` `repeats` times (or without end when
// repeats is negative), counting the bytes it hands out.
class LineSource : public QIODevice {
public:
    // Opened read-only at once, so a reader can take the device as it is, without opening it
    // first.
    LineSource(QByteArray first, QByteArray line, qint64 repeats)
        : m_pending(std::move(first)), m_line(std::move(line)), m_repeats(repeats) {
        open(QIODevice::ReadOnly);
    }
    // Being sequential, the device gives a reader neither its size nor its end ahead of time, so
    // both must be found by reading.
    bool isSequential() const override { return true; }
    // With a negative repeat count m_repeats never reaches zero, so an endless source never
    // reports its end.
    bool atEnd() const override { return m_pending.isEmpty() && m_repeats == 0; }
    // Total bytes handed out by readData; the tests bound it to check how far a reader went before
    // stopping.
    qint64 delivered = 0;

protected:
    // Fills up to max bytes, refilling m_pending from m_line and counting repeats down: a count of
    // 3 hands out first and then three copies of line. Returns fewer than max only once the source
    // is used up, and 0 on every call after that.
    qint64 readData(char* data, qint64 max) override {
        qint64 n = 0;
        while (n < max) {
            if (m_pending.isEmpty()) {
                if (m_repeats == 0)
                    break;
                if (m_repeats > 0)
                    --m_repeats;
                m_pending = m_line;
            }
            // A line is cut wherever the request ends, and the rest stays in m_pending for the
            // next call, so a line end such as CR LF may be split between two reads.
            const qint64 take = std::min<qint64>(max - n, m_pending.size());
            memcpy(data + n, m_pending.constData(), static_cast<std::size_t>(take));
            m_pending.remove(0, take);
            n += take;
        }
        delivered += n;
        return n;
    }
    // Writing always fails, since the device is only ever opened for reading.
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_pending;
    QByteArray m_line;
    qint64 m_repeats;
};

} // namespace

// Each private slot is one test run by QtTest; a slot ending in _data fills the rows that the slot
// of the same name without that suffix reads with QFETCH, once per row.
class TestListFile : public QObject {
    Q_OBJECT

private slots:
    // The set of paths has 17 members, so no two catalogue lists share a file; the four names
    // checked pin the order at both ends and at two places inside.
    void catalogueHasTheSeventeenListsInLauncherOrder() {
        const auto& lists = catalogue();
        QCOMPARE(lists.size(), 17u);
        QCOMPARE(lists.front().name, QStringLiteral("2 à 4 lettres"));
        QCOMPARE(lists[11].name, QStringLiteral("2 à 6l avec lettre chère"));
        QCOMPARE(lists[11].path, QStringLiteral("data/2-6lc_tir.txt"));
        QCOMPARE(lists[15].name, QStringLiteral("Mots invariables"));
        QCOMPARE(lists.back().name, QStringLiteral("9 lettres"));
        QSet<QString> paths;
        for (const auto& list : lists)
            paths.insert(list.path);
        QCOMPARE(paths.size(), 17);
    }

    // Only a text equal to a catalogue name is mapped to its path. A text that differs by case, by
    // a trailing space or by a dropped accent comes back unchanged, to be taken as a path, and so
    // do the prompt and a typed path.
    void listPathMatchesNamesExactly_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("path");
        QTest::newRow("5 lettres") << "5 lettres"
                                   << "data/5l_tir.txt";
        QTest::newRow("9 lettres") << "9 lettres"
                                   << "data/9l_tir.txt";
        QTest::newRow("verbes") << "Verbes transitifs (<10l)"
                                << "data/vbt_tir.txt";
        QTest::newRow("other case") << "5 Lettres"
                                    << "5 Lettres";
        QTest::newRow("trailing space") << "5 lettres "
                                        << "5 lettres ";
        QTest::newRow("accent dropped") << "6 lettres - Serie A"
                                        << "6 lettres - Serie A";
        QTest::newRow("prompt") << "Sélectionnez votre liste"
                                << "Sélectionnez votre liste";
        QTest::newRow("typed path") << "/tmp/mine.txt"
                                    << "/tmp/mine.txt";
    }
    void listPathMatchesNamesExactly() {
        QFETCH(QString, text);
        QFETCH(QString, path);
        QCOMPARE(listPath(text), path);
    }

    // The search order shown here is: the catalogue path in the working directory first, then each
    // folder of dirs in turn under the bare file name, skipping folders that do not exist, and
    // last the catalogue path itself. Text that is no catalogue name is never looked up in the
    // folders, even though mine.txt exists in one of them.
    void locateListFallsBackToDataFoldersForCatalogueListsOnly() {
        test::WorkingFolder cwd;
        QTemporaryDir installed;
        // Only the existence of these files matters here; their contents are copied from a
        // fixture.
        QFile::copy(test::fixture("twelve.txt"), installed.filePath("5l_tir.txt"));
        QFile::copy(test::fixture("twelve.txt"), installed.filePath("mine.txt"));
        const QStringList dirs = {"/nonexistent", installed.path()};

        // Found under its bare file name 5l_tir.txt in the second folder, after /nonexistent is
        // passed over.
        QCOMPARE(locateList("5 lettres", dirs), installed.filePath("5l_tir.txt"));
        // Not in any folder: the catalogue path, so that the error names it.
        QCOMPARE(locateList("9 lettres", dirs), QStringLiteral("data/9l_tir.txt"));
        // A typed path is taken as it stands.
        QCOMPARE(locateList("mine.txt", dirs), QStringLiteral("mine.txt"));

        // A list in the working directory wins over the installed one.
        cwd.write("data/5l_tir.txt", "A;B\r\n");
        // The relative catalogue path is returned even though the installed copy is still present.
        QCOMPARE(locateList("5 lettres", dirs), QStringLiteral("data/5l_tir.txt"));
    }

    // A line is split only at its first semicolon and its fields keep their blanks. Any of CR LF,
    // a lone CR or a lone LF ends a line, and a final line end adds no empty line. The accented
    // row holds bytes that are not valid UTF-8, so it is read as Windows-1252.
    void parseSplitsLinesAndFields_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("expected"); // draw, solution, draw, solution...
        QTest::newRow("empty file") << QByteArray() << QStringList();
        QTest::newRow("no final line end")
            << QByteArray("AB;BA\r\nCD;DC") << QStringList{"AB", "BA", "CD", "DC"};
        QTest::newRow("final CR LF adds nothing")
            << QByteArray("AB;BA\r\n") << QStringList{"AB", "BA"};
        QTest::newRow("lone CR") << QByteArray("AB;BA\rCD;DC\r")
                                 << QStringList{"AB", "BA", "CD", "DC"};
        QTest::newRow("lone LF") << QByteArray("AB;BA\nCD;DC\n")
                                 << QStringList{"AB", "BA", "CD", "DC"};
        QTest::newRow("two semicolons") << QByteArray("AB;C;D") << QStringList{"AB", "C;D"};
        QTest::newRow("nothing trimmed")
            << QByteArray(" a b ; C d \t") << QStringList{" a b ", " C d \t"};
        QTest::newRow("accents") << QByteArray("\xC9T\xC9;\xE9t\xE9") << QStringList{"ÉTÉ", "été"};
    }
    // For "AB;BA\r\n", a cut at 6 sends the CR in one piece and the LF in the next. Counting them
    // as two line ends would make an empty second line, which the rows of
    // parseRejectsLinesWithoutSeparator show is refused.
    void parseSplitsLinesAndFields() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, expected);
        const ListContent entries = entriesOf(parseList(bytes, "x"));
        QStringList fields;
        for (const Entry& entry : entries)
            fields << entry.draw << entry.expected;
        QCOMPARE(fields, expected);
        // Read as a stream, a line end split between two reads is still one.
        for (qsizetype cut = 0; cut <= bytes.size(); ++cut)
            QCOMPARE(entriesOf(parsedInTwo(bytes, cut)), entries);
    }

    // A field made only of blanks counts as missing, although blanks are otherwise kept; a missing
    // word is reported before a missing draw would be, as the bare ";" row shows.
    void parseRejectsLinesWithoutSeparator_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("line");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<ListError::Kind>("kind");
        // Lines that miss their word (the last column) are refused alike.
        QTest::newRow("no word") << QByteArray("A;B\r\nCEHLO;\r\n") << 2 << false
                                 << ListError::Kind::MissingWord;
        QTest::newRow("a bare ;") << QByteArray(";\r\nA;B") << 1 << false
                                  << ListError::Kind::MissingWord;
        QTest::newRow("blanks after ;") << QByteArray("A;B\r\nC;D\r\nE; \t") << 3 << false
                                        << ListError::Kind::MissingWord;
        QTest::newRow("no draw") << QByteArray("A;B\r\n;CHIEN\r\n") << 2 << false
                                 << ListError::Kind::MissingDraw;
        QTest::newRow("blanks before ;") << QByteArray(" \t;CHIEN") << 1 << false
                                         << ListError::Kind::MissingDraw;
        QTest::newRow("first line") << QByteArray("ABC\r\nA;B") << 1 << false
                                    << ListError::Kind::MissingSeparator;
        QTest::newRow("third line") << QByteArray("A;B\r\nC;D\r\nEFG\r\n") << 3 << false
                                << ListError::Kind::MissingSeparator;
        // The third column marks lines that are wholly empty. In "A;B\r\n\r\n" one final line end
        // adds nothing but the second makes an empty second line, and in "A;B\r\r\nC;D" the lone
        // CR ends the first line so the CR LF ends an empty one. A file holding just "\n" is
        // refused, while an empty file gives no entries.
        QTest::newRow("empty line") << QByteArray("A;B\r\n\r\nC;D") << 2 << true
                                << ListError::Kind::MissingSeparator;
        QTest::newRow("blank line at the end") << QByteArray("A;B\r\n\r\n") << 2 << true
                                << ListError::Kind::MissingSeparator;
        QTest::newRow("CR then CR LF") << QByteArray("A;B\r\r\nC;D") << 2 << true
                                << ListError::Kind::MissingSeparator;
        QTest::newRow("only a line end") << QByteArray("\n") << 1 << true
                                << ListError::Kind::MissingSeparator;
    }
    void parseRejectsLinesWithoutSeparator() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, line);
        QFETCH(bool, empty);
        QFETCH(ListError::Kind, kind);
        const ListResult result = parseList(bytes, "data/x.txt");
        const ListError* error = errorOf(result);
        QVERIFY(error);
        QCOMPARE(error->kind, kind);
        QCOMPARE(error->line, line);
        QCOMPARE(error->emptyLine, empty);
        // The message names the path in French quotation marks and the line number after the word
        // "ligne".
        QVERIFY(error->message().contains("« data/x.txt »"));
        QVERIFY(error->message().contains(QStringLiteral("ligne %1").arg(line)));
        // Split at every byte, the streamed parse must report the same line and emptiness; the
        // kind is checked only on the whole buffer.
        for (qsizetype cut = 0; cut <= bytes.size(); ++cut) {
            const ListResult streamed = parsedInTwo(bytes, cut);
            QVERIFY(errorOf(streamed));
            QCOMPARE(errorOf(streamed)->line, line);
            QCOMPARE(errorOf(streamed)->emptyLine, empty);
        }
    }

    // A draw of more words than an answer box takes is refused, naming it; as
    // many words as it takes are read.
    void aDrawOfTooManyWordsIsRefused() {
        // A boundary pair: exactly kMostWordsInDraw lines sharing the draw EFGHI are accepted, and
        // one more is refused. The first line has another draw, so the count is kept per draw, not
        // per file.
        for (const qsizetype words : {kMostWordsInDraw, kMostWordsInDraw + 1}) {
            QByteArray bytes = "ABC;CAB\r\n";
            for (qsizetype w = 0; w < words; ++w)
                bytes += "EFGHI;W" + QByteArray::number(w) + "\r\n";
            const ListResult result = parseList(bytes, "x.txt");
            if (words == kMostWordsInDraw) {
                QVERIFY(!errorOf(result));
                continue;
            }
            QVERIFY(errorOf(result));
            QCOMPARE(errorOf(result)->kind, ListError::Kind::TooManyWords);
            QVERIFY(errorOf(result)->message().contains(QStringLiteral("(EFGHI)")));
        }
    }

    // Each row pins the encoding chosen for the whole file: text that is valid UTF-8 throughout,
    // with or without a leading mark, is read as UTF-8, while one invalid sequence anywhere makes
    // every line read as Windows-1252.
    void readsUtf8FilesAsUtf8_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("expected"); // draw, solution, ...
        QTest::newRow("UTF-8") << QByteArray("EEPRRSTU;\xc3\x89TRE\r\nAB;C\xc5\x92UR")
                               << QStringList{"EEPRRSTU", "ÉTRE", "AB", "CŒUR"};
        QTest::newRow("UTF-8 with its mark")
            << QByteArray("\xef\xbb\xbf\xc3\x89T\xc3\x89;\xc3\xa9t\xc3\xa9")
            << QStringList{"ÉTÉ", "été"};
        // Only the first mark at the start is dropped; a second one there and one after the
        // semicolon stay in the fields as U+FEFF.
        QTest::newRow("a mark inside stays")
            << QByteArray("\xef\xbb\xbf\xef\xbb\xbf"
                          "A;\xef\xbb\xbf"
                          "B")
            << QStringList{QStringLiteral("\uFEFFA"), QStringLiteral("\uFEFFB")};
        // The text after the mark is ASCII and reads alike in both encodings, so this row checks
        // that the mark is removed.
        QTest::newRow("the mark alone makes it UTF-8") << QByteArray("\xef\xbb\xbf"
                                                                     "AB;BA")
                                                       << QStringList{"AB", "BA"};
        QTest::newRow("ASCII only: the same either way")
            << QByteArray("AB;BA\r\nCD;DC") << QStringList{"AB", "BA", "CD", "DC"};
        QTest::newRow("Windows-1252 that is no UTF-8")
            << QByteArray("\xc9T\xc9;\xe9t\xe9") << QStringList{"ÉTÉ", "été"};
        // The first line alone is valid UTF-8, but the E9 byte of the second is not, so both lines
        // are read as Windows-1252 and C3 A9 becomes two characters.
        QTest::newRow("valid UTF-8 in one line only is no UTF-8 file")
            << QByteArray("\xc3\xa9;A\r\n\xe9;B") << QStringList{"Ã©", "A", "é", "B"};
    }
    void readsUtf8FilesAsUtf8() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, expected);
        // Every cut is tried because the encoding must be chosen for the whole stream, not for the
        // bytes fed first: in the last row, a cut after the first line must not commit to UTF-8.
        for (qsizetype cut = 0; cut <= bytes.size(); ++cut) {
            QStringList fields;
            for (const Entry& entry : entriesOf(parsedInTwo(bytes, cut)))
                fields << entry.draw << entry.expected;
            QCOMPARE(fields, expected);
        }
    }

    // A byte of 0x80 or more standing just before ';' cannot belong to valid UTF-8: a continuation
    // byte alone is invalid, and a lead byte needs continuation bytes, which ';' is not.
    void everyWindows1252ByteFromHighHalf() {
        // 0x80 to 0xFF, each as a draw: never valid UTF-8 as a whole.
        QByteArray bytes;
        for (int b = 0x80; b <= 0xFF; ++b)
            bytes += QByteArray(1, static_cast<char>(b)) + ";x\r\n";
        // Entry i holds byte 0x80 + i, and encoding its draw back with test::toCp1252 must give
        // that same byte.
        const ListContent entries = entriesOf(parseList(bytes, "x"));
        QCOMPARE(entries.size(), 128);
        for (int b = 0x80; b <= 0xFF; ++b)
            QCOMPARE(test::toCp1252(entries[b - 0x80].draw), QByteArray(1, static_cast<char>(b)));
        // Entry 0x69 is the one that holds byte E9.
        QCOMPARE(entries[0xE9 - 0x80].draw, QStringLiteral("é"));
    }

    // The single draw in the fixture holds the 32 bytes 0x80 to 0x9F in order, as the final
    // comparison shows, so draw[i] comes from byte 0x80 + i.
    void decodesEveryWindows1252Byte() {
        const ListContent entries = entriesOf(readList(test::fixture("cp1252.txt")));
        QCOMPARE(entries.size(), 1);
        const QString draw = entries[0].draw;
        QCOMPARE(draw.size(), 32);
        QCOMPARE(draw[0], QChar(0x20AC));    // €
        QCOMPARE(draw[0x0C], QChar(0x0152)); // Œ
        QCOMPARE(draw[0x1C], QChar(0x0153)); // œ
        QCOMPARE(draw[0x1F], QChar(0x0178)); // Ÿ
        // Bytes that Windows-1252 leaves unassigned decode to the code point of the same value,
        // which lets them encode back unchanged.
        for (int undefined : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
            QCOMPARE(draw[undefined - 0x80], QChar(undefined));
        QCOMPARE(entries[0].expected, QStringLiteral("éàçœŒÿ"));
        // Encoding gives the same bytes back.
        QByteArray bytes;
        for (int b = 0x80; b < 0xA0; ++b)
            bytes.append(static_cast<char>(b));
        QCOMPARE(test::toCp1252(draw), bytes);
    }

    // The fixtures are checked only through these counts and values: semicolons after the first
    // stay in the word, and blanks around fields are kept.
    void readsFixtures() {
        QCOMPARE(entriesOf(readList(test::fixture("twelve.txt"))).size(), 12);
        QCOMPARE(entriesOf(readList(test::fixture("empty.txt"))).size(), 0);
        const ListContent corners = entriesOf(readList(test::fixture("corners.txt")));
        const ListContent expected = {
            {"AB", "C;D"}, {"G", "HIJ"}, {" K ", " L "}, {"Mn", "oP"}};
        QCOMPARE(corners, expected);
        const ListContent endings = entriesOf(readList(test::fixture("endings.txt")));
        QCOMPARE(endings, (ListContent{{"A", "1"}, {"B", "2"}, {"C", "3"}, {"D", "4"}}));
    }

    // The error names the list line where reading stopped, and for an empty line the message
    // carries the word "vide".
    void reportsBrokenFixtures() {
        const ListResult noSeparator = readList(test::fixture("no_separator.txt"));
        QVERIFY(errorOf(noSeparator));
        QCOMPARE(errorOf(noSeparator)->line, 3);
        const ListResult emptyLine = readList(test::fixture("empty_line.txt"));
        QVERIFY(errorOf(emptyLine));
        QCOMPARE(errorOf(emptyLine)->line, 2);
        QVERIFY(errorOf(emptyLine)->message().contains("vide"));
    }

    // A binary file is refused for what it is, not trained as words.
    void refusesWhatIsNoText_data() {
        // The garbled bytes are 1 + (i * 37) % 250, which range from 1 to 250 and are never zero
        // (i = 0 gives 1, i = 7 gives 10), so that row is refused for its control bytes and not
        // for a NUL. The UTF-16 row takes QString's code units in host byte order, so each ASCII
        // letter brings a zero byte; only that row adds a hint to the message.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("text");
        QTest::addColumn<QString>("hint");
        QByteArray garbled;
        for (int i = 0; i < 3000; ++i)
            garbled += char(1 + (i * 37) % 250);
        const QString utf16 = QStringLiteral("ABERR;ARBRE\r\n");
        const QString saveAgain = QStringLiteral(" Il est enregistré en UTF-16 : enregistrez-le en UTF-8"
                                                 " (ou en Windows-1252), puis choisissez-le de nouveau.");
        QTest::newRow("NUL in a list") << withNul("ABERR;ARBRE\r\nAB\0T;TA\r\n") << false << QString();
        QTest::newRow("NUL in a word") << withNul("arbre\nta\0ble\n") << false << QString();
        QTest::newRow("UTF-16") << QByteArray(reinterpret_cast<const char*>(utf16.utf16()), utf16.size() * 2)
                                << false << saveAgain;
        QTest::newRow("control bytes") << garbled << false << QString();
        // A single control byte or a tab among lines of text does not make the file NotText; a
        // true text column accepts any other outcome, error or not.
        QTest::newRow("words, one garbled") << QByteArray("arbre\ntable\nx\x01y\n") << true << QString();
        QTest::newRow("tabs in words") << QByteArray("arbre\t\ntable\n") << true << QString();
    }
    void refusesWhatIsNoText() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, text);
        const ListResult read = parseList(bytes, "x.bin");
        // True when reading succeeded or failed for a reason other than NotText.
        QCOMPARE(!errorOf(read) || errorOf(read)->kind != ListError::Kind::NotText, text);
        QFETCH(QString, hint);
        // The message is compared whole, with the hint appended after the fixed sentence.
        if (!text)
            QCOMPARE(errorOf(read)->message(),
                     QStringLiteral("La liste « x.bin » n'est pas un fichier de texte.") + hint);
    }

    void reportsFilesThatCannotBeRead() {
        test::WorkingFolder cwd;
        // Writing a file inside "folder" makes it exist as a directory, which readList must
        // refuse.
        cwd.write("folder/inside.txt", "A;B");

        const ListResult missing = readList("absent.txt");
        QVERIFY(errorOf(missing));
        QCOMPARE(errorOf(missing)->kind, ListError::Kind::NotFound);
        QVERIFY(errorOf(missing)->message().contains("« absent.txt »"));

        const ListResult folder = readList("folder");
        QVERIFY(errorOf(folder));
        QCOMPARE(errorOf(folder)->kind, ListError::Kind::NotAFile);

#ifndef Q_OS_WIN
        // Devices and pipes are refused without being opened: a pipe would block.
        QCOMPARE(::mkfifo("pipe", 0600), 0);
        // /dev/zero and /dev/urandom never end and the FIFO has no writer, so each must be refused
        // as NotAFile from its file type alone.
        for (const char* special : {"/dev/zero", "/dev/urandom", "pipe"}) {
            const ListResult device = readList(special);
            QVERIFY(errorOf(device));
            QCOMPARE(errorOf(device)->kind, ListError::Kind::NotAFile);
        }
#endif
    }

    void reportsFilesWithoutReadPermission() {
#ifdef Q_OS_WIN
        QSKIP("file permissions are POSIX ones");
#else
        if (geteuid() == 0)
            QSKIP("root reads every file");
        test::WorkingFolder cwd;
        cwd.write("locked.txt", "A;B");
        // Only the owner's write bit is left, so opening the file for reading fails for any user
        // but root.
        QFile::setPermissions("locked.txt", QFileDevice::WriteOwner);
        const ListResult locked = readList("locked.txt");
        QVERIFY(errorOf(locked));
        QCOMPARE(errorOf(locked)->kind, ListError::Kind::Unreadable);
    #endif
    }

    // Two separate bounds are checked here: one on distinct draws and one on lines.
    void loadsTenThousandDrawsInAHundredThousandLinesAndNoMore() {
        test::WorkingFolder cwd;
        // The last entry shows that draws and solutions are numbered from 0, so the file runs from
        // D0;S0 to D9999;S9999.
        cwd.write("full.txt", test::numberedList(10000));
        const ListContent full = entriesOf(readList("full.txt"));
        QCOMPARE(full.size(), 10000);
        QCOMPARE(full.last(), (Entry{"D9999", "S9999"}));

        // One draw over the bound is refused, with a message giving 10000 as the limit.
        cwd.write("over.txt", test::numberedList(10001));
        const ListResult over = readList("over.txt");
        QVERIFY(errorOf(over));
        QCOMPARE(errorOf(over)->kind, ListError::Kind::TooManyEntries);
        QCOMPARE(errorOf(over)->message(),
                 QStringLiteral("La liste « over.txt » a plus de 10000 tirages différents : "
                                "une liste en compte 10000 au plus."));

        // Ten words to each of the 10000 draws.
        QByteArray tenEach;
        // Draw i / 10 yields D0 to D9999 with ten lines each, so this buffer sits exactly at both
        // bounds: 10000 draws and 100000 lines.
        for (int i = 0; i < 100000; ++i)
            tenEach += "D" + QByteArray::number(i / 10) + ";S" + QByteArray::number(i) + "\n";
        QCOMPARE(entriesOf(parseList(tenEach, "x")).size(), 100000);
        // D0 already exists, so the draw count stays at 10000 and only the line count, now 100001,
        // goes over its bound.
        const ListResult more = parseList(tenEach + "D0;T\n", "x");
        QVERIFY(errorOf(more));
        QCOMPARE(errorOf(more)->kind, ListError::Kind::TooManyLines);
        QVERIFY(errorOf(more)->message().contains("plus de 100000 lignes"));
    }

    // Lines of 100000 and 70000 bytes are kept whole, with nothing cut off.
    void loadsLongLinesWhole() {
        const QByteArray draw(100000, 'A');
        const QByteArray solution(70000, 'B');
        const ListContent entries = entriesOf(parseList(draw + ";" + solution + "\r\n", "x"));
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries[0].draw.size(), 100000);
        QCOMPARE(entries[0].expected.size(), 70000);

        // From a file, such lines span many reads.
        test::WorkingFolder cwd;
        // At three million bytes the draw spans many reads, yet the file stays below the 16 Mo
        // bound, and the entries on both sides of it must still come out.
        const QByteArray longDraw(3 * 1000 * 1000, 'C');
        cwd.write("long.txt", "A;B\r\n" + longDraw + ";" + solution + "\r\nD;E");
        const ListContent fromFile = entriesOf(readList("long.txt"));
        QCOMPARE(fromFile.size(), 3);
        // The line is all ASCII, so Latin-1 decoding gives the expected text.
        QCOMPARE(fromFile[1].draw, QString::fromLatin1(longDraw));
        QCOMPARE(fromFile[1].expected.size(), 70000);
        QCOMPARE(fromFile[2], (Entry{"D", "E"}));
    }

    // The size is judged before any content is read: both kMaxListBytes + 1 and three billion
    // bytes give TooLarge, not the missing separator their first line holds.
    void refusesFilesOverTheBoundWithoutReadingThem() {
        test::WorkingFolder cwd;
        // Sparse files: the size is there, the disk holds next to nothing. Read,
        // their first line would be reported as having no ";".
        for (const qint64 size : {kMaxListBytes + 1, qint64{3} * 1000 * 1000 * 1000}) {
            QFile file("big.txt");
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("no separator\n");
            // Growing the file with resize pads it with zero bytes.
            QVERIFY(file.resize(size));
            file.close();
            const ListResult result = readList("big.txt");
            QVERIFY(errorOf(result));
            QCOMPARE(errorOf(result)->kind, ListError::Kind::TooLarge);
            QCOMPARE(errorOf(result)->message(),
                     QStringLiteral("La liste « big.txt » est trop grande : un fichier de liste "
                                    "fait au plus 16 Mo."));
        }
        // At the bound the file is read, and stops at the zero bytes after
        // the entry: no text.
        QFile file("big.txt");
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("A;B\n");
        // At exactly kMaxListBytes the bound still holds, so reading goes on, and the zero bytes
        // after "A;B\n" make the file NotText, as a NUL does in the withNul rows.
        QVERIFY(file.resize(kMaxListBytes));
        file.close();
        const ListResult atBound = readList("big.txt");
        QVERIFY(errorOf(atBound));
        QCOMPARE(errorOf(atBound)->kind, ListError::Kind::NotText);
    }

    // Each bound on delivered allows one read beyond the point where the answer is known.
    void streamsStopAsSoonAsTheAnswerIsKnown() {
        constexpr qint64 kChunk = 64 * 1024; // one read of the reader
        // A million lines whose first is bad: one read.
        LineSource badFirst("no separator\r\n", "A;B\r\n", 1000 * 1000);
        const ListResult bad = readList(badFirst, "s");
        QVERIFY(errorOf(bad));
        QCOMPARE(errorOf(bad)->line, 1);
        // About five million bytes are on offer, but the error in the first list line must be
        // found within one chunk.
        QVERIFY(badFirst.delivered <= kChunk);

        // Two hundred thousand lines of one draw: the reader stops at the 100001st.
        const QByteArray line = "ABCDEFG;GFEDCBA\r\n";
        // Every line shares one draw, so only the line bound can be hit: at 17 bytes a line, the
        // reader may take kMaxLines + 1 lines plus one more chunk.
        LineSource tooMany("", line, 200000);
        const ListResult many = readList(tooMany, "s");
        QVERIFY(errorOf(many));
        QCOMPARE(errorOf(many)->kind, ListError::Kind::TooManyLines);
        QVERIFY(tooMany.delivered <= (kMaxLines + 1) * line.size() + kChunk);

        // A line without end, as a special file may give: cut at the bound.
        LineSource endless("", QByteArray(4096, 'x'), -1);
        // No line end ever comes and atEnd never holds, so only the byte bound kMaxListBytes can
        // stop the reader.
        const ListResult cut = readList(endless, "s");
        QVERIFY(errorOf(cut));
        QCOMPARE(errorOf(cut)->kind, ListError::Kind::TooLarge);
        QVERIFY(endless.delivered <= kMaxListBytes + kChunk);

        // A stream that ends in time gives its entries.
        LineSource fine("A;B\r", "\nC;D\r", 3);
        // The source gives "A;B\r\nC;D\r\nC;D\r\nC;D\r": each CR LF is split across two pieces
        // that readData joins, and the last line ends with a lone CR just as atEnd starts to hold,
        // giving four entries.
        QCOMPARE(entriesOf(readList(fine, "s")),
                 (ListContent{{"A", "B"}, {"C", "D"}, {"C", "D"}, {"C", "D"}}));
    }
};

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, and the .moc include is needed
// because the Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestListFile)
#include "core_listfile.moc"
