/*
 * The launcher window: a list box of catalogue lists followed by exercises, and buttons to launch,
 * continue a kept training, review due questions, open statistics, carry files, browse, pick a
 * lexicon and quit. What it shows comes from session::Sittings: a list-box change, a lexicon
 * signal or a save event asks the sittings for a LauncherView, and showView sets the texts and
 * visibilities from it. The training screen is made on first need, and its signals feed the
 * sittings' saves. While saves are pending, a one-second timer retries them. Window places are
 * read from and kept in the sittings' places store.
 */
#include "screens/launcher.h"

#include "entry/fitting.h"
#include "lexicon/wordsheet.h"
#include "lists/catalogue.h"
#include "screens/colours.h"
#include "screens/geometry.h"
#include "screens/spoken.h"
#include "screens/trainingscreen.h"
#include "screens/window.h"
#include "session/sittings.h"
#include "texts.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace tirages::screens {
namespace layout = screens::launcherLayout;

namespace {

// Carriage return and line feed, the break used in the about text.
const QString kLineBreak = QStringLiteral("\r\n");
constexpr int kHeadingPoints = 12;
// The windows whose places are kept, by these names.
const QString kLauncherName = QStringLiteral("launcher");
const QString kTrainingName = QStringLiteral("training");

} // namespace

Launcher::Launcher(std::function<std::unique_ptr<TrainingScreen>()> makeTrainingScreen,
                   session::Sittings& sittings, session::Carrying& carrying, Clock now,
                   QWidget* parent)
    : QWidget(parent, Qt::Window), m_makeTrainingScreen(std::move(makeTrainingScreen)),
      m_sittings(sittings), m_carrying(carrying), m_now(std::move(now)), m_listFolder(sittings),
      m_scaling(this, layout::clientWidth, layout::clientHeight) {
    // The order of these calls matters: controls exist before the list box is filled, and the list
    // box is filled before connectControls reads its text.
    setUpWindow(this, texts::launcherTitle);
    m_scaling.setDrawnSize();
    createControls();
    setUpListBox();
    describeControls();
    connectControls();
}

// The names players, screen readers and tests know the controls by, and
// the keyboard's order.
void Launcher::describeControls() {
    nameControls({{m_heading, "Label1"},
                  {m_listBox, "fichier"},
                  {m_launchButton, "Command1"},
                  {m_quitButton, "quitter"},
                  {m_about, "Text1"},
                  {m_farewellCountdown, "Label2"},
                  {m_farewellTimer, "Timer1"},
                  {m_message, "message"},
                  {m_progress, "progress"},
                  {m_continueButton, "continuer"},
                  {m_browseButton, "parcourir"},
                  {m_lexiconButton, "lexique"},
                  {m_lexiconLine, "lexiqueLigne"},
                  {m_reviewLine, "reviewLine"},
                  {m_reviewButton, "reviser"},
                  {m_statisticsButton, "statistiques"},
                  {m_carryButton, "sauvegarde"}});
    m_listBox->setAccessibleName(texts::spoken::listBox);
    m_about->setAccessibleName(texts::spoken::about);
    m_farewellCountdown->setAccessibleName(texts::spoken::countdown);
    m_browseButton->setAccessibleDescription(texts::spoken::browse);
    m_lexiconButton->setAccessibleDescription(texts::spoken::lexicon);
    m_reviewButton->setAccessibleDescription(texts::spoken::review);

    // One focus chain from « LANCER » through the other buttons, then the list box, « Parcourir…
    // », the lexicon and the about text.
    QWidget::setTabOrder(m_launchButton, m_continueButton);
    QWidget::setTabOrder(m_continueButton, m_reviewButton);
    QWidget::setTabOrder(m_reviewButton, m_statisticsButton);
    QWidget::setTabOrder(m_statisticsButton, m_carryButton);
    QWidget::setTabOrder(m_carryButton, m_quitButton);
    QWidget::setTabOrder(m_quitButton, m_listBox);
    QWidget::setTabOrder(m_listBox, m_browseButton);
    QWidget::setTabOrder(m_browseButton, m_lexiconButton);
    QWidget::setTabOrder(m_lexiconButton, m_about);
    m_launchButton->setFocus();
}

