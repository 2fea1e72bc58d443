// The 17 lists built from a lexicon: the shipped one with its classes, a
// player's word file that takes its classes from the shipped one, the new
// words of an edition, a player's own words; and the lexicon file's versions.

#include "lexicon/lexiconfile.h"
#include "lexicon/listbuilder.h"
#include "lists/plainwords.h"
#include "session/lexiconlists.h"

#include <QTemporaryDir>
#include <QtTest>
#include <functional>

using namespace tirages;
using namespace tirages::lexicon;

namespace {

// The lexicon the program ships, in small: headwords with their classes,
// forms that are no headword (CHINE, TRACE, CHIENS).
const Lexicon& shipped() {
    static const Lexicon lexicon = [] {
        const auto read = parseLexicon("tirages-lexique 2\n"
                                       "0Aev\n0ABOTAGESe\n0BOUTEILLEe\n0CASTORe\n1HEVALe\n"
                                       "2IENe\n5S\n3NE\n0DORMIRei\n0ECARTe\n0KAYAKe\n"
                                       "0NICHEe\n0RENARDe\n0SABOTAGEe\n"
                                       "0TRACE\n5Ret\n0VITEev\n0ZEBREe\n",
                                       QStringLiteral("lexique.lex"));
        return *read;
    }();
    return lexicon;
}

Lexicon wordFile(const QByteArray& words) {
    return *parseLexicon(words, QStringLiteral("mots.txt"));
}

// Each list's lines, sorted, as "DRAW;WORD".
QMap<QString, QStringList> linesOf(const BuiltLists& built) {
    QMap<QString, QStringList> lines;
    for (const BuiltList& list : built.lists) {
        QStringList these = QString::fromLatin1(list.bytes).split(QStringLiteral("\r\n"));
        if (!list.bytes.endsWith("\r\n") && !list.bytes.isEmpty())
            these << QStringLiteral("(no CR LF at the end)");
        these.removeLast();
        these.sort();
        if (!these.isEmpty())
            lines.insert(list.fileName, these);
    }
    return lines;
}

using Build = std::function<BuiltLists()>;
using Lines = QMap<QString, QStringList>;

} // namespace

class TestListBuilder : public QObject {
    Q_OBJECT

private slots:
    void listsOfALexicon_data() {
        QTest::addColumn<Build>("build");
        QTest::addColumn<Lines>("lists"); // every list that is not empty
        QTest::addColumn<int>("unclassified");

        const QString board = lists::drawOf("ABOTAGES");
        const Lines shippedLists = {
            {"2-4l_tir.txt", {"EITV;VITE"}},
            {"5l_tir.txt",
             {"AAKKY;KAYAK", "ACERT;ECART", "ACERT;TRACE", "BEERZ;ZEBRE", "CEHIN;CHIEN",
              "CEHIN;CHINE", "CEHIN;NICHE"}},
            {"6l_tir_a.txt", {}}, // five draws in three series: seriesSplitAndOrder
            {"8l_tir_a.txt", {board + ";ABOTAGES", board + ";SABOTAGE"}},
            {"9l_tir.txt", {lists::drawOf("BOUTEILLE") + ";BOUTEILLE"}},
            {"2-6lc_tir.txt", {"AAKKY;KAYAK", "BEERZ;ZEBRE"}},
            {"vbi_tir.txt", {"DIMORR;DORMIR"}},
            {"vbt_tir.txt", {"ACERRT;TRACER"}},
            {"inv_tir.txt", {"A;A", "EITV;VITE"}},
        };
        QTest::newRow("the shipped lexicon")
            << Build([] { return buildLists({shipped()}); }) << shippedLists << 0;

        // CHINE and TRACE are forms the player's lexicon lacks; ZOUK a word
        // the shipped one does not know; CHIENS a form, no headword.
        const Lexicon& classes = shipped();
        QTest::newRow("a player's lexicon, classes from the shipped one")
            << Build([&classes] {
                   static const Lexicon own = wordFile("chien\nniche\nchiens\nécart\ntracer\n"
                                                       "dormir\nvite\nzouk\n");
                   return buildLists({own, &classes});
               })
            << Lines{
                   {"2-4l_tir.txt", {"EITV;VITE", "KOUZ;ZOUK"}},
                   {"5l_tir.txt", {"ACERT;ECART", "CEHIN;CHIEN", "CEHIN;NICHE"}},
                   {"6l_tir_a.txt", {}}, // TRACER and DORMIR
                   {"2-6lc_tir.txt", {"KOUZ;ZOUK"}},
                   {"vbi_tir.txt", {"DIMORR;DORMIR"}},
                   {"vbt_tir.txt", {"ACERRT;TRACER"}},
                   {"inv_tir.txt", {"EITV;VITE"}},
               }
            << 1;
        QTest::newRow("a player's lexicon, no classes known")
            << Build([] {
                   static const Lexicon own = wordFile("CHIEN\nCHIENS\nDORMIR\n");
                   return buildLists({own});
               })
            << Lines{{"5l_tir.txt", {"CEHIN;CHIEN"}},
                                          {"6l_tir_a.txt", {}}}
            << 3;
        // The new edition adds NICHE and ZOUK and drops VITE: NICHE's draw
        // still expects CHIEN.
        QTest::newRow("the new words of an edition")
            << Build([&classes] {
                   static const Lexicon before = wordFile("chien\nvite\ndormir\n");
                   static const Lexicon now = wordFile("chien\nniche\ndormir\nzouk\n");
                   return buildLists({now, &classes, &before});
               })
            << Lines{{"2-4l_tir.txt", {"KOUZ;ZOUK"}},
                                          {"5l_tir.txt", {"CEHIN;CHIEN", "CEHIN;NICHE"}},
                                          {"2-6lc_tir.txt", {"KOUZ;ZOUK"}}}
            << 1;
        // CHINE, a form the shipped lexicon knows as no headword, is new,
        // and its letters are those of CHIEN, an old headword: still asked.
        QTest::newRow("a new form among an old headword's letters")
            << Build([&classes] {
                   static const Lexicon before = wordFile("chien\nvite\n");
                   static const Lexicon now = wordFile("chien\nchine\nvite\n");
                   return buildLists({now, &classes, &before});
               })
            << Lines{{"5l_tir.txt", {"CEHIN;CHIEN", "CEHIN;CHINE"}}} << 0;
        // A player's own words come with every form of their letters.
        QTest::newRow("a player's own words")
            << Build([] {
                   static const QList<QByteArray> own = {"CHINE", "KAYAK", "CHINE", "WOK"};
                   return buildLists({shipped(), nullptr, nullptr, &own});
               })
            << Lines{
                   {"2-4l_tir.txt", {"KOW;WOK"}},
                   {"5l_tir.txt", {"AAKKY;KAYAK", "CEHIN;CHIEN", "CEHIN;CHINE", "CEHIN;NICHE"}},
                   {"2-6lc_tir.txt", {"AAKKY;KAYAK", "KOW;WOK"}}}
            << 1;
    }

