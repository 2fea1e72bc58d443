// Plain word lists: one word a line, trained with the draws the bundled lists
// give their words.

#include "lists/catalogue.h"
#include "lists/cp1252.h"
#include "lists/listfile.h"
#include "lists/plainwords.h"
#include "support/testsupport.h"

#include <QFile>
#include <QtTest>

using namespace tirages;
using namespace tirages::training;
using namespace tirages::lists;

namespace {

using Reason = LeftOutWord::Reason;

// It returns a pointer into the result's file, or null when the result holds an error, whose
// message is then printed. The pointer is good only while that result lives, which is why each
// caller keeps the result in a named variable.
const ListFile* fileOf(const ListResult& result) {
    if (const auto* error = listError(result))
        qWarning() << "unexpected error:" << error->message();
    return result ? &*result : nullptr;
}

// "3:duplicate:1" for a word of line 3 left out as the word of line 1.
QStringList described(const QList<LeftOutWord>& leftOut) {
    QStringList out;
    for (const LeftOutWord& word : leftOut) {
        const char* why = word.reason == Reason::NotAWord ? "not a word" : "duplicate";
        // The earlier line is added only when it is nonzero, so a duplicate gives "2:duplicate:1"
        // and a line that is not a word gives "1:not a word".
        out << QStringLiteral("%1:%2").arg(word.line).arg(why) +
                   (word.earlierLine ? QStringLiteral(":%1").arg(word.earlierLine) : QString());
    }
    return out;
}

} // namespace

