/*
 * Holds the stateless text rules of the training screen: folding text into the lists' capital,
 * unaccented spelling, collapsing blanks, counting letters, reading a leading decimal number, and
 * formatting or reading back clock texts. heldText runs its input through foldedText first, and
 * timeUsed reads a countdown text through numericValue.
 */
#include "training/rules.h"

#include <algorithm>

namespace tirages::training {
namespace {

QString twoDigits(qint32 value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

QString foldedText(QStringView text) {
    QString folded;
    folded.reserve(text.size());
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (code >= u'a' && code <= u'z') {
            // ASCII a to z sit 32 above their capitals, so 'e' (0x65) becomes 'E' (0x45).
            folded += QChar(static_cast<char16_t>(code - 32));
        } else if (code < 0x80) {
            // Any other ASCII, capitals, digits and '+' included, passes unchanged.
            folded += c;
        } else if (code == u'œ' || code == u'Œ') {
            folded += QLatin1String("OE");
        } else if (code == u'æ' || code == u'Æ') {
            folded += QLatin1String("AE");
        } else if (const QString parts = c.decomposition();
                   c.decompositionTag() == QChar::Canonical && !parts.isEmpty() &&
                   parts.front().unicode() < 0x80 && parts.front().isLetter()) {
            // Only a canonical decomposition that starts with an ASCII letter is folded, so é (e
            // plus accent) gives E; other characters pass unchanged.
            folded += parts.front().toUpper();
        } else {
            folded += c;
        }
    }
    return folded;
}

QString heldText(QStringView text) {
    QString held;
    held.reserve(text.size());
    bool afterBlank = true; // a blank before the answer is no part of it
    for (const QChar c : foldedText(text)) {
        if (!c.isSpace())
            held += c;
        else if (!afterBlank)
            held += u' ';
        // A run of blanks keeps only its first as one space, and one trailing blank stays: "A  B "
        // gives "A B ".
        afterBlank = c.isSpace();
    }
    return held;
}

qsizetype lettersOf(QStringView text) {
    return std::count_if(text.begin(), text.end(), [](QChar c) { return !c.isSpace(); });
}

double numericValue(QStringView text) {
    qsizetype i = 0;
    const qsizetype size = text.size();
    while (i < size && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    double sign = 1;
    if (i < size && (text[i] == u'-' || text[i] == u'+')) {
        sign = text[i] == u'-' ? -1 : 1;
        ++i;
    }
    double value = 0;
    // Only ASCII digits are read, since subtracting '0' gives the value of no other script's
    // digits.
    while (i < size && text[i].isDigit() && text[i].unicode() < 128) {
        value = value * 10 + (text[i].unicode() - u'0');
        ++i;
    }
    if (i < size && text[i] == u'.') {
        ++i;
        double scale = 0.1;
        while (i < size && text[i].isDigit() && text[i].unicode() < 128) {
            value += scale * (text[i].unicode() - u'0');
            scale /= 10;
            ++i;
        }
    }
    return sign * value;
}

QString countdownText(qint32 seconds) {
    const qint32 minutes = seconds / 60;
    return QString::number(minutes) + u':' + twoDigits(seconds - 60 * minutes);
}

QString totalText(qint32 seconds) {
    const qint32 hours = seconds / 3600;
    const qint32 minutes = (seconds - 3600 * hours) / 60;
    // This is the seconds modulo 60: 3725 gives "1:02:05".
    return QString::number(hours) + u':' + twoDigits(minutes) + u':' +
           twoDigits(seconds - 60 * (seconds / 60));
}

QString timeUsed(const QString& countdownShown) {
    // The minutes are read from the first character only, so this expects "m:ss" with one minute
    // digit.
    const auto m = static_cast<qint32>(numericValue(QStringView(countdownShown).left(1)));
    const auto s = static_cast<qint32>(numericValue(QStringView(countdownShown).right(2)));
    if (m == 0 && s == 0)
        return QStringLiteral("4:00");
    if (s != 0)
        return QString::number(3 - m) + u':' + twoDigits(60 - s);
    return QString::number(4 - m) + QStringLiteral(":00");
}

QString tileLetters(const QString& draw) {
    QString letters = draw;
    letters.remove(u'+');
    return letters;
}

} // namespace tirages::training
