// The lexicon: words by spelling and by letters, hooks and words of one letter
// more, the shipped file and a player's word file, a word list completed, the
// word sheet.

#include "lexicon/completion.h"
#include "lexicon/lexiconfile.h"
#include "lexicon/wordsheet.h"

#include <QtTest>

using namespace tirages;
using namespace tirages::lexicon;

namespace {

// Built once and shared by every test; CHIEN is given twice to show that a duplicate counts as one
// word, and ZZ is a word with no hooks and no word of one letter more.
const Lexicon& small() {
    static const Lexicon lexicon({"NICHE", "CHIEN", "CHINE", "CHIENS", "CHIENT", "CHINES",
                                  "NICHES", "NICHEE", "ECHINE", "CHINEE", "ROSE", "PROSE",
                                  "ROSEE", "ROSER", "ROSES", "ROSEZ", "CHIEN", "ZZ"});
    return lexicon;
}

// Writes each found letter as "letter:words", for example "S:CHIENS,CHINES,NICHES", with one space
// between letters, so a whole result compares as one string.
QString described(const QList<PlusOne>& found) {
    QStringList out;
    for (const PlusOne& plus : found)
        out << QString(plus.letter) + u':' + plus.words.join(u',');
    return out.join(u' ');
}

} // namespace

class TestLexicon : public QObject {
    Q_OBJECT

private slots:
    void wordsBySpellingAndByLetters() {
        const Lexicon& lexicon = small();
        QCOMPARE(lexicon.size(), 17); // CHIEN given twice is one word
        QVERIFY(lexicon.contains(u"CHINE"));
        QVERIFY(!lexicon.contains(u"CHIE"));
        // Lookups are by exact spelling, so only capitals match.
        QVERIFY(!lexicon.contains(u"chine"));
        QVERIFY(!lexicon.contains(u""));
        // Anagrams come back sorted, whatever order the letters are given in.
        QCOMPARE(lexicon.anagrams(u"NEHIC"), QStringList({"CHIEN", "CHINE", "NICHE"}));
        QCOMPARE(lexicon.anagrams(u"CHIENE"), QStringList({"CHINEE", "ECHINE", "NICHEE"}));
        QCOMPARE(lexicon.anagrams(u"ABC"), QStringList());
        // A hyphen is no letter, so no word has these letters.
        QCOMPARE(lexicon.anagrams(u"CHI-EN"), QStringList());
    }

    void hooksAndWordsOfOneLetterMore() {
        const Lexicon& lexicon = small();
        // Front hooks come first, then back hooks, each as a string of letters: CHIEN takes S and
        // T behind, from CHIENS and CHIENT, and nothing before it.
        QCOMPARE(lexicon.hooks(u"CHIEN"), (Hooks{"", "ST"}));
        QCOMPARE(lexicon.hooks(u"ROSE"), (Hooks{"P", "ERSZ"}));
        QCOMPARE(lexicon.hooks(u"ZZ"), Hooks{});
        // Words with the letters plus one are grouped by the added letter, letters in order and
        // words sorted within each; E gives the three six-letter words of CHIEN's letters and an
        // E.
        QCOMPARE(described(lexicon.plusOne(u"CHIEN")),
                 QStringLiteral("E:CHINEE,ECHINE,NICHEE S:CHIENS,CHINES,NICHES T:CHIENT"));
        QVERIFY(lexicon.plusOne(u"ZZ").isEmpty());
    }

    void theSheetOfADraw() {
        // CHIEN and NICHE share their letters, so the words of one letter more appear once; CHIOT,
        // typed twice, is said once.
        const WordSheet sheet = wordSheet(small(), {"CHIEN", "NICHE"}, {"CHIEN", "CHIOT", "CHIOT"});
        QCOMPARE(sheet.lines,
                 QStringList({"CHIEN · S T", "NICHE · E S", "+ E : CHINEE, ECHINE, NICHEE",
                              "+ S : CHIENS, CHINES, NICHES", "+ T : CHIENT",
                              "CHIOT n'est pas dans le lexique"}));
        QVERIFY(sheet.spoken.startsWith(
            "CHIEN : rallonges devant : aucune ; derrière : S T. NICHE : rallonges"));
        QVERIFY(sheet.spoken.endsWith(". CHIOT n'est pas dans le lexique"));
        // PROSE has no word of one letter more in this lexicon, so the sheet ends by saying so.
        QCOMPARE(wordSheet(small(), {"PROSE"}, {}).lines.last(),
                 QStringLiteral("Aucun mot d'une lettre de plus"));
        // With an empty lexicon there is nothing to look up, and the sheet is empty.
        QVERIFY(wordSheet(Lexicon(), {"CHIEN"}, {}).isEmpty());
    }