void Launcher::connectControls() {
    // A lexicon read, its lists or its exercises built: the lines said again.
    connect(&m_sittings.lexicons(), &session::Lexicons::changed, this, &Launcher::refresh);
    // Retries pending saves once a second; watchPending starts and stops it.
    m_retry = new QTimer(this);
    m_retry->setInterval(1000);
    connect(m_retry, &QTimer::timeout, this, [this] {
        // Each tick retries the saves, shows the resulting view and stops the timer once nothing
        // is pending.
        m_sittings.saves().retry();
        showView(m_sittings.view());
        watchPending();
    });
    // The sittings learn the box's initial text, the prompt, before the first refresh builds a
    // view for it.
    m_sittings.listNamed(m_listBox->currentText());
    refresh();
    // Every change of the text, chosen or typed, names the list again and redraws, without the
    // lookAgain that refresh does.
    connect(m_listBox, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        m_sittings.listNamed(text);
        showView(m_sittings.view());
    });
    connect(m_launchButton, &QPushButton::clicked, this, &Launcher::launchClicked);
    connect(m_continueButton, &QPushButton::clicked, this, &Launcher::continueClicked);
    connect(m_reviewButton, &QPushButton::clicked, this, &Launcher::reviewClicked);
    connect(m_statisticsButton, &QPushButton::clicked, this, &Launcher::statisticsClicked);
    connect(m_carryButton, &QPushButton::clicked, this, &Launcher::carryClicked);
    connect(m_browseButton, &QPushButton::clicked, this, &Launcher::browseClicked);
    connect(m_lexiconButton, &QPushButton::clicked, this, &Launcher::lexiconClicked);
    connect(m_quitButton, &QPushButton::clicked, this, &Launcher::quitClicked);
    connect(m_farewellTimer, &QTimer::timeout, this, &Launcher::farewellTick);
}

void Launcher::createControls() {
    // Created in the keyboard order of the focusable controls.
    m_heading = new QLabel(texts::launcherHeading, this);
    m_scaling.setPoints(m_heading, kHeadingPoints);
    m_scaling.placeCaption(m_heading, layout::heading);
    m_launchButton = m_scaling.place(new QPushButton(texts::launch, this), layout::launch);
    m_quitButton = m_scaling.place(new QPushButton(texts::quit, this), layout::quit);
    m_listBox = m_scaling.place(new QComboBox(this), layout::listBox);
    m_browseButton =
        m_scaling.place(new QPushButton(texts::browsing::button, this), layout::browse);
    m_lexiconButton =
        m_scaling.place(new QPushButton(texts::lexicon::button, this), layout::lexicon);
    m_lexiconLine = m_scaling.place(new QLabel(this), layout::lexiconLine); // read as it shows
    m_lexiconLine->hide();
    m_about = m_scaling.place(new QPlainTextEdit(this), layout::about);
    m_farewellCountdown = m_scaling.place(new QuietLabel(this), layout::farewellCountdown);
    m_message = m_scaling.place(new AlertLabel(this), layout::message);
    m_progress = m_scaling.place(new QuietLabel(this), layout::progress);
    m_continueButton = m_scaling.place(new QPushButton(texts::progress::continueTraining, this),
                                       layout::continueButton);
    m_continueButton->setAutoDefault(true);
    m_continueButton->hide();
    m_reviewLine = m_scaling.place(new QLabel(this), layout::reviewLine); // read as it shows
    m_reviewLine->hide();
    m_reviewButton = m_scaling.place(new QPushButton(texts::reviews::button, this), layout::review);
    m_reviewButton->setAutoDefault(true);
    m_reviewButton->hide();
    m_statisticsButton =
        m_scaling.place(new QPushButton(texts::statistics::button, this), layout::statistics);
    m_statisticsButton->setAutoDefault(true);
    m_statisticsButton->hide();
    m_carryButton = m_scaling.place(new QPushButton(texts::carrying::button, this), layout::carry);
    m_carryButton->setAutoDefault(true);
    m_carryButton->hide();
    m_progress->hide();
    m_progress->setWordWrap(true);
    m_progress->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Drives farewellTick, the countdown shown in m_farewellCountdown.
    m_farewellTimer = secondTimer(this);

    // The casts give the initializer list a single element type.
    for (QWidget* control :
         {static_cast<QWidget*>(m_heading), static_cast<QWidget*>(m_farewellCountdown)})
        setBackground(control, rgb(training::Colour::Peach));
    for (QPushButton* button : {m_launchButton, m_quitButton, m_browseButton, m_lexiconButton})
        button->setAutoDefault(true);

    m_about->setReadOnly(true);
    // Read-only and disabled as well as hidden, so it never takes input.
    m_about->setEnabled(false);
    m_about->hide();

    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Messages are drawn in dark red.
    QPalette messagePalette = m_message->palette();
    messagePalette.setColor(QPalette::WindowText, rgb(training::Colour::DarkRed));
    m_message->setPalette(messagePalette);
}

