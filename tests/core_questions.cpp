// Draws of several words: the lines of a list grouped into questions, an
// answer judged against every word, the score, the criteria and what each word
// gives the memory.

#include "support/testsupport.h"
#include "training/questions.h"
#include "training/training.h"

#include <QtTest>

using namespace tirages;
using namespace tirages::training;

namespace {

// "ACERT:CARTE ECART@1,2" for each question.
QStringList described(const QList<Question>& questions) {
    QStringList out;
    for (const Question& q : questions) {
        QStringList lines;
        for (const qint32 line : q.lines)
            lines << QString::number(line);
        out << QStringLiteral("%1:%2@%3/%4")
                   .arg(q.draw, q.words.join(u' '), lines.join(u','))
                   .arg(q.successes);
    }
    return out;
}

const lists::ListContent kList{{"ACERT", "CARTE"},
                               {"ABERR", "ARBRE"},
                               {"ACERT", "ECART"},
                               {"ACERT", "TRACE"},
                               {"ABELT", "TABLE"}};

} // namespace

class TestQuestions : public QObject {
    Q_OBJECT

private slots:
    void linesThatShareADrawAreOneQuestion() {
        QCOMPARE(
            described(questionsOf(kList)),
            (QStringList{"ACERT:CARTE ECART TRACE@1,3,4/0", "ABERR:ARBRE@2/0", "ABELT:TABLE@5/0"}));
        // Character for character; a word twice counts once, its line kept
        // after the words' own; the lowest success count of the lines.
        const QList<NumberedLine> kept{{{"ACERT", "CARTE"}, 1, 3},
                                       {{"ACERT", "CARTE"}, 2, 1},
                                       {{"ACERT ", "ECART"}, 3, 0},
                                       {{"acert", "TRACE"}, 4, 0},
                                       {{"ACERT", "ECART"}, 7, 2}};
        QCOMPARE(described(questionsOf(kept)),
                 (QStringList{"ACERT:CARTE ECART@1,7,2/1", "ACERT :ECART@3/0", "acert:TRACE@4/0"}));
    }

    // Each case: the words, what is typed, and the marking as
    // "right|missing|extra|words typed".
    void answersAreJudgedAgainstEveryWord_data() {
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("marking");
        const QString three = "CARTE ECART TRACE";
        QTest::newRow("all, in another order") << three << "TRACE CARTE ECART"
                                               << "1|||3";
        QTest::newRow("any case, spaces around") << three << "  trace  Carte ecart "
                                                 << "1|||3";
        QTest::newRow("a word twice") << three << "TRACE CARTE ECART TRACE"
                                      << "1|||3";
        QTest::newRow("an extra word") << three << "TRACE CARTE ECART CRATE"
                                       << "0||CRATE|4";
        QTest::newRow("missing, extra") << three << "ECART CRATE CARTE"
                                        << "0|TRACE|CRATE|3";
        QTest::newRow("nothing typed") << three << ""
                                       << "0|CARTE ECART TRACE||0";
        QTest::newRow("one word, as typed") << "ARBRE"
                                            << "ARBRE"
                                            << "1|||1";
        QTest::newRow("one word, blanks around it are no part of it") << "ARBRE"
                                                                      << " ARBRE "
                                                                      << "1|||1";
        QTest::newRow("one word, in the lists' spelling") << "ARBRE"
                                                         << "arbre"
                                                         << "1|||1";
        QTest::newRow("accents on both sides") << "ÉTÉ CÔTE"
                                               << "cote ÉTÉ"
                                               << "1|||2";
        QTest::newRow("accented words, one wrong") << "ÉTÉ CÔTE"
                                                   << "ETE CÔTES"
                                                   << "0|CÔTE|COTES|2";
        QTest::newRow("one accented word, typed plain") << "ÉTÉ"
                                                        << "ETE"
                                                        << "1|||1";
        // The club's exercises: « - » is the answer of a question of no word,
        // and a word like any other everywhere else.
        QTest::newRow("« - » for no word") << "-" << "-" << "1|||1";
        QTest::newRow("a word where there is none") << "-" << "ABCDEFG" << "0|-|ABCDEFG|1";
        QTest::newRow("« - » where words are") << "CHIENS CHIENT" << "-"
                                               << "0|CHIENS CHIENT|-|1";
        QTest::newRow("« - » beside the words") << "CHIENS CHIENT" << "CHIENT - chiens"
                                                << "0||-|3";
        QTest::newRow("hooks typed as letters alone") << "CHIENS CHIENT" << "S T"
                                                      << "0|CHIENS CHIENT|S T|2";
        QTest::newRow("the rack typed with its joker") << "ARTISTE ATTISER" << "AEIRST? ARTISTE"
                                                       << "0|ATTISER|AEIRST?|2";
    }
    void answersAreJudgedAgainstEveryWord() {
        QFETCH(QString, words);
        QFETCH(QString, typed);
        const Marking m = mark({"X", words.split(u' '), {}, 0, false}, typed);
        QTEST(QStringLiteral("%1|%2|%3|%4")
                  .arg(int(m.right))
                  .arg(m.missing.join(u' '), m.extra.join(u' '))
                  .arg(m.typedWords),
              "marking");
        QCOMPARE(m.found.size() + m.missing.size(), words.split(u' ').size());
    }

