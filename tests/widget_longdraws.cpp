// Draws longer than the nine letters the screen was drawn for: each one's
// text whole in its box, and every letter on the tiles, clear of the buttons
// beside them.

#include "entry/wrappingbox.h"
#include "lists/catalogue.h"
#include "support/screenfixture.h"

#include <QFontMetrics>
#include <QStyle>

using namespace tirages;
using tirages::test::ui;

namespace {

// Whether a box shows all its text, on one line or on the lines it cut it
// into, each within the box's frame and margins.
bool whole(const QLineEdit* box) {
    const auto* wrapping = qobject_cast<const entry::WrappingBox*>(box);
    const bool onLines = wrapping && wrapping->showsLines();
    const QStringList lines = onLines ? wrapping->lines() : QStringList{box->text()};
    const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
    const QFontMetrics metrics(onLines ? wrapping->linesFont() : box->font());
    if ((lines.join(u' ') != box->text() && lines.join(QString()) != box->text()) ||
        (lines.size() > 1 && lines.size() * metrics.capHeight() > box->height() - 2 * frame))
        return false;
    return std::all_of(lines.begin(), lines.end(), [&](const QString& line) {
        return metrics.horizontalAdvance(line) <= box->width() - 2 * (frame + 2);
    });
}

// The lines of a shipped list's draw that has the most letters in all its words.
QStringList longestDraw(const QString& path) {
    QFile file(QStringLiteral(TIRAGES_SOURCE_DIR "/") + path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QMap<QString, QStringList> draws;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QString text = QString::fromLatin1(line).trimmed();
        if (text.contains(u';'))
            draws[text.section(u';', 0, 0)] << text;
    }
    QStringList longest;
    for (const QStringList& lines : draws) {
        if (lines.join(QString()).size() > longest.join(QString()).size())
            longest = lines;
    }
    return longest;
}

} // namespace

class TestLongDraws : public QObject {
    Q_OBJECT

private slots:
    void longDrawsAreWholeInTheirBoxesAndOnTheTiles() {
        test::ScreenFixture screen({"AEKMNOOST;MOKONASTE", "AGILRT+EE;GALERIETE", "AEGILNORST;ORIGNALETS",
                                    "EGLRT+AI;GLARTIE", "EGLRT+AI;TRIGALE", "ACDEGHILRUV;DIVULGACHER",
                                    "ABCDEFG+HIJKLMNO;ABCDEFGHIJKLMNO", "ACERT;CARTE",
                                    "ACERT;ECART", "ACERT;TRACE", "ACERT;CRATE", "ACERT;RECTA"});
        const auto controls = ui(screen.form);
        const QRect room = screen.form->rect();
        const QList<QRect> beside = {controls.restart->geometry(), controls.corriger->geometry()};
        for (const auto& [shown, letters] :
             {std::pair{"AEKMNOOST", "AEKMNOOST"}, {"AGILRT+EE", "AGILRTEE"}, {"AEGILNORST", "AEGILNORST"},
              {"EGLRT+AI ×2", "EGLRTAI"}, {"ACDEGHILRUV", "ACDEGHILRUV"},
              {"ABCDEFG+HIJKLMNO", "ABCDEFGHIJKLMNO"}}) {
            const int slot = screen.slotOf(QString::fromUtf8(shown));
            QVERIFY2(slot >= 0, shown);
            const QLineEdit* box = controls.tirage[static_cast<std::size_t>(slot)];
            QVERIFY2(whole(box), shown);
            QCOMPARE(box->toolTip(), QString::fromUtf8(shown));

            QTest::mouseClick(controls.solution[static_cast<std::size_t>(slot)], Qt::LeftButton);
            const int count = std::max(training::kTiles, static_cast<int>(QString(letters).size()));
            QString onTiles;
            for (int k = 0; k < training::kMostTiles; ++k) {
                const auto* tile =
                    test::named<entry::TileButton>(screen.form.get(), QStringLiteral("Command1(%1)").arg(k));
                QCOMPARE(tile->isVisible(), k < count);
                if (!tile->isVisible())
                    continue;
                onTiles += tile->text();
                QVERIFY(room.contains(tile->geometry()));
                for (const QRect& button : beside)
                    QVERIFY2(!button.intersects(tile->geometry()), shown);
                QVERIFY(QFontMetrics(tile->font()).horizontalAdvance(tile->text()) + 4 <=
                        tile->width());
            }
            QCOMPARE(onTiles, QString(letters));
        }

        // Corrected with nothing typed: each draw box holds its missing words,
        // whole; the line under the tiles says what a box missed, on its own
        // lines, clear of the score, the clocks and « Valider ».
        const int several = screen.slotOf(QStringLiteral("ACERT ×5"));
        QVERIFY(several >= 0);
        auto* answer = controls.solution[static_cast<std::size_t>(several)];
        QTest::mouseClick(answer, Qt::LeftButton);
        QTest::keyClicks(answer, "caret");
        QTest::keyClick(answer, Qt::Key_F12);
        for (const QLineEdit* box : controls.tirage) {
            QVERIFY2(whole(box), qPrintable(box->text()));
        }
        QTest::mouseClick(controls.solution[0], Qt::LeftButton);
        QTest::mouseClick(answer, Qt::LeftButton);
        const QLabel* line = controls.motsreponse;
        QVERIFY(line->isVisible() && line->text().startsWith(QStringLiteral("Manque")));
        QVERIFY2(line->heightForWidth(line->width()) <= line->height(), qPrintable(line->text()));
        for (const QWidget* other : std::initializer_list<const QWidget*>{
                 controls.score, controls.tps, controls.temps, controls.tempstot,
                 controls.valider, controls.corriger})
            QVERIFY2(!other->isVisible() || !other->geometry().intersects(line->geometry()),
                     qPrintable(other->objectName()));
    }