    void listsOfALexicon() {
        QFETCH(Build, build);
        QFETCH(Lines, lists);
        QFETCH(int, unclassified);
        const BuiltLists built = build();
        const QMap<QString, QStringList> got = linesOf(built);
        QCOMPARE(built.unclassified, unclassified);
        for (auto [name, lines] : lists.asKeyValueRange()) {
            if (lines.isEmpty()) // a series split: checked below
                continue;
            QCOMPARE(got.value(name), lines);
        }
        QStringList unexpected;
        for (const QString& name : got.keys()) {
            if (!lists.contains(name) && !name.contains(QStringLiteral("_b.")) &&
                !name.contains(QStringLiteral("_c.")))
                unexpected << name;
        }
        QCOMPARE(unexpected, QStringList());
        for (const BuiltList& list : built.lists)
            QCOMPARE(list.words, got.value(list.fileName).size());
    }

    // Six letters in three series of nearly equal numbers of draws, each
    // draw in one series, in an order that is the same every time.
    void seriesSplitAndOrder() {
        const BuiltLists built = buildLists({shipped()});
        const BuiltLists again = buildLists({shipped()});
        QList<qsizetype> draws;
        QStringList six;
        for (int i = 0; i < kBuiltLists; ++i) {
            QCOMPARE(built.lists[i].bytes, again.lists[i].bytes);
            if (built.lists[i].fileName.startsWith(QStringLiteral("6l_tir_"))) {
                draws << built.lists[i].draws;
                six += linesOf(built).value(built.lists[i].fileName);
            }
        }
        QCOMPARE(draws, (QList<qsizetype>{2, 2, 1}));
        six.sort();
        QCOMPARE(six, (QStringList{"ACEHLV;CHEVAL", "ACERRT;TRACER", "ACORST;CASTOR",
                                   "ADENRR;RENARD", "DIMORR;DORMIR"}));
    }

    void newWordsAndRemovedOnes() {
        const Lexicon before = wordFile("chien\nvite\ndormir\n");
        const Lexicon now = wordFile("chien\nniche\ndormir\nzouk\n");
        const BuiltLists built = buildLists({now, &shipped(), &before});
        QCOMPARE(built.newWords, 2);
        QCOMPARE(built.removed, QStringList{"VITE"});
        const BuiltLists same = buildLists({now, &shipped(), &now});
        QCOMPARE(same.newWords, 0);
        QVERIFY(std::all_of(same.lists.begin(), same.lists.end(),
                            [](const BuiltList& list) { return list.bytes.isEmpty(); }));
    }

