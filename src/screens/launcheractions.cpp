// What the launcher's buttons do: a list started, taken up, reviewed or
// chosen in the file dialog; the statistics and « Sauvegarde »; the farewell
// and the end of the program. How the launcher is made is in launcher.cpp.

#include "files.h"
#include "lexicon/completion.h"
#include "screens/carry.h"
#include "screens/geometry.h"
#include "screens/launcher.h"
#include "screens/trainingscreen.h"
#include "session/carrying.h"
#include "session/sittings.h"
#include "texts.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QTimer>
#include <QVBoxLayout>

namespace tirages::screens {
namespace layout = screens::launcherLayout;

bool Launcher::confirmRestart(const QString& question) {
    namespace say = texts::progress;
    QMessageBox box(QMessageBox::Question, say::restartTitle, question, QMessageBox::NoButton,
                    this);
    QPushButton* restartList = box.addButton(say::restartButton, QMessageBox::DestructiveRole);
    box.setDefaultButton(box.addButton(say::cancelButton, QMessageBox::RejectRole));
    box.exec();
    return box.clickedButton() == restartList;
}

// The list is read before the training screen is shown: one that cannot be
// read is reported here, and the training in memory stays as it was.
void Launcher::launchClicked() {
    if (const auto question = m_sittings.restartQuestion(); question && !confirmRestart(*question))
        return;
    setCursor(Qt::WaitCursor);
    const Result<lists::ListFile> file = m_sittings.launch();
    unsetCursor();
    if (!file)
        return tell(file.failure());
    if (!file->leftOut.isEmpty() || !file->fromLexicon.isEmpty())
        tellBeforeTraining(*file);
    train(*file, {});
}

void Launcher::train(const lists::ListFile& file, const lists::ListId& list) {
    m_sittings.lexicons().prefetch(); // for the word sheets
    TrainingScreen& training = trainingScreenMade();
    training.setWindowTitle(list.fromMemory() ? texts::memoryTrainingTitle(list.caption())
                                              : texts::trainingTitle);
    training.setBusy();
    showTraining(training);
    hide(); // before a long start: never both windows on the screen
    training.start(file.entries, file.kinds);
}

void Launcher::reviewClicked() {
    const Result<lists::ListFile> file = m_sittings.review();
    if (!file)
        return tell(file.failure());
    train(*file, lists::ListId::of(lists::ListId::Kind::Reviews));
}

// A plain word list trains on its words that make a draw of their own, and
// on the lexicon's other words of their letters: the player is told which
// were left out and which were added before the training starts.
void Launcher::tellBeforeTraining(const lists::ListFile& file) {
    namespace say = texts::listMessages;
    QStringList told;
    if (!file.leftOut.isEmpty())
        told << lists::leftOutReport(file.leftOut);
    if (!file.fromLexicon.isEmpty())
        told << lexicon::completionReport(file.fromLexicon);
    told << say::trainedOn.arg(texts::counted(file.entries.size(), texts::words));
    QMessageBox box(QMessageBox::Information,
                    file.leftOut.isEmpty() ? texts::lexicon::addedTitle : say::leftOutTitle,
                    told.join(u'\n'), QMessageBox::NoButton, this);
    box.setDefaultButton(box.addButton(say::startButton, QMessageBox::AcceptRole));
    box.exec();
}

void Launcher::continueClicked() {
    const Result<training::TrainingSnapshot> kept = m_sittings.continueTraining();
    if (!kept)
        return tell(kept.failure());
    TrainingScreen& training = trainingScreenMade();
    training.setWindowTitle(texts::trainingTitle);
    training.setBusy();
    showTraining(training);
    hide();
    training.resume(*kept);
}

// The desktop's file dialog, in the folder used last; the file chosen goes
// into the list box, ready for "LANCER".
void Launcher::browseClicked() {
    namespace say = texts::browsing;
    auto* dialog =
        new QFileDialog(this, say::title, m_listFolder.folder(QDir::homePath()), say::filter);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString& path) {
        const Result<Done> kept = m_listFolder.chosen(path);
        m_listBox->setEditText(QDir::toNativeSeparators(path));
        m_launchButton->setFocus(Qt::OtherFocusReason);
        // Trained words waiting to be kept are what the launcher speaks of.
        if (!kept && !m_sittings.saves().pending())
            tell(kept.failure());
    });
    dialog->open();
}