    // Each shipped list's longest draw on one screen, an answer of five words
    // of eight letters typed into one box: all whole while the series runs and
    // once corrected, when the box read is picked and when it is not.
    // The count of words left of the longest list a file may hold (100000
    // lines), whole in its box at the screen's size and enlarged.
    void aCountOfAHundredThousandWordsIsWhole() {
        QStringList lines;
        for (int d = 0; d < 10000; ++d) {
            for (int w = 0; w < 10; ++w)
                lines << QStringLiteral("D%1;W%1X%2").arg(d).arg(w);
        }
        test::ScreenFixture screen(lines);
        const QLineEdit* count = ui(screen.form).motsleft;
        QCOMPARE(count->text(), QStringLiteral("100000"));
        QVERIFY(whole(count));
        screen.form->resize(screen.form->size() * 3 / 2);
        QVERIFY(whole(count));
    }

    void theLongestShippedDrawsAndAnswersAreWhole() {
        QStringList lines;
        for (const lists::CatalogueList& list : lists::catalogue())
            lines << longestDraw(list.path);
        test::ScreenFixture screen(lines);
        const auto controls = ui(screen.form);
        auto* typed = controls.solution[0];
        QTest::mouseClick(typed, Qt::LeftButton);
        QTest::keyClicks(typed, "abaisser acajoues acalcule acanthes acariens");
        const QLabel* line = controls.motsreponse;
        const auto lineIsWhole = [line] {
            return !line->isVisible() || line->heightForWidth(line->width()) <= line->height();
        };
        QVERIFY2(lineIsWhole(), qPrintable(line->text()));
        QTest::keyClick(typed, Qt::Key_Return); // on to the next box
        QVERIFY(!typed->hasFocus());
        const auto notWhole = [&]() -> QString {
            for (std::size_t s = 0; s < controls.tirage.size(); ++s) {
                for (const QLineEdit* box : {controls.tirage[s], static_cast<QLineEdit*>(controls.solution[s])}) {
                    if (!whole(box))
                        return box->text();
                }
            }
            return lineIsWhole() ? QString() : line->text();
        };
        QCOMPARE(notWhole(), QString());
        QTest::keyClick(screen.focused(), Qt::Key_F12);
        QCOMPARE(notWhole(), QString());
        for (int s = 0; s < static_cast<int>(lines.size()) && s < training::kSlots; ++s) {
            QTest::mouseClick(controls.solution[static_cast<std::size_t>(s)], Qt::LeftButton);
            QCOMPARE(notWhole(), QString());
        }
        // Twelve words missed: too many for the box, which says how many; the
        // line under the tiles and the tooltip name them.
        const auto twelve = std::find_if(controls.tirage.begin(), controls.tirage.end(),
                                         [](const QLineEdit* box) {
                                             return box->toolTip().endsWith(u" VRAIES");
                                         });
        QVERIFY(twelve != controls.tirage.end());
        QCOMPARE((*twelve)->text(), QStringLiteral("AEIRSV : 12 manquent"));
        QCOMPARE((*twelve)->toolTip().count(u' '), 11);
        QTest::mouseClick(controls.solution[static_cast<std::size_t>(twelve - controls.tirage.begin())],
                          Qt::LeftButton);
        QVERIFY2(line->text().startsWith(QStringLiteral("Manque : AVISER, ")), qPrintable(line->text()));
    }
};

QTEST_MAIN(TestLongDraws)
#include "widget_longdraws.moc"