void Launcher::setUpListBox() {
    m_listBox->setEditable(true);
    // Enter in the edit never adds the typed text as a new item.
    m_listBox->setInsertPolicy(QComboBox::NoInsert);
    // What the player types is what "LANCER" hands over: no completion, and no
    // match blind to case when the box loses the focus.
    m_listBox->setCompleter(nullptr);
    // Seventeen rows at first; offerExercises raises this to the full count once exercises are
    // listed.
    m_listBox->setMaxVisibleItems(17);
    for (const lists::CatalogueList& list : lists::catalogue())
        m_listBox->addItem(list.name);
    // No item selected and the prompt in the edit; storeOpened compares against this prompt to
    // know whether the player has already named a list.
    m_listBox->setCurrentIndex(-1);
    m_listBox->setEditText(texts::listPrompt);
}

Launcher::~Launcher() = default;

QString Launcher::aboutText() {
    QString text = texts::aboutHeading + kLineBreak + kLineBreak;
    for (const QString& line : texts::aboutLines)
        text += line + kLineBreak;
    return text;
}

TrainingScreen& Launcher::trainingScreenMade() {
    // Made only on the first call; every later call returns the same screen.
    if (!m_trainingScreen) {
        m_trainingScreen = m_makeTrainingScreen();
        // A kept place is applied only when one was stored.
        if (const QByteArray place = m_sittings.places().windowPlace(kTrainingName);
            !place.isEmpty())
            m_trainingScreen->restoreGeometry(place);
        m_trainingScreen->setWordSheetMaker(
            [this](const QStringList& answers, const QStringList& typed) {
                // Without a lexicon in force the sheet is empty.
                const auto inForce = m_sittings.lexicons().lexicon();
                if (!inForce)
                    return lexicon::WordSheet{};
                // Ranks are cached per lexicon and rebuilt only when the lexicon in force is a
                // different one.
                if (inForce != m_rankedLexicon) { // ranks worked out again for another
                    m_rankedLexicon = inForce;
                    m_ranks = std::make_unique<lexicon::RackRanks>(*inForce);
                }
                return lexicon::wordSheet(*inForce, answers, typed, m_ranks.get());
            });
        connect(m_trainingScreen.get(), &TrainingScreen::listStarted, this,
                [this](const training::TrainingSnapshot& training) {
                    // A started list is recorded as a save, and the retry timer follows whether it
                    // is pending.
                    m_sittings.saves().started(training);
                    watchPending();
                });
        // The hidden screen may correct its series too: the launcher follows.
        connect(m_trainingScreen.get(), &TrainingScreen::seriesCorrected, this,
                [this](const training::TrainingSnapshot& training,
                       const training::SeriesRecord& series) {
                    m_sittings.saves().corrected(training, series);
                    showView(m_sittings.view());
                    watchPending();
                });
        connect(m_trainingScreen.get(), &TrainingScreen::recallTurned, this,
                [this](const training::SeriesRecord& series) {
                    // A failure to keep the recall change is said, and the launcher's lines are
                    // redrawn either way.
                    if (const Result<Done> kept = m_sittings.saves().recallTurned(series); !kept)
                        tell(kept.failure());
                    showView(m_sittings.view());
                    watchPending();
                });
        connect(m_trainingScreen.get(), &TrainingScreen::backToLauncher, this,
                [this](const training::TrainingSnapshot& training) {
                    // The training is saved before the launcher takes over, and a failed save is
                    // said once the launcher is back.
                    const Result<Done> kept = m_sittings.saves().left(training);
                    trainingLeft();
                    if (!kept)
                        tell(kept.failure());
                });
    }
    return *m_trainingScreen;
}

// Once the store is open, the list trained last is back in the list box,
// unless the player has already named another.
void Launcher::storeOpened() {
    if (const QByteArray place = m_sittings.places().windowPlace(kLauncherName); !place.isEmpty())
        restoreGeometry(place);
    const QString last = m_sittings.places().lastList();
    // Only a box still showing the prompt is filled in, so a name the player typed first wins.
    if (!last.isEmpty() && m_listBox->currentText() == texts::listPrompt) {
        // An exact match selects the catalogue item; otherwise the name goes into the edit. Either
        // way the box's text-change handler passes it to the sittings.
        const int index = m_listBox->findText(last, Qt::MatchExactly);
        if (index >= 0)
            m_listBox->setCurrentIndex(index);
        else
            m_listBox->setEditText(last);
    }
    refresh();
}