    // What is typed and is no word is said as what it is.
    void theSheetSaysWhatATypedWordIs_data() {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("lastLine");
        // When no word can be made, the expected answer is written as "-".
        const QString none = QStringLiteral("Aucun mot : la réponse est « - »");
        QTest::newRow("none, « - »") << QStringList{"-"} << QStringList{"-"} << none;
        QTest::newRow("none, a word") << QStringList{"-"} << QStringList{"CHIOT"}
                                      << "CHIOT n'est pas dans le lexique";
        QTest::newRow("« - » beside words")
            << QStringList{"CHIEN"} << QStringList{"CHIEN", "-"}
            << "« - » veut dire aucun mot, et ce tirage en fait";
        QTest::newRow("a joker typed") << QStringList{"CHIEN"} << QStringList{"CHI?N"}
                                       << "CHI?N : le joker se tape comme la lettre qu'il remplace";
        QTest::newRow("a hook alone") << QStringList{"CHIENS", "CHIENT"} << QStringList{"T"}
                                      << "T : une rallonge se tape avec son mot, CHIENT";
        QTest::newRow("a letter of no hook") << QStringList{"CHIENS"} << QStringList{"Z"}
                                             << "Z n'est pas dans le lexique";
    }
    void theSheetSaysWhatATypedWordIs() {
        QFETCH(QStringList, answers);
        QFETCH(QStringList, typed);
        QFETCH(QString, lastLine);
        const WordSheet sheet = wordSheet(small(), answers, typed);
        QCOMPARE(sheet.lines.last(), lastLine);
        // The spoken text must end with the same sentence as the last written line.
        QVERIFY(sheet.spoken.endsWith(lastLine));
    }

    void aWordListCompleted() {
        // CHIEN brings CHINE and NICHE; ROSE nothing; a word unknown stays.
        const QList<lists::Entry> entries{{"CEHIN", "CHIEN"}, {"EORS", "ROSE"},
                                          {"CEHIN", "NICHE"}, {"ABC", "CAB"}};
        // Each entry's letters are looked up: CHIEN's bring CHINE and NICHE, but NICHE is already
        // an entry, so only CHINE is added, and it is placed right after CHIEN, the entry that
        // brought it.
        const Completion completion = completed(entries, small());
        QCOMPARE(completion.added, QStringList({"CHINE"}));
        QCOMPARE(completion.entries,
                 (QList<lists::Entry>{{"CEHIN", "CHIEN"}, {"CEHIN", "CHINE"}, {"EORS", "ROSE"},
                                      {"CEHIN", "NICHE"}, {"ABC", "CAB"}}));
        QCOMPARE(completionReport({"CHINE"}),
                 QStringLiteral("1 mot du lexique a les lettres de vos mots ; il est demandé "
                                "aussi : CHINE."));
        QStringList many;
        // With 37 words, only the first ten are named (MOT0 to MOT9) before the ellipsis.
        for (int i = 0; i < 37; ++i)
            many << QStringLiteral("MOT%1").arg(i);
        QVERIFY(completionReport(many).startsWith(
            "37 mots du lexique ont les lettres de vos mots ; ils sont demandés aussi : MOT0, "));
        QVERIFY(completionReport(many).endsWith("MOT9, ….")); // ten named
    }