class TestPlainWords : public QObject {
    Q_OBJECT

private slots:
    // Each row gives raw file bytes, the words expected in file order and the left-out lines. The
    // first two rows spell the same words in two encodings and must fold to the same upper-case
    // words.
    void wordsAreFoldedAndLeftOut_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("words");   // trained, in file order
        QTest::addColumn<QStringList>("leftOut"); // line:reason[:earlier line]
        QTest::newRow("accents and ligatures, UTF-8")
            << QByteArray(
                   "\xc3\xa9t\xc3\xa9\r\nc\xc5\x93ur\r\n\xc3\x86gipan\r\n\xc3\x89L\xc3\x88VE")
            << QStringList{"ETE", "COEUR", "AEGIPAN", "ELEVE"} << QStringList{};
        QTest::newRow("accents and ligatures, Windows-1252")
            << QByteArray("\xe9t\xe9\r\nc\x9cur\r\n\xc6gipan\r\n\xc9L\xc8VE")
            << QStringList{"ETE", "COEUR", "AEGIPAN", "ELEVE"} << QStringList{};
        QTest::newRow("UTF-8 behind its mark") << QByteArray("\xef\xbb\xbf\xc3\xa9t\xc3\xa9\nabc")
                                               << QStringList{"ETE", "ABC"} << QStringList{};
        QTest::newRow("blank lines and spaces")
            << QByteArray("  arbre \r\n\r\n \t\r\nz\xe8\x62re\n\n") << QStringList{"ARBRE", "ZEBRE"}
            << QStringList{};
        QTest::newRow("apostrophes, hyphens, spaces inside, digits")
            << QByteArray("aujourd'hui\nporte-cl\xc3\xa9\npomme de terre\nmot2\nabc")
            << QStringList{"ABC"}
            << QStringList{"1:not a word", "2:not a word", "3:not a word", "4:not a word"};
        QTest::newRow("duplicates left out, anagrams kept")
            << QByteArray("chien\nCHIEN\nniche\nabc\nChi\xc3\xa8n\n")
            << QStringList{"CHIEN", "NICHE", "ABC"}
            << QStringList{"2:duplicate:1", "5:duplicate:1"};
        QTest::newRow("2 to 15 letters")
            << QByteArray("a\nab\nanticonstitutionnellement\nanticonformiste\n")
            << QStringList{"AB", "ANTICONFORMISTE"} << QStringList{"1:not a word", "3:not a word"};
    }
    void wordsAreFoldedAndLeftOut() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, words);
        QFETCH(QStringList, leftOut);
        // Every split point from 0 to the full size feeds the bytes in two chunks, so the result
        // must not depend on where a chunk ends, even inside a multi-byte character, a byte-order
        // mark or a CRLF pair. The second chunk is fed only when the first feed returns true.
        for (qsizetype cut = 0; cut <= bytes.size(); ++cut) {
            ListParser parser("x");
            if (parser.feed(QByteArrayView(bytes).first(cut)))
                parser.feed(QByteArrayView(bytes).sliced(cut));
            const ListResult result = parser.finish();
            const ListFile* file = fileOf(result);
            QVERIFY(file);
            QVERIFY(file->plainWords);
            QStringList trained;
            for (const Entry& entry : file->entries) {
                trained << entry.expected;
                // A plain word's draw must be the one drawOf gives it, since the file carries only
                // the words.
                QCOMPARE(entry.draw, drawOf(entry.expected));
            }
            QCOMPARE(trained, words);
            QCOMPARE(described(file->leftOut), leftOut);
        }
    }

    void refusedWordLists_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("lines with and without ';' are a list file")
            << QByteArray("arbre\r\nAB;BA\r\n") << int(ListError::Kind::MissingSeparator)
            << "La liste « x » est mal formée : la ligne 1 n'a pas de « ; » entre le tirage et "
               "la solution.";
        QTest::newRow("a blank line, then entries")
            << QByteArray("\r\nAB;BA\r\n") << int(ListError::Kind::MissingSeparator)
            << "La liste « x » est mal formée : la ligne 1 est vide.";
        QTest::newRow("blank lines only")
            << QByteArray("\r\n\r\n") << int(ListError::Kind::MissingSeparator)
            << "La liste « x » est mal formée : la ligne 1 est vide.";
        QTest::newRow("every word left out")
            << QByteArray("a\nb-c\n") << int(ListError::Kind::NoWordToTrain)
            << "Aucun mot de la liste « x » ne peut être entraîné. 2 mots laissés de côté : "
               "ligne 1, « a » n'est pas un mot de 2 à 15 lettres ; ligne 2, « b-c » n'est pas "
               "un mot de 2 à 15 lettres.";
    }
    void refusedWordLists() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, kind);
        QFETCH(QString, message);
        // The list is parsed in one call and named "x", the name the messages quote.
        const ListResult result = parseList(bytes, "x");
        const auto* error = listError(result);
        QVERIFY(error);
        QCOMPARE(int(error->kind), kind);
        QCOMPARE(error->message(), message);
    }

    void tenThousandDrawsAndNoMore() {
        // Words of distinct letters: a prefix of distinct letters, then AAA..
        QByteArray bytes;
        int made = 0;
        // Each line is a nondecreasing run of four letters, so no two lines share their letters
        // and each is a draw of its own. There are 23751 such runs, so the loops stop on the count
        // of 10001, and each line takes five bytes.
        for (char a = 'A'; a <= 'Z' && made < 10001; ++a)
            for (char b = a; b <= 'Z' && made < 10001; ++b)
                for (char c = b; c <= 'Z' && made < 10001; ++c)
                    for (char d = c; d <= 'Z' && made < 10001; ++d, ++made)
                        bytes.append(a).append(b).append(c).append(d).append('\n');
        // At five bytes a line, the first 50000 bytes are exactly the first 10000 words.
        const QByteArray tenThousand = bytes.first(10000 * 5);
        // The blank lines added before and after add no entry, leaving exactly 10000 draws and
        // nothing left out.
        const ListResult read = parseList("\n" + tenThousand + "\n", "x");
        const ListFile* full = fileOf(read);
        QVERIFY(full);
        QCOMPARE(full->entries.size(), 10000);
        QVERIFY(full->leftOut.isEmpty());

        // All 10001 lines are distinct draws, one past the limit.
        const ListResult over = parseList(bytes, "x");
        const auto* error = listError(over);
        QVERIFY(error);
        QCOMPARE(error->kind, ListError::Kind::TooManyEntries);
        QCOMPARE(error->message(), QStringLiteral("La liste « x » a plus de 10000 tirages "
                                                  "différents : une liste en compte 10000 au "
                                                  "plus."));
        // Words of the same letters are one draw: 100000 lines at most.
        QByteArray same;
        // The lines alternate two anagrams, so 100000 lines leave two entries and drop the rest as
        // duplicates. One more line is refused by the line count, though it adds no draw.
        for (int i = 0; i < 100000; ++i)
            same += i % 2 ? "chien\n" : "niche\n";
        const ListResult many = parseList(same, "x");
        QCOMPARE(fileOf(many)->entries.size(), 2);
        const ListResult tooMany = parseList(same + "chien\n", "x");
        QCOMPARE(tooMany.failure().message(),
                 QStringLiteral("La liste « x » a plus de 100000 mots : une liste en compte "
                                "100000 au plus."));
    }

    void reportNamesTheFirstFewWithTheirLines() {
        const ListResult read = parseList("chien\nniche\nl'eau\nchien\nabc\nx\ny\nz\n", "x");
        const ListFile* file = fileOf(read);
        QVERIFY(file);
        QCOMPARE(leftOutReport(file->leftOut),
                 QStringLiteral("5 mots laissés de côté : ligne 3, « l'eau » n'est pas un mot de "
                                "2 à 15 lettres ; ligne 4, « chien » est déjà à la ligne 1 ; "
                                "ligne 6, « x » n'est pas un mot de 2 à 15 lettres ; et 2 "
                                "autres."));
        // A line as long as a file may hold is not quoted whole.
        const QString longLine(100000, u'z');
        // A 100000-letter line is cut in the report: the text still begins with its letters but
        // stays under 200 characters.
        const QString oneLong = leftOutReport({{7, longLine, Reason::NotAWord, {}, 0}});
        QVERIFY(oneLong.startsWith(QStringLiteral("1 mot laissé de côté : ligne 7, « zzz")));
        QVERIFY(oneLong.size() < 200);
    }

    // Each bundled list, given as a plain word list of its words, reads back as
    // the list itself; and every draw is the one the list builder makes.
    // Words of the same letters are one question: past seven letters, they
    // take the draw of the first of them.
    void anagramsShareTheDrawOfTheFirst() {
        // The two eight-letter anagrams have different draws of their own, yet both entries take
        // the draw of RESINATE, the first in the file.
        const ListResult read = parseList("resinate\narsenite\n", "x");
        const ListFile* file = fileOf(read);
        QVERIFY(file);
        QVERIFY(drawOf("ARSENITE") != drawOf("RESINATE"));
        QCOMPARE(file->entries, (ListContent{{drawOf("RESINATE"), "RESINATE"},
                                             {drawOf("RESINATE"), "ARSENITE"}}));
    }

    void drawsAreTheBundledListsForEveryBundledWord() {
        qsizetype words = 0;
        for (const CatalogueList& list : catalogue()) {
            // The path joins the source directory macro to the catalogue's relative path.
            const ListResult bundled = readList(QStringLiteral(TIRAGES_SOURCE_DIR "/") + list.path);
            const ListContent* entries = listEntries(bundled);
            QVERIFY2(entries, qPrintable(list.path));
            // "Mots invariables" holds words of one letter (A, O), which a word
            // list leaves out.
            ListContent playable;
            QByteArray plain;
            // Words under kShortestWord letters are dropped, and the rest are written one per CRLF
            // line in Latin-1. Read back, they must leave nothing out and give the same entries in
            // order, which ties drawOf to the bundled draws.
            for (const Entry& entry : *entries) {
                if (entry.expected.size() < kShortestWord)
                    continue;
                playable << entry;
                plain += entry.expected.toLatin1() + "\r\n";
            }
            const ListResult read = parseList(plain, list.path);
            const ListFile* asWords = fileOf(read);
            QVERIFY(asWords);
            QVERIFY2(asWords->leftOut.isEmpty(), qPrintable(leftOutReport(asWords->leftOut)));
            QCOMPARE(asWords->entries, playable);
            words += entries->size();
        }
        // The count includes the short words skipped above.
        QVERIFY(words > 10000);
        // Longer words than the bundled lists hold, up to 15 letters: the
        // draws the first list builder gave them, which players may have kept.
        const QList<std::pair<QString, QString>> longer = {
            {"ANTICONFORMISTE", "EFINNST+ACIMOORT"},
            {"ABRACADABRANTES", "AABCRST+AAABDENR"},
            {"ZYGOMATIQUES", "AEIMOQZ+GSTUY"},
            {"WAGONNETS", "AEGNNOW+ST"},
        };
        // In every pair shown, the draw holds seven letters before '+' and the word's other
        // letters after, each part in alphabetical order. DENOMMER has its two Ms split across the
        // parts.
        for (const auto& [word, draw] : longer)
            QCOMPARE(drawOf(word), draw);
        QCOMPARE(drawOf("DENOMMER"), QStringLiteral("DEEMNOR+M"));
    }
};

// It runs the slots without a GUI application; the moc include serves the Q_OBJECT class declared
// in this file.
QTEST_GUILESS_MAIN(TestPlainWords)
#include "core_plainwords.moc"
