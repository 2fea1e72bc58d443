/*
 * Works out the numbers and French sentences of the statistics tabs from a `progress::History`.
 * `daily`, `listRows`, `listCurve`, `memory` and `hardest` each read what they need from the
 * history, return its failure as soon as a read fails, and otherwise fill a plain struct.
 * `shortDay`, `duration` and `percent` keep days, times and shares written alike across all tabs.
 * `exportHistory` streams every answer into a CSV file instead.
 */
#include "session/statistics.h"

#include "files.h"
#include "reviews/grades.h"
#include "texts.h"

#include <QDir>
#include <QLocale>
#include <QSaveFile>
#include <algorithm>

namespace tirages::session {
namespace {

namespace say = texts::statistics;

using texts::french;

QDateTime startOf(const QDate& day) {
    return day.startOfDay();
}

} // namespace

QString shortDay(const QDate& day) {
    // Qt writes « déc. » for the short month, as French does.
    return french().toString(day, QStringLiteral("d MMM"));
}

QString duration(qint64 seconds) {
    // Seconds are truncated to whole minutes: 3900 s gives 65 minutes, written « 1 h 05 », and 59
    // s gives 0 minutes.
    const qint64 minutes = seconds / 60;
    if (minutes < 60)
        return texts::counted(minutes, texts::minutes);
    return QStringLiteral("%1 h %2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString percent(qint64 part, qint64 whole) {
    // Rounds half up in integers, so 2 of 3 gives (200 + 1) / 3 = 67. A whole of zero or less
    // gives 0 rather than dividing by it.
    const qint64 share = whole > 0 ? (100 * part + whole / 2) / whole : 0;
    return french().toString(share) + QStringLiteral("\u00A0%");
}

Result<Daily> daily(const progress::History& history, const QDateTime& now) {
    const auto totals = history.dayTotals(now.date().addDays(1 - kStatisticsDays));
    if (!totals)
        return totals.failure();
    Daily result;
    const QDate today = now.date();
    // Fifty-six days ending with today: the first is today minus 55, and every day gets a bar,
    // even with nothing trained.
    const QDate first = today.addDays(1 - kStatisticsDays);
    for (int i = 0; i < kStatisticsDays; ++i)
        result.days.append({first.addDays(i), 0, 0, 0});
    qint64 seconds = 0;
    int trained = 0;
    for (const progress::DayTotal& total : *totals) {
        // A total's index is its distance from the first day. Totals before the window are skipped
        // too, though the read already starts at the first day.
        const qint64 i = first.daysTo(total.day);
        if (i < 0 || i >= kStatisticsDays)
            continue; // a day after today: the clock was set back
        DayBar& bar = result.days[i];
        bar.minutes = static_cast<double>(total.seconds) / 60;
        bar.right = total.right;
        bar.wrong = total.answers - total.right;
        seconds += total.seconds;
        ++trained;
    }
    // The week from Monday.
    const QDate monday = today.addDays(1 - today.dayOfWeek());
    qint64 weekSeconds = 0, weekRight = 0, weekAnswers = 0;
    for (const DayBar& bar : result.days) {
        if (bar.day >= monday) {
            // The week's seconds are rebuilt from the bars' minutes and rounded to the nearest
            // second.
            weekSeconds += static_cast<qint64>(bar.minutes * 60 + 0.5);
            weekRight += bar.right;
            weekAnswers += bar.right + bar.wrong;
        }
    }
    // The week is said to hold nothing when no answer was given, even if some time was recorded.
    result.week = weekAnswers == 0 ? say::weekNothing
                                   : say::week.arg(duration(weekSeconds),
                                                   texts::counted(weekAnswers, say::answers),
                                                   percent(weekRight, weekAnswers));
    result.spoken = say::dailySpoken.arg(shortDay(first), shortDay(today),
                                         texts::counted(trained, say::days), duration(seconds));
    return result;
}

Result<QList<ListRow>> listRows(const progress::History& history) {
    const auto totals = history.listTotals();
    if (!totals)
        return totals.failure();
    QList<ListRow> rows;
    for (const progress::ListTotal& list : *totals) {
        rows.append(
            {list.list,
             {list.list.caption(), french().toString(list.entriesAtStart),
              french().toString(list.entriesLeft), french().toString(list.seriesDone),
              duration(list.secondsTrained), percent(list.right, list.answers),
              list.finished ? say::finishedOn.arg(shortDay(list.finished->date())) : QString()}});
    }
    return rows;
}

Result<ListCurve> listCurve(const progress::History& history, const lists::ListId& list) {
    const auto points = history.wordsLeftAfterSeries(list);
    if (!points)
        return points.failure();
    ListCurve curve{*points, {}};
    // A list with no series corrected gets its own sentence, since the first and last points would
    // not exist.
    if (curve.points.isEmpty()) {
        curve.spoken = say::listSpokenNone.arg(list.caption());
        return curve;
    }
    curve.spoken =
        say::listSpoken.arg(list.caption(), french().toString(curve.points.first().wordsLeft),
                            french().toString(curve.points.last().wordsLeft),
                            texts::counted(curve.points.size(), say::series));
    return curve;
}

namespace {

// The questions known at the end of each of the last days, now for today.
// A question is known while the chance of recalling it is at least 90 %: by
// the schedule's own definition of stability, while the days since the last
// review that moved it are no more than its stability; and not while its last
// answer, of any day, was missed.
Result<QList<qint32>> knownEachDay(const progress::History& history, const QDateTime& now,
                                   const QDate& first) {
    // The moment each day is counted at, in milliseconds, since comparing
    // times of the player's zone asks the C library each time.
    QList<qint64> moments;
    // Each day is counted at its end, which is the start of the next day, except today, which is
    // counted at `now`.
    for (int i = 0; i < kStatisticsDays; ++i)
        moments.append((i + 1 < kStatisticsDays ? startOf(first.addDays(i + 1)) : now)
                           .toMSecsSinceEpoch());
    QList<qint32> known(kStatisticsDays, 0);
    const auto read = history.recalls(startOf(first));
    if (!read)
        return read.failure();
    const QList<progress::Recall>& recalls = *read;
    QList<qint64> times;
    times.reserve(recalls.size());
    for (const progress::Recall& recall : recalls)
        times.append(recall.at.toMSecsSinceEpoch());
    // Reviews are grouped by card, so the counts hold only if each card's recalls come together
    // and in time order.
    for (qsizetype begin = 0; begin < recalls.size();) {
        qsizetype end = begin;
        while (end < recalls.size() && recalls[end].card == recalls[begin].card)
            ++end;
        // Starting one before the group means no review yet; both indices only move forward as the
        // moments rise, so each card's reviews are walked once for all 56 days.
        qsizetype last = begin - 1;  // the latest review up to the moment
        qsizetype moved = begin - 1; // the latest that moved the card
        for (int i = 0; i < kStatisticsDays; ++i) {
            while (last + 1 < end && times[last + 1] <= moments[i]) {
                ++last;
                if (recalls[last].scheduled)
                    moved = last;
            }
            // Counted when a scheduled review exists by then, the latest review was not missed,
            // and the days since the scheduled one do not exceed its stability: stability 3.5
            // counts 3 days later but not 4.
            if (moved >= begin && !recalls[last].missed &&
                static_cast<double>(moments[i] - times[moved]) / 86400000 <=
                    recalls[moved].stability)
                ++known[i];
        }
        begin = end;
    }
    return known;
}

} // namespace

Result<Memory> memory(const progress::History& history, const QDateTime& now, double aim) {
    Memory result;
    const QDate today = now.date();
    const QDate first = today.addDays(1 - kStatisticsDays);
    const auto known = knownEachDay(history, now, first);
    // All three are read before any is checked, and the first failure in the order known, dues,
    // weeks is the one returned.
    const auto dues = history.dueDates(startOf(today.addDays(kDueDays)));
    const auto weeks = history.reviewsByWeek(startOf(first));
    if (!known)
        return known.failure();
    if (!dues)
        return dues.failure();
    if (!weeks)
        return weeks.failure();
    result.known = *known;
    result.knownToday = result.known.last();

    result.due = QList<qint32>(kDueDays, 0);
    for (const QDateTime& due : *dues)
        ++result.due[std::max<qint64>(0, today.daysTo(due.date()))];

    // A week with no review stays empty rather than 0, and the last one then reads as no review.
    result.right = QList<std::optional<double>>(kStatisticsWeeks);
    for (int week = 0; week < kStatisticsWeeks; ++week)
        result.weekEnds << first.addDays(7 * week + 6);
    for (const progress::WeekOfReviews& week : *weeks) {
        if (week.week >= 0 && week.week < kStatisticsWeeks && week.reviews > 0)
            result.right[week.week] = static_cast<double>(week.right) / week.reviews;
    }

    qint64 dueAll = 0;
    for (qint32 n : result.due)
        dueAll += n;
    result.knownSpoken = say::knownSpoken.arg(shortDay(first), french().toString(result.known.first()),
                                              french().toString(result.knownToday));
    result.dueSpoken = say::dueSpoken.arg(french().toString(result.due.first()),
                                          french().toString(dueAll));
    const std::optional<double> lastWeek = result.right.last();
    result.rightSpoken = say::rightSpoken.arg(
        lastWeek ? percent(static_cast<qint64>(*lastWeek * 1000 + 0.5), 1000) : say::noReview,
        percent(static_cast<qint64>(aim * 1000 + 0.5), 1000));
    return result;
}

Result<Hardest> hardest(const progress::History& history) {
    const auto read = history.mostMissed(kHardestCount);
    if (!read)
        return read.failure();
    Hardest result{*read, {}};
    // One row of cells per question, in the order the history gave them, with the mean time to one
    // decimal.
    for (const progress::MissedQuestion& missed : result.questions)
        result.cells.append({missed.question.draw, missed.question.expected,
                             french().toString(missed.misses), french().toString(missed.answers),
                             french().toString(missed.meanSeconds, 'f', 1)});
    return result;
}

// The questions in the table's order, as list entries, so a list can be made from the hardest
// words.
lists::ListContent Hardest::entries() const {
    lists::ListContent entries;
    for (const progress::MissedQuestion& missed : questions)
        entries.append(missed.question);
    return entries;
}

namespace {

// A field as a spreadsheet reads it: quoted when it holds the separator, a
// quote or a line break.
QString csvField(const QString& field) {
    // Semicolons separate the fields, so a field holding one, a quote or either line break must be
    // quoted, with its quotes doubled.
    if (!field.contains(u';') && !field.contains(u'"') && !field.contains(u'\n') &&
        !field.contains(u'\r'))
        return field;
    return u'"' + QString(field).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

} // namespace

Result<Done> exportHistory(const progress::Records& records, const QString& path) {
    // The export is refused when the path is the database's own file.
    if (auto refused = progress::Transfers::refuseOwnFile(records.database, path); !refused)
        return refused;
    // Written beside, then put in place whole: a failure leaves no half file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Failure{files::writeFailure(path)};
    // The header line opens the first chunk, after the byte order mark.
    QByteArray chunk = QByteArrayLiteral("\xEF\xBB\xBF") + // the mark spreadsheets know UTF-8 by
                       say::csvColumns.join(u';').toUtf8() + "\r\n";
    bool written = true;
    const auto read = records.history.forEachAnswer([&](const progress::AnswerRow& row) {
        const reviews::Grade grade = reviews::gradeOf(row.right, row.seconds);
        const QStringList fields = {row.at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                                    row.list.caption(),
                                    row.question.draw,
                                    row.question.expected,
                                    row.answer,
                                    row.right ? say::yes : say::no,
                                    QString::number(row.seconds),
                                    texts::reviews::grades[static_cast<std::size_t>(grade) - 1]};
        for (qsizetype i = 0; i < fields.size(); ++i) {
            chunk += csvField(fields[i]).toUtf8();
            chunk += i + 1 < fields.size() ? ";" : "\r\n";
        }
        // Rows pile up in memory and are written once past 64 KiB. A short write is kept in
        // `written` and returned to `forEachAnswer`.
        if (chunk.size() > 1 << 16) {
            written = file.write(chunk) == chunk.size();
            chunk.clear();
        }
        return written;
    });
    if (!read)
        return read.failure();
    // Left uncommitted, `QSaveFile` discards what it wrote, so the path keeps whatever it held
    // before.
    if (!written || file.write(chunk) != chunk.size() || !file.commit())
        return Failure{files::writeFailure(path)};
    return Done{};
}

} // namespace tirages::session
