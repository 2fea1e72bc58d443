#pragma once

// Every list trained in this run (a Sitting each) and how far its training is
// kept: the saves the training screen's news make, their retry while the
// database refuses them, the last ones at the end, and the locks that keep
// another tirages off the lists trained here. Without a store nothing is
// kept and nothing is pending.

#include "clock.h"
#include "lists/listid.h"
#include "result.h"
#include "training/snapshot.h"

#include <functional>
#include <memory>
#include <vector>

class QLockFile;

namespace tirages::progress {
class Store;
}

namespace tirages::session {

class Sitting;

class Saves {
public:
    // What the launcher shows of the trainings may have changed: with
    // `reviews` what is due too, with `corrected` a series was.
    struct Change {
        bool reviews = false;
        bool corrected = false;
    };
    // `tell`: a failure the launcher keeps saying.
    struct Listeners {
        std::function<void(const Failure&)> tell;
        std::function<void(Change)> changed;
    };
    Saves(Clock now, Listeners listeners);
    ~Saves();

    // Where the trainings are kept from now on; null: nowhere.
    void useStore(progress::Store* store);
    // What was kept was replaced: nothing known of it holds any more.
    void forget();

    // The sitting of `list` in this run, or null; the current one.
    Sitting* of(const lists::ListId& list) const;
    Sitting* current() const;
    // A sitting on `list`, the current one from now on; or that another
    // program trains that list, naming it `shown`.
    Result<Sitting*> sitFor(const lists::ListId& list, const QString& shown);

    // The training screen's news: a list started, a series corrected, the
    // review of an answer of the last series turned (« Je le savais », « À
    // revoir »), the screen left. What could not be kept is retried, and
    // said when it matters.
    void started(const training::TrainingSnapshot& training);
    void corrected(const training::TrainingSnapshot& training,
                   const training::SeriesRecord& series);
    Result<Done> recallTurned(const training::SeriesRecord& series);
    Result<Done> left(const training::TrainingSnapshot& training);

    // Whether something trained is not kept yet; retry() tries again.
    bool pending() const;
    void retry();
    // The program ends: the last saves, waiting longer for the database; what
    // could still not be kept, and why.
    Result<Done> end();

private:
    void save(Sitting& sitting, int patience);
    Result<Done> saveTraining(Sitting& sitting);
    Result<Done> writeTurnedRecalls(Sitting& sitting);
    Result<Done> takeLock(QLockFile& lock, const QString& shown) const;
    // A list no longer trained is let go once all of it is kept.
    void dropKeptOnes();
    void changed(bool corrected = false);

    Clock m_now;
    Listeners m_listeners;
    progress::Store* m_store = nullptr;
    // The current one last; the others only while a save of theirs is pending.
    std::vector<std::unique_ptr<Sitting>> m_sittings;
    bool m_reviewsWritten = false; // by the save under way
};

} // namespace tirages::session