    // Text that enters a box otherwise than typed key by key (pasted, dropped,
    // from the search box) is held as typed text is, blanks of any kind
    // between words, and judged so.
    void textIsHeldTheSameHoweverItComesIn_data() {
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QString>("held");
        QTest::addColumn<bool>("right");
        QTest::newRow("small letters") << "faute" << "FAUTE" << true;
        QTest::newRow("accents") << "Fàuté" << "FAUTE" << true;
        QTest::newRow("runs of spaces") << "darne    denar     redan" << "DARNE DENAR REDAN" << true;
        QTest::newRow("tab, non-breaking space")
            << QStringLiteral("darne\tdenar\u00A0redan") << "DARNE DENAR REDAN" << true;
        QTest::newRow("words past the letters of three") << "darne denar redan nadre"
                                                         << "DARNE DENAR REDAN " << true;
    }
    void textIsHeldTheSameHoweverItComesIn() {
        QFETCH(QString, entered);
        QFETCH(QString, held);
        Training t(test::countingSeeds());
        t.start({{"AEFTU", "FAUTE"}, {"ADENR", "DARNE"}, {"ADENR", "DENAR"}, {"ADENR", "REDAN"}});
        const int slot = test::slotShowing(t, held.startsWith(u'F') ? "FAUTE" : "DARNE");
        QVERIFY(slot >= 0);
        t.answerFocused(slot);
        t.answerEdited(slot, entered);
        QCOMPARE(t.state().boxes[std::size_t(slot)].typed, held);
        t.answerEdited(slot, QString());
        t.searchBoxClicked();
        t.searchEdited(entered);
        QCOMPARE(t.screen().searchText.left(held.size()), held);
        t.validate();
        QCOMPARE(t.state().boxes[std::size_t(slot)].typed, held);
        t.correct();
        QTEST(t.state().boxes[std::size_t(slot)].result == SlotResult::Right, "right");
    }

    // A hook's words are longer than their draw: typed whole, one or several.
    void aHooksWordsAreTypedWhole() {
        Training t(test::countingSeeds());
        t.start({{"CHIEN", "CHIENS"}, {"CHIEN", "CHIENT"}, {"NICHE", "NICHES"}, {"ROSE", "ROSE"}});
        const QList<std::pair<const char*, QString>> typed{
            {"CHIENS", "chiens chient"}, {"NICHES", "niches"}, {"ROSE", "roses"}};
        for (const auto& [word, text] : typed) {
            const int slot = test::slotShowing(t, word);
            t.answerFocused(slot);
            t.answerEdited(slot, text);
        }
        const auto typedIn = [&t](const char* word) {
            return t.state().boxes[std::size_t(test::slotShowing(t, word))].typed;
        };
        QCOMPARE(typedIn("CHIENS"), QStringLiteral("CHIENS CHIENT"));
        QCOMPARE(typedIn("NICHES"), QStringLiteral("NICHES"));
        QCOMPARE(typedIn("ROSE"), QStringLiteral("ROSE")); // as long as its draw, as ever
    }

