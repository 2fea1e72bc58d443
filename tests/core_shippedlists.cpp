// Every list shipped under data/ is well formed for the trainer.

#include "lexicon/lexiconfile.h"
#include "lists/catalogue.h"
#include "lists/listfile.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

using namespace tirages::lists;

namespace {

// Inclusive bounds on the length of each expected word of a list, checked in
// everyListIsWellFormed.
struct Lengths {
    int shortest;
    int longest;
    bool expensive; // holds one of J K Q W X Y Z
};

// What each list's name promises.
Lengths lengthsOf(const QString& name) {
    // Prefixes are tried in order; a name matching none falls through to its first word read as a
    // number, so "5 lettres" gives bounds 5 to 5 with no letter required.
    if (name.startsWith("2 à 4"))
        return {2, 4, false};
    if (name.startsWith("2 à 6l"))
        return {2, 6, true};
    if (name.startsWith("7 et 8l"))
        return {7, 8, true};
    if (name.startsWith("Verbes"))
        return {2, 9, false};
    if (name == "Mots invariables")
        return {1, 9, false};
    const int length = name.section(' ', 0, 0).toInt();
    return {length, length, false};
}

// Removes every '+' and sorts the characters, so ACERT and CARTE both give ACERT: equal results
// mean one is an anagram of the other, '+' aside.
QString sortedLetters(QString text) {
    text.remove('+');
    std::sort(text.begin(), text.end());
    return text;
}

} // namespace

class TestShippedLists : public QObject {
    Q_OBJECT

private slots:
    void everyListIsWellFormed_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("path");
        // One data row per catalogue list, named after the list so that a failure names it.
        for (const CatalogueList& list : catalogue())
            QTest::newRow(qPrintable(list.name)) << list.name << list.path;
    }
    void everyListIsWellFormed() {
        QFETCH(QString, name);
        QFETCH(QString, path);
        const QString file = QStringLiteral(TIRAGES_SOURCE_DIR "/") + path;

        QFile raw(file);
        QVERIFY2(raw.open(QIODevice::ReadOnly), qPrintable(file));
        const QByteArray bytes = raw.readAll();
        // Line ends must be CRLF throughout: the file ends with one, and the counts of CR, LF and
        // CRLF are all equal, so no CR or LF stands alone.
        QVERIFY(bytes.endsWith("\r\n"));
        QCOMPARE(bytes.count('\r'), bytes.count('\n'));
        QCOMPARE(bytes.count("\r\n"), bytes.count('\n'));

        const ListResult result = readList(file);
        QVERIFY(result.ok());
        const ListContent entries = *listEntries(result);
        QSet<QString> draws;
        for (const Entry& entry : entries)
            draws.insert(entry.draw);
        // kMaxEntries bounds the distinct draws, not the lines, since several words may share one
        // draw; kMaxLines bounds the lines.
        QVERIFY2(draws.size() >= 1 && draws.size() <= kMaxEntries && entries.size() <= kMaxLines,
                 qPrintable(QString::number(draws.size())));

        // Static, so each expression is compiled once for all rows.
        static const QRegularExpression capitals(QStringLiteral("^[A-Z]+$"));
        static const QRegularExpression expensive(QStringLiteral("[JKQWXYZ]"));
        const Lengths lengths = lengthsOf(name);
        QSet<QString> seen;
        for (const Entry& entry : entries) {
            const QString line = entry.draw + ';' + entry.expected;
            QVERIFY2(capitals.match(entry.expected).hasMatch(), qPrintable(line));
            QVERIFY2(!entry.draw.contains(';'), qPrintable(line));
            QCOMPARE(sortedLetters(entry.draw), sortedLetters(entry.expected));
            // At most 9 letters in a draw, not counting '+'.
            QVERIFY2(QString(entry.draw).remove('+').size() <= 9, qPrintable(line));
            QVERIFY2(entry.expected.size() >= lengths.shortest &&
                         entry.expected.size() <= lengths.longest,
                     qPrintable(line));
            if (lengths.expensive)
                QVERIFY2(expensive.match(entry.expected).hasMatch(), qPrintable(line));
            // A word may appear only once in a list.
            QVERIFY2(!seen.contains(entry.expected), qPrintable(line));
            seen.insert(entry.expected);
        }
    }

    // The series split the draws, never the words of one draw.
    void seriesOfOneLengthDoNotOverlap() {
        // For each of lengths 6, 7 and 8, the files a, b and c are read in turn; all.size() equal
        // to total at the end proves no word appears twice across them.
        for (const char* length : {"6", "7", "8"}) {
            QSet<QString> all;
            qsizetype total = 0;
            QHash<QString, QString> seriesOfDraw;
            for (const char* series : {"a", "b", "c"}) {
                const auto result = readList(
                    QStringLiteral(TIRAGES_SOURCE_DIR "/data/%1l_tir_%2.txt").arg(length, series));
                for (const Entry& entry : *listEntries(result)) {
                    all.insert(entry.expected);
                    // value() defaults to the current series, so this fails only when the draw was
                    // already met in an earlier file.
                    QCOMPARE(seriesOfDraw.value(entry.draw, series), QString::fromLatin1(series));
                    seriesOfDraw.insert(entry.draw, series);
                }
                total += listEntries(result)->size();
            }
            QCOMPARE(all.size(), total);
        }
    }

    // The lists leave no word out: each draw holds every word of the shipped
    // lexicon made of its letters, and nothing else.
    void eachDrawHoldsTheLexiconsWordsOfItsLetters() {
        const auto lexicon =
            tirages::lexicon::readLexicon(QStringLiteral(TIRAGES_SOURCE_DIR "/data/lexique.lex"));
        QVERIFY2(lexicon, qPrintable(lexicon.why()));
        // A fixed word count for the shipped lexicon, so any change to that file shows here.
        QCOMPARE(lexicon->size(), 420841);
        // No symbol, abbreviation or letter is a word; a word that is also a symbol stays.
        for (const char* none : {"KM", "KG", "MMHG", "ENV", "VS", "ED", "AE", "OE", "PH"})
            QVERIFY2(lexicon->indexOf(QByteArrayView(none)) < 0, none);
        QVERIFY(lexicon->indexOf(QByteArrayView("MI")) >= 0);
        for (const CatalogueList& list : catalogue()) {
            QHash<QString, QStringList> byDraw;
            const ListResult read = readList(QStringLiteral(TIRAGES_SOURCE_DIR "/") + list.path);
            for (const Entry& entry : *listEntries(read))
                byDraw[entry.draw] << entry.expected;
            // QCOMPARE on a QStringList is order-sensitive: a draw's words must be listed in the
            // order anagrams returns them, none missing and none extra.
            for (auto draw = byDraw.cbegin(); draw != byDraw.cend(); ++draw)
                QCOMPARE(lexicon->anagrams(sortedLetters(draw.key())), draw.value());
        }
    }
};

// Builds main with a QCoreApplication; the .moc include serves the Q_OBJECT class declared here.
QTEST_GUILESS_MAIN(TestShippedLists)
#include "core_shippedlists.moc"
