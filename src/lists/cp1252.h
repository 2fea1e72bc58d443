#pragma once

#include <QByteArrayView>
#include <QString>

namespace tirages::lists {

// Decodes Windows-1252 bytes. The five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the C1 control of the same value, as
// Windows itself decodes them, so that no byte is ever lost or rejected.
QString fromCp1252(QByteArrayView bytes);

// Whether text bytes look written in UTF-16 (a byte order mark of it, or a
// NUL every other byte), which a player can save again in UTF-8.
bool looksUtf16(QByteArrayView bytes);

} // namespace tirages::lists