    void lexiconFiles_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("words"); // empty: refused
        QTest::addColumn<QString>("why");
        // Each line after the header starts with how many letters of the previous word it keeps:
        // "5S" keeps CHIEN and adds S, and "3NE" keeps CHI and adds NE, giving CHINE.
        QTest::newRow("shipped") << QByteArray("tirages-lexique 1\n0CHIEN\n5S\n3NE\n0NICHE\n")
                                 << QStringList{"CHIEN", "CHIENS", "CHINE", "NICHE"} << "";
        // The previous word has five letters, so keeping nine cannot be read.
        QTest::newRow("shipped, damaged") << QByteArray("tirages-lexique 1\n0CHIEN\n9S\n")
                                          << QStringList{} << "est abîmé";
        // Case is folded, accents dropped, blank lines skipped and spaces trimmed; neither
        // porte-clé nor X adds a word, and the second chien is the same word.
        QTest::newRow("word file, any case, accents, CR LF")
            << QByteArray("Chien\r\nniché\r\n\r\n  ÉCART \r\nporte-clé\rX\nchien\n")
            << QStringList{"CHIEN", "ECART", "NICHE"} << "";
        // These bytes are not UTF-8, so they are read as Windows-1252: è becomes E and æ becomes
        // AE.
        QTest::newRow("Windows-1252") << QByteArray("z\xe8" "bre\nc\xe6" "cum\n")
                                      << QStringList{"CAECUM", "ZEBRE"} << "";
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF" "chien\n")
                                         << QStringList{"CHIEN"} << "";
        QTest::newRow("no word") << QByteArray("\n  \n12\n") << QStringList{}
                                 << "n'a aucun mot de 2 à 32 lettres";
        // The length is given explicitly so that the NUL byte stays in the array.
        QTest::newRow("NUL") << QByteArray("CHIEN\n\0\n", 8) << QStringList{}
                             << "n'est pas un fichier de texte";
        const QString chien = QStringLiteral("chien\nniche\n");
        // Little-endian UTF-16 after its byte-order mark is refused with advice to save as UTF-8.
        QTest::newRow("UTF-16") << (QByteArray("\xFF\xFE") +
                                    QByteArray(reinterpret_cast<const char*>(chien.utf16()), chien.size() * 2))
                                << QStringList{} << "enregistrez-le en UTF-8";
        QTest::newRow("control characters") << QByteArray("\x01\x02\n\x03\nCHIEN\n")
                                            << QStringList{} << "n'est pas un fichier de texte";
        // One line more than the limit is enough to refuse the file.
        QTest::newRow("too many lines") << QByteArray(kMaxLexiconLines + 1, '\n')
                                        << QStringList{} << "a plus de 1000000 lignes";
    }
    void lexiconFiles() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, words);
        QFETCH(QString, why);
        // The path is used only in messages, where the file name appears between guillemets.
        const Result<Lexicon> read = parseLexicon(bytes, QStringLiteral("/x/mots.txt"));
        // An empty list of expected words stands for a refused file.
        QCOMPARE(read.ok(), !words.isEmpty());
        if (!read) {
            QVERIFY2(read.why().contains(why), qPrintable(read.why()));
            QVERIFY(read.why().contains(QStringLiteral("« mots.txt »")));
            return;
        }
        QCOMPARE(read->size(), words.size());
        for (const QString& word : words)
            QVERIFY2(read->contains(word), qPrintable(word));
    }

    void filesThatCannotBeRead() {
        QTemporaryDir folder;
        const Result<Lexicon> missing = readLexicon(folder.filePath("absent.txt"));
        QVERIFY(missing.why().startsWith("Le lexique ne peut pas être lu : "));
        QVERIFY(missing.why().endsWith("n'existe pas."));
        QVERIFY(readLexicon(folder.path()).why().endsWith("est un dossier."));
        QFile big(folder.filePath("gros.txt"));
        // Resizing leaves the file one byte over the size limit without writing its contents.
        QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(kMaxLexiconBytes + 1));
        big.close();
        QVERIFY(readLexicon(big.fileName()).why().contains("au plus 16 Mo"));
    }
};

// The include of the generated moc file is needed because the Q_OBJECT class is declared in this
// source file.
QTEST_GUILESS_MAIN(TestLexicon)
#include "core_lexicon.moc"