    // The racks of the club's exercises are said with their signs, on their
    // boxes and on the tiles: a screen reader hears « joker ».
    void aJokerIsSaidAsSuch() {
        Training t(test::countingSeeds());
        t.start({{"AEIRST?", "ARTISTE"}, {"AEIRST?", "ATTISER"}, {"ADEIRT?+S", "DISTRAIE"},
                 {"AEINRST_", "ENTRAIES"}});
        const auto spokenOf = [&t](const char* word) {
            return t.screen().slotViews[std::size_t(test::slotShowing(t, word))].spoken;
        };
        QCOMPARE(spokenOf("ARTISTE"), QStringLiteral("Tirage : AEIRST et un joker, 2 mots"));
        QCOMPARE(spokenOf("DISTRAIE"), QStringLiteral("Tirage : ADEIRT+S et un joker"));
        QCOMPARE(spokenOf("ENTRAIES"), QStringLiteral("Tirage : AEINRST et une lettre à trouver"));
        t.answerFocused(test::slotShowing(t, "DISTRAIE"));
        QStringList tiles;
        for (int k = 0; k < t.screen().tileCount; ++k)
            tiles << t.screen().tiles[std::size_t(k)].spoken;
        QVERIFY2(tiles.contains(QStringLiteral("Lettre 7 : joker")), qPrintable(tiles.join(u'|')));
    }

    // The memory's draws come from every list and exercise: each says what it
    // asks, on its box and to a screen reader; a rack that may make no word
    // keeps its count of words until the correction, in a review as in its
    // own exercise.
    void eachDrawSaysWhatItAsks() {
        using lists::QuestionKind;
        const lists::ListContent entries{
            {"ACERT", "CARTE"},    {"ACERT", "ECART"},    {"RUILE", "BRUILE"}, {"RUILE", "TRUILE"},
            {"AEIRST?", "ARTISTE"}, {"AEIRSTX", "-"},     {"AEINRST", "ENTRAIS"},
            {"AEINRST", "TANISER"}};
        lists::AskedKinds review;
        review.said = true;
        review.byDraw = {{"RUILE", QuestionKind::Hooks},
                         {"AEIRST?", QuestionKind::Joker},
                         {"AEIRSTX", QuestionKind::ScrabbleOrNot},
                         {"AEINRST", QuestionKind::ScrabbleOrNot}};
        Training t(test::countingSeeds());
        t.start(entries, review);
        const auto slotOf = [&t](const char* word) {
            return t.screen().slotViews[std::size_t(test::slotShowing(t, word))];
        };
        QCOMPARE(slotOf("CARTE").draw, QStringLiteral("ACERT ×2"));
        QCOMPARE(slotOf("BRUILE").draw, QStringLiteral("RUILE · rallonges ×2"));
        QCOMPARE(slotOf("BRUILE").spoken, QStringLiteral("Tirage : RUILE, rallonges, 2 mots"));
        QVERIFY(slotOf("BRUILE").tallDraw && !slotOf("CARTE").tallDraw); // room for its kind
        QCOMPARE(slotOf("ARTISTE").draw, QStringLiteral("AEIRST? · joker"));
        QCOMPARE(slotOf("-").draw, QStringLiteral("AEIRSTX · scrabble ou pas ?"));
        QCOMPARE(slotOf("ENTRAIS").draw, QStringLiteral("AEINRST · scrabble ou pas ?"));
        QCOMPARE(slotOf("ENTRAIS").spoken,
                 QStringLiteral("Tirage : AEINRST, scrabble ou pas ?"));
        const int both = test::slotShowing(t, "ENTRAIS");
        t.answerFocused(both);
        t.answerEdited(both, "entrais taniser");
        t.correct();
        QCOMPARE(t.screen().slotViews[std::size_t(both)].draw,
                 QStringLiteral("AEINRST · scrabble ou pas ? ×2"));

        // In its own exercise, every rack is one that may make no word: no
        // count and nothing said of it until the correction.
        Training own(test::countingSeeds());
        lists::AskedKinds exercise;
        exercise.all = QuestionKind::ScrabbleOrNot;
        own.start(entries.mid(5), exercise);
        const int slot = test::slotShowing(own, "ENTRAIS");
        QCOMPARE(own.screen().slotViews[std::size_t(slot)].draw, QStringLiteral("AEINRST"));
        QCOMPARE(own.snapshot().kinds, exercise); // kept for a training taken up again
    }

