/*
 * Looks up the controls of the training screen and of the launcher by their Qt object names,
 * stopping the test run at once when one is missing, so tests never check for null.
 * `TrainingControls` and `LauncherControls` hold one pointer per control, each filled by a lookup
 * from the `window` pointer when the struct is built. The `ui` overloads build either struct from
 * a pointer, a reference or a `unique_ptr` to the window, so a test writes `ui(window).corriger`
 * whatever it holds. A numbered family such as `tirage(0)`, `tirage(1)` is gathered into an array
 * by `numbered`.
 */
#pragma once

// The controls of the two windows, found as players' tools and screen readers
// find them: by their object names. `ui(window).corriger` reads like the
// manual.

#include "entry/answerbox.h"
#include "entry/tilebutton.h"
#include "screens/launcher.h"
#include "screens/spoken.h"
#include "screens/trainingscreen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <array>
#include <memory>

namespace tirages::test {

// The child of `window` named `name`; the test stops when there is none.
template <typename Control> Control* named(const QObject* window, const QString& name) {
    // Only direct children are searched, so a control inside a group box or tab is not found here;
    // `inside` searches the whole tree instead.
    auto* control = window->findChild<Control*>(name, Qt::FindDirectChildrenOnly);
    // `qFatal` ends the process instead of returning null, so a renamed or missing control fails
    // loudly at lookup rather than as a crash later.
    if (!control)
        qFatal("no control named %s", qPrintable(name));
    return control;
}

// The control named `name` anywhere inside `window` (in a tab, a group).
template <typename Control> Control* inside(const QObject* window, const QString& name) {
    // Without `Qt::FindDirectChildrenOnly`, the search goes through every descendant of `window`.
    auto* control = window->findChild<Control*>(name);
    if (!control)
        qFatal("no control named %s", qPrintable(name));
    return control;
}

// Builds the names "name(0)" to "name(count-1)" and looks each up as a direct child. For example,
// `Frame1` with a count of 3 asks for `Frame1(0)`, `Frame1(1)` and `Frame1(2)`, in that order.
template <typename Control, std::size_t count>
std::array<Control*, count> numbered(const QObject* window, const char* name) {
    std::array<Control*, count> controls{};
    for (std::size_t i = 0; i < count; ++i)
        controls[i] =
            named<Control>(window, QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i));
    return controls;
}

// The training screen's controls.
struct TrainingControls {
    // `window` must stay the first member. Every later initializer reads it, and members are
    // initialized in the order they are declared, so moving it down would make the lookups read an
    // unset pointer.
    const QObject* window;
    std::array<QLineEdit*, training::kSlots> tirage =
        numbered<QLineEdit, training::kSlots>(window, "tirage");
    std::array<entry::AnswerBox*, training::kSlots> solution =
        numbered<entry::AnswerBox, training::kSlots>(window, "solution");
    std::array<QGroupBox*, 3> Frame1 = numbered<QGroupBox, 3>(window, "Frame1");
    std::array<entry::TileButton*, training::kTiles> Command1 =
        numbered<entry::TileButton, training::kTiles>(window, "Command1");
    QPushButton* restart = named<QPushButton>(window, QStringLiteral("restart"));
    QPushButton* corriger = named<QPushButton>(window, QStringLiteral("corriger"));
    entry::AnswerBox* recherche = named<entry::AnswerBox>(window, QStringLiteral("recherche"));
    QPushButton* valider = named<QPushButton>(window, QStringLiteral("valider"));
    QPushButton* Command2 = named<QPushButton>(window, QStringLiteral("Command2"));
    QPushButton* Command5 = named<QPushButton>(window, QStringLiteral("Command5"));
    QPushButton* Command3 = named<QPushButton>(window, QStringLiteral("Command3"));
    QLabel* police = named<QLabel>(window, QStringLiteral("police"));
    QPushButton* Command4 = named<QPushButton>(window, QStringLiteral("Command4"));
    QLabel* Label5 = named<QLabel>(window, QStringLiteral("Label5"));
    QLineEdit* seuiltxt = named<QLineEdit>(window, QStringLiteral("seuiltxt"));
    QLabel* Label6 = named<QLabel>(window, QStringLiteral("Label6"));
    QLabel* Label4 = named<QLabel>(window, QStringLiteral("Label4"));
    QLineEdit* motsleft = named<QLineEdit>(window, QStringLiteral("motsleft"));
    QLabel* nbseries = named<QLabel>(window, QStringLiteral("nbseries"));
    QLabel* voyant = named<QLabel>(window, QStringLiteral("voyant"));
    QLabel* score = named<QLabel>(window, QStringLiteral("score"));
    QLabel* motsreponse = named<QLabel>(window, QStringLiteral("motsreponse"));
    QPlainTextEdit* fiche = named<QPlainTextEdit>(window, QStringLiteral("fiche"));
    QLabel* tps = named<QLabel>(window, QStringLiteral("tps"));
    QLabel* Label3 = named<QLabel>(window, QStringLiteral("Label3"));
    QCheckBox* Check1 = named<QCheckBox>(window, QStringLiteral("Check1"));
    QLabel* Label1 = named<QLabel>(window, QStringLiteral("Label1"));
    QLineEdit* temps = named<QLineEdit>(window, QStringLiteral("temps"));
    QLabel* Label2 = named<QLabel>(window, QStringLiteral("Label2"));
    QLineEdit* tempstot = named<QLineEdit>(window, QStringLiteral("tempstot"));
    QPushButton* quitter = named<QPushButton>(window, QStringLiteral("quitter"));
    // A timer is a `QObject` child of the window rather than a widget, and `findChild` finds it
    // all the same.
    QTimer* Timer1 = named<QTimer>(window, QStringLiteral("Timer1"));
    QTimer* Timer2 = named<QTimer>(window, QStringLiteral("Timer2"));
    QTimer* Timer3 = named<QTimer>(window, QStringLiteral("Timer3"));
};