// A small window that offers the lexicon shipped, a word file, or the new
// words of an edition (its word file, then the previous one's); the files are
// chosen in the desktop's file dialog, then read and their lists built while
// the launcher goes on.
void Launcher::lexiconClicked() {
    namespace say = texts::lexicon;
    session::Lexicons& lexicons = m_sittings.lexicons();
    const QString chosen = lexicons.chosen().lexicon;
    const QString previous = lexicons.chosen().previous;
    const QString current = chosen.isEmpty() ? say::current.arg(say::currentShipped)
                            : previous.isEmpty()
                                ? say::current.arg(QFileInfo(chosen).fileName())
                                : say::currentWithPrevious.arg(QFileInfo(chosen).fileName(),
                                                               QFileInfo(previous).fileName());
    auto* box = new QMessageBox(QMessageBox::Question, say::title,
                                say::explanation + QStringLiteral("\n\n") + current,
                                QMessageBox::NoButton, this);
    box->setObjectName(QStringLiteral("lexiqueChoix"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* shipped = box->addButton(say::bundled, QMessageBox::AcceptRole);
    QPushButton* ownFile = box->addButton(say::ownFile, QMessageBox::ActionRole);
    QPushButton* newWords = box->addButton(say::newWordsButton, QMessageBox::ActionRole);
    newWords->setObjectName(QStringLiteral("motsNouveaux"));
    QPushButton* removed = nullptr;
    if (!previous.isEmpty()) {
        removed = box->addButton(say::removedButton, QMessageBox::ActionRole);
        removed->setObjectName(QStringLiteral("motsRetires"));
    }
    box->addButton(texts::progress::cancelButton, QMessageBox::RejectRole);
    box->setDefaultButton(chosen.isEmpty() ? shipped : ownFile);
    connect(
        box, &QMessageBox::buttonClicked, this,
        [this, shipped, ownFile, newWords, removed](auto* clicked) {
            if (clicked == shipped)
                chooseLexicon({});
            else if (clicked == ownFile)
                askForFile(say::chooseTitle, [this](const QString& path) { chooseLexicon(path); });
            else if (clicked == newWords)
                askForFile(say::chooseNewEditionTitle, [this](const QString& path) {
                    // Once the first dialog has closed.
                    QTimer::singleShot(0, this, [this, path] {
                        askForFile(say::choosePreviousTitle, [this, path](const QString& before) {
                            chooseLexicon(path, before);
                        });
                    });
                });
            else if (removed && clicked == removed)
                showRemovedWords();
        });
    box->open();
}

void Launcher::askForFile(const QString& title, std::function<void(const QString&)> chosen) {
    auto* dialog =
        new QFileDialog(this, title, m_listFolder.folder(QDir::homePath()), texts::lexicon::filter);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    connect(dialog, &QFileDialog::fileSelected, this, std::move(chosen));
    dialog->open();
}

// The file is read and the lists built off the window's thread: the launcher
// says so, and what came of it once it is done.
void Launcher::chooseLexicon(const QString& path, const QString& previous) {
    m_sittings.lexicons().choose(path, previous);
    refresh();
}

// The words the new edition removed, one a line, which the player may save.
void Launcher::showRemovedWords() {
    namespace say = texts::lexicon;
    session::Lexicons& lexicons = m_sittings.lexicons();
    QFile file(lexicons.removedFile());
    const QString words =
        file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    const qsizetype count = words.count(u'\n');
    const QString edition = QFileInfo(lexicons.chosen().lexicon).fileName();
    const QString before = QFileInfo(lexicons.chosen().previous).fileName();
    auto* dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("motsRetiresFenetre"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(say::removedTitle);
    auto* layout = new QVBoxLayout(dialog);
    auto* intro = new QLabel(
        count == 0 ? say::removedNone.arg(edition, before)
                   : say::removedIntro.arg(
                         texts::counted(count, texts::listsCommand::wordsRemovedByEdition), edition,
                         before),
        dialog);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto* list = new QPlainTextEdit(QString(words).remove(u'\r'), dialog);
    list->setObjectName(QStringLiteral("motsRetiresListe"));
    list->setReadOnly(true);
    list->setAccessibleName(say::removedTitle);
    list->setVisible(count > 0);
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(dialog);
    QPushButton* save = buttons->addButton(say::removedSave, QDialogButtonBox::ActionRole);
    save->setEnabled(count > 0);
    buttons->addButton(say::closeButton, QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    connect(save, &QPushButton::clicked, dialog, [this, dialog, words] {
        const QString path = QFileDialog::getSaveFileName(
            dialog, say::removedSaveTitle,
            QDir(m_listFolder.folder(QDir::homePath())).filePath(say::removedFileName),
            say::filter);
        if (path.isEmpty())
            return;
        QSaveFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(words.toLatin1()) < 0 || !out.commit())
            QMessageBox::warning(dialog, say::removedSaveTitle,
                                 say::removedNotSaved.arg(files::writeFailure(path)));
    });
    layout->addWidget(buttons);
    // Wide enough for its title in the window's bar, which its contents do not ask.
    const int titleWidth = dialog->fontMetrics().horizontalAdvance(say::removedTitle) * 3 / 2 +
                           dialog->fontMetrics().averageCharWidth() * 16;
    dialog->resize(std::max(dialog->sizeHint().width(), titleWidth), 400);
    dialog->open();
}

// Made at the first click, not before: the start is not slower for it.
void Launcher::statisticsClicked() {
    const std::optional<progress::Records> records =
        m_sittings.store() ? std::optional(m_sittings.store()->records()) : std::nullopt;
    if (!records || !m_makeStatistics)
        return;
    if (!m_statisticsWindow) {
        setCursor(Qt::WaitCursor);
        Result<std::unique_ptr<QWidget>> made =
            m_makeStatistics(*records, m_now, [this](const lists::ListContent& questions) {
                const auto hardest = lists::ListId::of(lists::ListId::Kind::Hardest);
                if (const auto file = m_sittings.trainFromMemory(hardest, questions))
                    train(*file, hardest);
                else
                    tell(file.failure());
            });
        unsetCursor();
        if (!made) {
            m_message->say(texts::statistics::cannotOpen.arg(made.why()));
            return;
        }
        m_statisticsWindow = std::move(*made);
    }
    QMetaObject::invokeMethod(m_statisticsWindow.get(), "open");
}

void Launcher::carryClicked() {
    if (!m_carryWindow) {
        m_carryWindow = new CarryWindow(m_carrying, m_now, this);
        connect(m_carryWindow, &CarryWindow::keptChanged, this, &Launcher::refresh);
    }
    m_carryWindow->show();
    m_carryWindow->raise();
    m_carryWindow->activateWindow();
}

void Launcher::showTraining(TrainingScreen& training) {
    training.show();
    training.raise();
    training.activateWindow();
}

void Launcher::trainingLeft() {
    keepWindowPlaces();
    show();
    refresh();
    watchPending();
}

void Launcher::quitClicked() {
    keepWindowPlaces();
    if (m_statisticsWindow)
        m_statisticsWindow->close();
    if (m_carryWindow)
        m_carryWindow->close();
    m_farewellTimer->start();
    m_farewell.start();
    // Every control goes, whenever it was added, but the farewell's own.
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control != m_about && control != m_farewellCountdown)
            control->hide();
    }
    setEnabled(false);
    m_about->show();
    setWindowTitle(texts::farewellTitle);
    m_scaling.place(m_about, layout::aboutFarewell);
    // The text box shows lines; the about text keeps its CR LF line ends.
    m_about->setPlainText(
        QString(aboutText()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void Launcher::farewellTick() {
    const bool end = m_farewell.tick();
    m_farewellCountdown->setText(m_farewell.caption());
    if (end) {
        m_farewellTimer->stop();
        endProgram();
    }
}

// What was trained is kept before the program ends; what could not be is
// tried again for as long as the player asks.
void Launcher::endProgram() {
    m_retry->stop();
    for (Result<Done> kept = m_sittings.saves().end(); !kept && retryAfter(kept.why());)
        kept = m_sittings.saves().end();
    emit programEnded();
}

// Only « Quitter sans les garder » gives them up: closing the box tries again.
bool Launcher::retryAfter(const QString& failure) {
    namespace say = texts::progress;
    QMessageBox box(QMessageBox::Warning, say::notKeptTitle, failure);
    box.setDefaultButton(box.addButton(say::retryButton, QMessageBox::AcceptRole));
    QPushButton* giveUp = box.addButton(say::quitWithoutKeeping, QMessageBox::DestructiveRole);
    box.exec();
    return box.clickedButton() != giveUp;
}

} // namespace tirages::screens
