// The club's exercises built from a small lexicon: the racks and words of
// each, the most probable first, and the chances of racks worked out by hand.

#include "lexicon/exercises.h"

#include <QtTest>

using namespace tirages::lexicon;
using Words = QList<QByteArray>;

Q_DECLARE_METATYPE(Exercise)

namespace {

// Letters chosen so that each exercise has a rack of several words, one of
// one word, and (for hooks) a word with none.
const Lexicon kLexicon({"ABCDEFG", "ABCDEFH", "ABCDEGH", "ABCDEFGH", "ABCDEFGI", "CHIEN",
                        "CHIENS", "CHIENT", "NICHE", "NICHES", "ANICHE", "ZU"});

Words wordsOf(const QList<ExerciseQuestion>& questions, const QByteArray& draw) {
    for (const ExerciseQuestion& question : questions) {
        if (question.draw == draw)
            return question.words;
    }
    return {"(no such draw)"};
}

} // namespace

class TestExercises : public QObject {
    Q_OBJECT

private slots:
    void theChanceOfARackIsTheBagsOwn_data() {
        QTest::addColumn<QByteArray>("tiles");
        QTest::addColumn<double>("chance");
        // 9·15·8·6·6·6 ways for the letters, 2 for a joker, of 18 466 953 120 racks.
        QTest::newRow("AEIRST?") << QByteArray("AEIRST?") << 466560.0 / 18466953120.0;
        QTest::newRow("seven E") << QByteArray("EEEEEEE") << 6435.0 / 18466953120.0;
        QTest::newRow("J and Q") << QByteArray("JQ") << 1.0 / 5151.0;
        QTest::newRow("two Z: none") << QByteArray("ZZ") << 0.0;
    }
    void theChanceOfARackIsTheBagsOwn() {
        QFETCH(QByteArray, tiles);
        QFETCH(double, chance);
        QVERIFY2(qAbs(rackChance(tiles) - chance) <= chance * 1e-12,
                 qPrintable(QString::number(rackChance(tiles), 'g', 17)));
    }

    void eachExerciseAsksItsRacks_data() {
        QTest::addColumn<Exercise>("exercise");
        QTest::addColumn<QByteArray>("draw");
        QTest::addColumn<Words>("words");
        QTest::newRow("joker, two words") << Exercise::Joker7 << QByteArray("ABCDEF?")
                                          << Words{"ABCDEFG", "ABCDEFH"};
        QTest::newRow("joker standing for A") << Exercise::Joker7 << QByteArray("BCDEFG?")
                                              << Words{"ABCDEFG"};
        QTest::newRow("joker and the board") << Exercise::Joker8 << QByteArray("ABCDEF?+G")
                                             << Words{"ABCDEFGH", "ABCDEFGI"};
        QTest::newRow("joker, the board's letter twice")
            << Exercise::Joker8 << QByteArray("ABCDEF?+H") << Words{"ABCDEFGH"};
        QTest::newRow("seven on eight") << Exercise::SevenOnEight << QByteArray("ABCDEFG_")
                                        << Words{"ABCDEFGH", "ABCDEFGI"};
        QTest::newRow("scrabble") << Exercise::ScrabbleOrNot << QByteArray("ABCDEFG")
                                  << Words{"ABCDEFG"};
        QTest::newRow("hooks at both ends") << Exercise::Hooks << QByteArray("NICHE")
                                            << Words{"ANICHE", "NICHES"};
        QTest::newRow("hooks at the end") << Exercise::Hooks << QByteArray("CHIEN")
                                          << Words{"CHIENS", "CHIENT"};
        QTest::newRow("no hook: « - »") << Exercise::Hooks << QByteArray("ZU") << Words{};
    }
    void eachExerciseAsksItsRacks() {
        QFETCH(Exercise, exercise);
        QFETCH(QByteArray, draw);
        QFETCH(Words, words);
        QCOMPARE(wordsOf(exerciseQuestions(kLexicon, exercise), draw), words);
    }

    // A line a word, « - » for a question of none, as list files are.
    // ACEHIN: 9·2·15·2·8·6 ways; CEHINS and CEHINT: 2·15·2·8·6·6, as many.
    void aRackIsRankedAmongThoseOfItsLength_data() {
        QTest::addColumn<QByteArray>("letters");
        QTest::addColumn<qsizetype>("rank");
        QTest::newRow("most probable") << QByteArray("ACEHIN") << qsizetype(1);
        QTest::newRow("as probable as the next") << QByteArray("CEHINS") << qsizetype(2);
        QTest::newRow("in any order") << QByteArray("CHIENT") << qsizetype(2);
        QTest::newRow("alone of its length") << QByteArray("UZ") << qsizetype(1);
        QTest::newRow("no word") << QByteArray("ACEHIS") << qsizetype(0);
    }
    void aRackIsRankedAmongThoseOfItsLength() {
        QFETCH(QByteArray, letters);
        QFETCH(qsizetype, rank);
        RackRanks ranks(kLexicon);
        QCOMPARE(ranks.rank(letters), rank);
        QCOMPARE(ranks.rank(letters), rank); // the length's ranks kept
    }

    void anExerciseIsAListFile() {
        const Lexicon lexicon({"CHIEN", "CHIENS", "ZU"});
        const BuiltList list = exerciseList(lexicon, Exercise::Hooks);
        QCOMPARE(list.fileName, QStringLiteral("ex-rallonges.txt"));
        QCOMPARE(list.bytes, QByteArray("ZU;-\r\nCHIEN;CHIENS\r\nCHIENS;-\r\n"));
        QCOMPARE(list.draws, 3);
        QCOMPARE(list.words, 1);
        // No rack of seven with a word: « Scrabble ou pas ? » asks nothing
        // rather than racks that all answer « - ».
        QCOMPARE(exerciseList(lexicon, Exercise::ScrabbleOrNot).draws, 0);
    }

    // The most probable first; a rack without a word answers « - »; about
    // half of the racks of « Scrabble ou pas ? » have none.
    void racksComeMostProbableFirst() {
        for (const Exercise exercise : {Exercise::Joker7, Exercise::Joker8, Exercise::SevenOnEight,
                                        Exercise::ScrabbleOrNot, Exercise::Hooks}) {
            const auto questions = exerciseQuestions(kLexicon, exercise, 6);
            QVERIFY(!questions.isEmpty() && questions.size() <= 6);
            for (qsizetype i = 1; i < questions.size(); ++i)
                QVERIFY(questions[i - 1].chance >= questions[i].chance);
        }
        const auto racks = exerciseQuestions(kLexicon, Exercise::ScrabbleOrNot, 6);
        const auto withNone = std::count_if(racks.begin(), racks.end(),
                                            [](const auto& q) { return q.words.isEmpty(); });
        QCOMPARE(withNone, 3);
        for (const ExerciseQuestion& rack : racks) {
            QCOMPARE(rack.draw.size(), 7);
            QCOMPARE(kLexicon.anagrams(QString::fromLatin1(rack.draw)).isEmpty(),
                     rack.words.isEmpty());
        }
    }
};

QTEST_GUILESS_MAIN(TestExercises)
#include "core_exercises.moc"
