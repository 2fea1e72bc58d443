/*
 * Decodes Windows-1252 bytes into UTF-16 code units, one byte to one unit, with only 0x80 to 0x9F
 * taken from a table. It also guesses from a file's first bytes whether the file is UTF-16, so
 * that a refusal can say so.
 */
#include "lists/cp1252.h"

#include <algorithm>
#include <array>

namespace tirages::lists {
namespace {

// Bytes 0x80 to 0x9F; every other byte has the code point of its own value.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

char16_t decodeByte(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F)
        return kHighControls[byte - 0x80];
    return byte;
}

} // namespace

QString fromCp1252(QByteArrayView bytes) {
    // The output has exactly as many units as the input has bytes, so an uninitialised buffer is
    // filled slot by slot.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(decodeByte(static_cast<unsigned char>(bytes[i])));
    return text;
}

bool looksUtf16(QByteArrayView bytes) {
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return true;
    // At most the first 64 bytes are used, cut to an even count: 9 bytes give 8, so that bytes
    // pair up. Fewer than 4 bytes are never judged UTF-16.
    const QByteArrayView start = bytes.first(std::min<qsizetype>(bytes.size(), 64) & ~qsizetype{1});
    if (start.size() < 4)
        return false;
    const auto nulEvery = [&](qsizetype from) {
        for (qsizetype i = from; i < start.size(); i += 2) {
            if (start[i] != '\0')
                return false;
        }
        return true;
    };
    // ASCII saved as UTF-16 has a NUL at every even index in big-endian order and at every odd
    // index in little-endian order.
    return nulEvery(0) || nulEvery(1);
}

} // namespace tirages::lists