// The launcher's controls.
struct LauncherControls {
    // `window` must stay first here for the same reason as in `TrainingControls`.
    const QObject* window;
    QLabel* Label1 = named<QLabel>(window, QStringLiteral("Label1"));
    QComboBox* fichier = named<QComboBox>(window, QStringLiteral("fichier"));
    QPushButton* Command1 = named<QPushButton>(window, QStringLiteral("Command1"));
    QPushButton* quitter = named<QPushButton>(window, QStringLiteral("quitter"));
    QPlainTextEdit* Text1 = named<QPlainTextEdit>(window, QStringLiteral("Text1"));
    QLabel* Label2 = named<QLabel>(window, QStringLiteral("Label2"));
    QTimer* Timer1 = named<QTimer>(window, QStringLiteral("Timer1"));
    screens::AlertLabel* message = named<screens::AlertLabel>(window, QStringLiteral("message"));
    QLabel* progress = named<QLabel>(window, QStringLiteral("progress"));
    QPushButton* continuer = named<QPushButton>(window, QStringLiteral("continuer"));
    QPushButton* parcourir = named<QPushButton>(window, QStringLiteral("parcourir"));
    QPushButton* lexique = named<QPushButton>(window, QStringLiteral("lexique"));
    QLabel* lexiqueLigne = named<QLabel>(window, QStringLiteral("lexiqueLigne"));
    QLabel* reviewLine = named<QLabel>(window, QStringLiteral("reviewLine"));
    QPushButton* reviser = named<QPushButton>(window, QStringLiteral("reviser"));
    QPushButton* statistiques = named<QPushButton>(window, QStringLiteral("statistiques"));
    QPushButton* sauvegarde = named<QPushButton>(window, QStringLiteral("sauvegarde"));
};

// `{window}` sets `window` and then runs every member's lookup. Each call therefore searches for
// every control again, and it stops the test if any one of them is missing.
inline TrainingControls ui(const screens::TrainingScreen* window) {
    return {window};
}
inline TrainingControls ui(const screens::TrainingScreen& window) {
    return {&window};
}
inline TrainingControls ui(const std::unique_ptr<screens::TrainingScreen>& window) {
    return {window.get()};
}
inline LauncherControls ui(const screens::Launcher* window) {
    return {window};
}
inline LauncherControls ui(const screens::Launcher& window) {
    return {&window};
}
// This is a template rather than a plain overload because an lvalue `unique_ptr` to a class
// derived from `Launcher` cannot bind to `const std::unique_ptr<screens::Launcher>&`. The
// `enable_if` keeps it to `Launcher` and its subclasses.
template <typename L, typename = std::enable_if_t<std::is_base_of_v<screens::Launcher, L>>>
LauncherControls ui(const std::unique_ptr<L>& window) {
    return {window.get()};
}

} // namespace tirages::test
