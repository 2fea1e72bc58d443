// Draws longer than the nine letters the screen was drawn for: each one's
// text whole in its box, and every letter on the tiles, clear of the buttons
// beside them.

#include "support/screenfixture.h"

#include <QFontMetrics>
#include <QStyle>

using namespace tirages;
using tirages::test::ui;

namespace {

// The width a line edit leaves its text.
int textRoom(const QLineEdit* box) {
    const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
    return box->width() - 2 * (frame + 2);
}

} // namespace

class TestLongDraws : public QObject {
    Q_OBJECT

private slots:
    void longDrawsAreWholeInTheirBoxesAndOnTheTiles() {
        test::ScreenFixture screen({"AEKMNOOST;MOKONASTE", "AGILRT+EE;GALERIETE",
                                    "EGLRT+AI;GLARTIE", "EGLRT+AI;TRIGALE", "ACDEGHILRUV;DIVULGACHER",
                                    "ABCDEFG+HIJKLMNO;ABCDEFGHIJKLMNO"});
        const auto controls = ui(screen.form);
        const QRect room = screen.form->rect();
        const QList<QRect> beside = {controls.restart->geometry(), controls.corriger->geometry()};
        for (const auto& [shown, letters] :
             {std::pair{"AEKMNOOST", "AEKMNOOST"}, {"AGILRT+EE", "AGILRTEE"},
              {"EGLRT+AI ×2", "EGLRTAI"}, {"ACDEGHILRUV", "ACDEGHILRUV"},
              {"ABCDEFG+HIJKLMNO", "ABCDEFGHIJKLMNO"}}) {
            const int slot = screen.slotOf(QString::fromUtf8(shown));
            QVERIFY2(slot >= 0, shown);
            const QLineEdit* box = controls.tirage[static_cast<std::size_t>(slot)];
            QVERIFY2(QFontMetrics(box->font()).horizontalAdvance(box->text()) <= textRoom(box),
                     shown);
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
    }
};

QTEST_MAIN(TestLongDraws)
#include "widget_longdraws.moc"