    // A series on a list with a draw of three words: the box takes what they
    // need, « Valider » adds a word, the correction counts words, a wrong
    // answer shows what it missed, and each word is an answer of the memory.
    void aSeriesWithADrawOfThreeWords() {
        Training t(test::countingSeeds());
        t.start(kList);
        QCOMPARE(t.state().entryCount(), 3);
        const int acert = test::slotShowing(t, "ECART");
        const int arbre = test::slotShowing(t, "ARBRE");
        const auto boxOf = [&](int slot) { return t.state().boxes[std::size_t(slot)]; };
        QCOMPARE(t.screen().slotViews[std::size_t(acert)].draw, QStringLiteral("ACERT ×3"));
        QCOMPARE(t.screen().slotViews[std::size_t(acert)].spoken,
                 QStringLiteral("Tirage : ACERT, 3 mots"));
        // Words left, as the launcher counts them, and the draws they make.
        QCOMPARE(t.screen().wordsLeftShown, QStringLiteral("5"));
        QCOMPARE(t.screen().wordsLeftInDraws, QStringLiteral("3 tirages, 5 mots"));

        t.answerFocused(acert);
        t.answerEdited(acert, QString(30, u'X'));
        QCOMPARE(boxOf(acert).typed.size(), 15); // 3 × 5 letters
        t.answerEdited(acert, "TRACE");
        t.searchBoxClicked();
        t.searchEdited("CRATE");
        t.validate();
        QCOMPARE(boxOf(acert).typed, QStringLiteral("TRACE CRATE"));
        t.answerFocused(acert);
        QCOMPARE(t.screen().wordsLine, QStringLiteral("TRACE CRATE"));
        for (int i = 0; i < 9; ++i)
            t.countdownTick();
        test::answerRight(t, arbre);
        t.correct();

        QCOMPARE(t.screen().score, QStringLiteral("1/3 · 2/5 mots"));
        // Where its missing words will not fit, the box says how many, of its
        // own draw, whatever left the list.
        QCOMPARE(t.screen().slotViews[std::size_t(acert)].drawShort,
                 QStringLiteral("ACERT : 2 manquent"));
        const SlotBoxes wrong = boxOf(acert);
        QCOMPARE(wrong.typed, QStringLiteral("TRACE CRATE")); // kept, struck out
        QVERIFY(wrong.struckOut);
        QCOMPARE(t.screen().slotViews[std::size_t(acert)].draw, QStringLiteral("CARTE ECART"));
        QCOMPARE(t.screen().slotViews[std::size_t(acert)].spoken,
                 QStringLiteral("Faux : 1 mot sur 3, manque : CARTE, ECART, en trop : CRATE"));
        t.otherControlFocused();
        t.answerFocused(acert);
        QCOMPARE(t.screen().wordsLine, QStringLiteral("Manque : CARTE, ECART · En trop : CRATE"));
        QCOMPARE(t.screen().tiles[0].caption, QStringLiteral("C")); // CARTE, the first missing

        // Each word an answer: the word found has the box's nine seconds
        // shared between the two words typed.
        QStringList answers;
        for (const SeriesRecord::Answer& a : t.lastSeries().answers) {
            if (a.word.draw == "ACERT")
                answers << QStringLiteral("%1@%2:%3:%4")
                               .arg(a.word.expected)
                               .arg(a.line)
                               .arg(a.right ? "found" : "missed")
                               .arg(a.seconds);
        }
        QCOMPARE(answers, (QStringList{"CARTE@1:missed:9", "ECART@3:missed:9", "TRACE@4:found:5"}));

        // The next series: the three words in another order, in lower case.
        t.newSeries();
        QCOMPARE(t.screen().wordsLeftInDraws, QStringLiteral("2 tirages, 4 mots")); // ARBRE left
        const int again = test::slotShowing(t, "TRACE");
        t.answerEdited(again, "ecart trace carte");
        t.correct();
        QCOMPARE(boxOf(again).result, SlotResult::Right);
        QCOMPARE(t.state().draws(), QStringList{"ABELT"}); // threshold 1: both found left
    }

    // « Eliminer un mot trouvé en moins de N secondes »: a question of k words
    // is fast when its whole answer took less than k × N seconds.
    void theSecondsCriterionCountsEachWord_data() {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<bool>("leaves");
        QTest::newRow("14 s for three words under 5 s") << 14 << true;
        QTest::newRow("15 s") << 15 << false;
    }
    void theSecondsCriterionCountsEachWord() {
        QFETCH(int, seconds);
        Training t(test::countingSeeds());
        t.switchCriterion(); // 5 seconds
        t.start(kList);
        const int acert = test::slotShowing(t, "TRACE");
        t.answerFocused(acert);
        for (int i = 0; i < seconds; ++i)
            t.stopwatchTick();
        t.answerEdited(acert, "CARTE ECART TRACE");
        t.otherControlFocused();
        t.correct();
        QTEST(!t.state().draws().contains("ACERT"), "leaves");
    }
};

QTEST_GUILESS_MAIN(TestQuestions)
#include "core_questions.moc"