    // Version 1 holds words alone, version 2 their classes too; what is
    // written is read back the same.
    void lexiconFileVersions_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("words");   // WORD:classes
        QTest::addColumn<bool>("readable");
        QTest::newRow("version 1") << QByteArray("tirages-lexique 1\n0CHIEN\n5S\n3NE\n")
                                   << QStringList{"CHIEN:0", "CHIENS:0", "CHINE:0"} << true;
        QTest::newRow("version 2")
            << QByteArray("tirages-lexique 2\n0Aev\n0CHIENe\n5S\n0TRACERet\n")
            << QStringList{"A:9", "CHIEN:1", "CHIENS:0", "TRACER:3"} << true;
        QTest::newRow("an unknown mark") << QByteArray("tirages-lexique 2\n0CHIENx\n")
                                         << QStringList{} << false;
        QTest::newRow("a class without a headword")
            << QByteArray("tirages-lexique 2\n0CHIENt\n") << QStringList{} << false;
        QTest::newRow("version 3, with its count")
            << QByteArray("tirages-lexique 3 4\n0Aev\n0CHIENe\n5S\n0TRACERet\n")
            << QStringList{"A:9", "CHIEN:1", "CHIENS:0", "TRACER:3"} << true;
        // A file cut short, or a word that is not all capitals, is damaged:
        // nothing is left out unsaid.
        QTest::newRow("cut short") << QByteArray("tirages-lexique 3 5\n0Aev\n0CHIENe\n5S\n0TRACERet\n")
                                   << QStringList{} << false;
        QTest::newRow("a count that is none") << QByteArray("tirages-lexique 3 x\n0CHIEN\n")
                                              << QStringList{} << false;
        QTest::newRow("a NUL in a word") << QByteArray("tirages-lexique 2\n0CHI\0EN\n", 26)
                                         << QStringList{} << false;
        QTest::newRow("a ; in a word") << QByteArray("tirages-lexique 2\n0CHI;EN\n")
                                       << QStringList{} << false;
        QTest::newRow("a later version") << QByteArray("tirages-lexique 4\n0CHIEN\n")
                                         << QStringList{} << false;
    }

    void lexiconFileVersions() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, words);
        QFETCH(bool, readable);
        const Result<Lexicon> read = parseLexicon(bytes, QStringLiteral("lexique.lex"));
        QCOMPARE(read.ok(), readable);
        if (!readable) {
            QVERIFY(read.why().contains(QStringLiteral("abîmé")));
            return;
        }
        QStringList got;
        for (qsizetype i = 0; i < read->size(); ++i)
            got << QString::fromLatin1(read->wordAt(i)) + u':' + QString::number(read->classesAt(i));
        QCOMPARE(got, words);
        if (bytes.startsWith("tirages-lexique 3"))
            QCOMPARE(lexiconBytes(*read), bytes);
    }

    // A player's word file written as a lexicon: the classes the shipped one
    // knows, a word it does not know as a headword of none.
    void aPlayersLexiconWrittenWithItsClasses() {
        const Lexicon own = wordFile("tracer\nchiens\nzouk\n");
        QCOMPARE(lexiconBytes(own, &shipped()),
                 QByteArray("tirages-lexique 3 3\n0CHIENS\n0TRACERet\n0ZOUKe\n"));
    }

    void writtenWholeIntoAFolder() {
        QTemporaryDir dir;
        const BuiltLists built = buildLists({shipped()});
        const QString folder = dir.filePath(QStringLiteral("listes/neuves"));
        QVERIFY(writeLists(built, folder));
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), kBuiltLists);
        QFile five(QDir(folder).filePath(QStringLiteral("5l_tir.txt")));
        QVERIFY(five.open(QIODevice::ReadOnly));
        QCOMPARE(five.readAll(), built.lists[1].bytes);
        // A folder that is a file cannot hold them: said, naming it.
        QFile blocker(dir.filePath(QStringLiteral("fichier")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const auto refused = writeLists(built, blocker.fileName() + QStringLiteral("/listes"));
        QVERIFY(!refused);
        QVERIFY2(refused.why().startsWith(QStringLiteral("Les listes ne sont pas écrites : ")),
                 qPrintable(refused.why()));
    }

    // The lists of a player's lexicon in the data folder: built once, taken
    // again while their files are as they were, built anew when one changed
    // or when a build was cut short, kept for the run when the folder cannot
    // be written.
    void aPlayersListsKeptBesideTheData() {
        QTemporaryDir dir;
        const auto write = [&dir](const QString& name, const QByteArray& bytes) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        };
        write("officiel.txt", "chien\nzouk\n");
        write("lexique.lex", "tirages-lexique 2\n0CHIENe\n");
        const session::LexiconFiles files{dir.filePath("officiel.txt"), {}, dir.filePath("lexique.lex")};
        const QString folder = dir.filePath("listes-lexique");
        const auto five = [&folder] {
            QFile file(QDir(folder).filePath(QStringLiteral("5l_tir.txt")));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
        };
        const Lexicon own = wordFile("chien\nzouk\n");
        QVERIFY(!session::builtLists(files, folder));
        session::LexiconLists lists = session::listsOf(files, session::listsStamp(files), own, shipped(), nullptr, folder);
        QCOMPARE(lists.folder, folder);
        QCOMPARE(lists.unclassified, 1);
        QVERIFY(lists.notKept.isEmpty());
        QCOMPARE(five(), QByteArray("CEHIN;CHIEN\r\n"));

        // Taken as they are: another lexicon read from the same files builds nothing.
        lists = session::listsOf(files, session::listsStamp(files), wordFile("niche\n"), shipped(), nullptr, folder);
        QCOMPARE(five(), QByteArray("CEHIN;CHIEN\r\n"));
        QCOMPARE(session::builtLists(files, folder)->unclassified, 1);

        // The file changed while it was read: the lists are those of what
        // was read, stamped so; the next look builds them again.
        const QByteArray readAs = session::listsStamp(files);
        write("officiel.txt", "chien\nniche\nzouk\nzut\n");
        lists = session::listsOf(files, readAs, own, shipped(), nullptr, folder);
        QVERIFY(!session::builtLists(files, folder));
        // The exercises alike.
        const QString exercises = dir.filePath("exercices");
        session::exercisesOf(session::exercisesStamp(files.lexicon), own, exercises);
        QVERIFY(session::builtExercises(files.lexicon, exercises));
        // Counts edited in the stamp that its files belie: built again.
        QFile stamp(QDir(exercises).filePath("construites-depuis.txt"));
        QVERIFY(stamp.open(QIODevice::ReadWrite));
        const QByteArray stamped = stamp.readAll();
        QVERIFY(stamp.resize(0) && stamp.seek(0));
        stamp.write(stamped.left(stamped.indexOf("questions")) + "questions 0 0 0 0 0\n");
        stamp.close();
        QVERIFY(!session::builtExercises(files.lexicon, exercises));
        const QByteArray exercisesReadAs = session::exercisesStamp(files.lexicon);
        write("officiel.txt", "chien\nniche\nzouk\nzuts\n");
        session::exercisesOf(exercisesReadAs, own, exercises);
        QVERIFY(!session::builtExercises(files.lexicon, exercises));

        // The file changed: built anew.
        write("officiel.txt", "chien\nniche\nzouk\n");
        QVERIFY(!session::builtLists(files, folder));
        lists = session::listsOf(files, session::listsStamp(files), wordFile("chien\nniche\nzouk\n"), shipped(), nullptr, folder);
        QCOMPARE(five(), QByteArray("CEHIN;CHIEN\r\nCEHIN;NICHE\r\n"));

        // A build cut short leaves no stamp: built again.
        QVERIFY(QFile::remove(QDir(folder).filePath("construites-depuis.txt")));
        QVERIFY(QFile::remove(QDir(folder).filePath("5l_tir.txt")));
        QVERIFY(!session::builtLists(files, folder));
        lists = session::listsOf(files, session::listsStamp(files), wordFile("chien\nniche\nzouk\n"), shipped(), nullptr, folder);
        QCOMPARE(five(), QByteArray("CEHIN;CHIEN\r\nCEHIN;NICHE\r\n"));

        // A stamp that cannot be removed (a folder of its name): not built
        // over, but for this run, and said.
        const QString stuck = dir.filePath("stamp-stuck");
        QVERIFY(QDir().mkpath(stuck + "/construites-depuis.txt/x"));
        lists = session::listsOf(files, session::listsStamp(files), wordFile("chien\n"), shipped(),
                                 nullptr, stuck);
        QVERIFY2(lists.notKept.endsWith("construites-depuis.txt ne peut pas être supprimé."),
                 qPrintable(lists.notKept));
        QVERIFY(lists.runFolder && lists.folder == lists.runFolder->path());

        // A folder that cannot be written: the lists are made for this run,
        // and the launcher can say why.
        write("bloque", "");
        const QString blocked = dir.filePath("bloque/listes");
        lists = session::listsOf(files, session::listsStamp(files), wordFile("chien\n"), shipped(), nullptr, blocked);
        QVERIFY2(lists.notKept.startsWith("Les listes ne sont pas écrites : "), qPrintable(lists.notKept));
        QVERIFY(lists.runFolder && lists.folder == lists.runFolder->path());
        QCOMPARE(QDir(lists.folder).entryList({"*_tir*.txt"}, QDir::Files).size(), kBuiltLists);
    }
};

QTEST_GUILESS_MAIN(TestListBuilder)
#include "core_listbuilder.moc"
