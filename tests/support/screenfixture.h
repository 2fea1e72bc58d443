/*
 * Builds a training screen for a widget test from a few "draw;solution" lines. The lines are
 * written as a list file in a fresh working folder, and the screen is made with counting seeds and
 * shown, with its beep counted. The constructor then waits for the screen to be the active window,
 * reads the file back through the list reader and starts the screen on its entries. The remaining
 * members read the screen's draw boxes and the application's focus once it runs.
 */
#pragma once

// A training screen shown and active, started on a list written for the test.

#include "entry/answerbox.h"
#include "entry/tilebutton.h"
#include "screens/colours.h"
#include "screens/fonts.h"
#include "screens/trainingscreen.h"
#include "support/controls.h"
#include "support/testsupport.h"
#include "support/widgetsupport.h"

#include <QLineEdit>
#include <QtTest>
#include <memory>

namespace tirages::test {

class ScreenFixture {
public:
    // Entries as "draw;solution" lines.
    explicit ScreenFixture(const QStringList& lines) {
        screens::installFontSubstitutions();
        QByteArray bytes;
        for (const QString& line : lines)
            bytes += line.toLatin1() + "\r\n";
        m_folder.write("list.txt", bytes);
        form = std::make_unique<screens::TrainingScreen>(countingSeeds());
        form->setBeep([this] { ++beeps; });
        form->show();
        form->activateWindow();
        // On failure QVERIFY records it and returns from the constructor, leaving the screen
        // unstarted.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        // The relative path resolves because the working folder has made its temporary directory
        // current.
        const lists::ListResult list = lists::readList(QStringLiteral("list.txt"));
        QVERIFY(list.ok());
        form->start(*lists::listEntries(list));
    }

    // The slot whose draw box shows `draw`, or -1.
    int slotOf(const QString& draw) const {
        for (int s = 0; s < training::kSlots; ++s) {
            if (ui(form).tirage[s]->text() == draw)
                return s;
        }
        return -1;
    }

    QWidget* focused() const { return QApplication::focusWidget(); }

    QColor colourOf(const QWidget* widget) const { return test::background(widget); }

    // Declared before `form`, so the folder exists while the screen is built and is removed only
    // after the screen is destroyed.
    WorkingFolder m_folder;
    std::unique_ptr<screens::TrainingScreen> form;
    int beeps = 0;
};

} // namespace tirages::test
