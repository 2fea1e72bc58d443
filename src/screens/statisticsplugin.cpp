// The entry of the statistics module: the window, made for the launcher.

#include "screens/statistics.h"
#include "screens/statisticsmaker.h"

// Exported with C linkage so the launcher can find it by kMakeStatistics. The window has no
// parent, so the caller owns it. The train callback is moved into a connection that lives as long
// as the window.
extern "C" Q_DECL_EXPORT QWidget* tirages_makeStatistics(const tirages::progress::Records& records,
                                                         tirages::Clock now,
                                                         tirages::screens::TrainQuestions train) {
    auto* window = new tirages::screens::StatisticsWindow(records, std::move(now));
    QObject::connect(window, &tirages::screens::StatisticsWindow::trainRequested, window,
                     [train = std::move(train)](const tirages::lists::ListContent& questions) {
                         train(questions);
                     });
    return window;
}