// What the sittings say beside the specified controls: a message, or the line
// about the kept training of the list named, and « Continuer ».
void Launcher::refresh() {
    // The sittings read the store again first, so the view reflects its current state.
    m_sittings.lookAgain();
    showView(m_sittings.view());
}

// What an action could not do is said, even when the same reason was said
// before; an action with nothing to do says nothing.
void Launcher::tell(const Failure& failure) {
    // Cleared first so the message is set afresh, unless the failure is of the kind that has
    // nothing to do.
    if (failure.kind != Failure::Kind::Nothing)
        m_message->say({});
    // The view's own message is set, then replaced by the failure's reason, which stays shown.
    showView(m_sittings.view());
    m_message->say(failure.why);
}

void Launcher::showView(const session::LauncherView& view) {
    m_message->say(view.message);
    // The kept training's line, then where a list of the launcher comes from.
    m_progress->setText(view.progress.isEmpty() || view.listOrigin.isEmpty()
                            ? view.progress + view.listOrigin
                            : view.progress + u'\n' + view.listOrigin);
    // The spoken name follows whichever part the line begins with.
    m_progress->setAccessibleName(view.progress.isEmpty() ? texts::spoken::listOrigin
                                                          : texts::spoken::progressLine);
    m_progress->setVisible(!m_progress->text().isEmpty());
    fitProgress();
    m_continueButton->setVisible(view.continueShown);
    m_reviewLine->setText(view.reviews);
    m_reviewLine->setVisible(!view.reviews.isEmpty());
    m_reviewButton->setVisible(!view.reviews.isEmpty());
    // Statistics need both the view's leave and a maker for them.
    m_statisticsButton->setVisible(view.statisticsShown && m_makeStatistics);
    m_carryButton->setVisible(view.carryShown);
    offerExercises(view.exercises);
    m_lexiconLine->setText(view.lexicon);
    m_lexiconLine->setVisible(!view.lexicon.isEmpty());
}

// The exercises after the lists of the catalogue; what the list box shows stays.
void Launcher::offerExercises(const QStringList& names) {
    // Items past the catalogue's count are the exercises offered before.
    const auto lists = static_cast<int>(lists::catalogue().size());
    QStringList offered;
    for (int i = lists; i < m_listBox->count(); ++i)
        offered << m_listBox->itemText(i);
    // An unchanged set leaves the box alone, text and selection included.
    if (offered == names)
        return;
    const QString shown = m_listBox->currentText();
    // Signals blocked so rebuilding the items never renames the list to the sittings.
    const QSignalBlocker quiet(m_listBox);
    while (m_listBox->count() > lists)
        m_listBox->removeItem(lists);
    m_listBox->addItems(names);
    m_listBox->setMaxVisibleItems(m_listBox->count());
    // Removing or adding items may have changed the text; the text shown before is put back, as an
    // item when one matches.
    if (m_listBox->currentText() != shown) {
        if (const int index = m_listBox->findText(shown, Qt::MatchExactly); index >= 0)
            m_listBox->setCurrentIndex(index);
        else
            m_listBox->setEditText(shown);
    }
}

void Launcher::watchPending() {
    // The timer runs only while saves are pending, and a running timer is not restarted.
    if (!m_sittings.saves().pending())
        m_retry->stop();
    else if (!m_retry->isActive())
        m_retry->start();
}

void Launcher::closeEvent(QCloseEvent* event) {
    event->accept();
    // Closing the launcher ends the program.
    endProgram();
}

void Launcher::keepWindowPlaces() {
    m_sittings.places().keepWindowPlace(kLauncherName, saveGeometry());
    // The training screen's place is kept only once the screen has been made.
    if (m_trainingScreen)
        m_sittings.places().keepWindowPlace(kTrainingName, m_trainingScreen->saveGeometry());
}

void Launcher::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Controls are rescaled to the new size before the progress line is fitted to its box.
    m_scaling.resized();
    fitProgress();
}

// The kept training's line and where the lists come from, whole above the
// buttons under them: set smaller where they hold more lines than it has room for.
void Launcher::fitProgress() {
    // An empty line is left alone. A full one is shrunk from the window's point size, no smaller
    // than kSmallestPoints, until it fits.
    if (!m_progress->text().isEmpty())
        entry::fitLabel(m_progress, font().pointSizeF(), kSmallestPoints);
}

void Launcher::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    // Only the first paint schedules firstPainted.
    if (!m_painted) {
        m_painted = true;
        // Once this paint has reached the screen.
        QTimer::singleShot(0, this, &Launcher::firstPainted);
    }
}

} // namespace tirages::screens
