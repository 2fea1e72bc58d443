/*
 * Holds the row of letter tiles for the training screen. layTiles writes a draw's characters onto
 * tiles 0 onwards and sends each back to its home place, and resets every place when the row's
 * length changes. click turns two clicks in a row into an exchange of places between the two
 * tiles.
 */
#include "training/tiles.h"

#include "training/rules.h"

#include <algorithm>
#include <numeric>

namespace tirages::training {

TileRack::TileRack() {
    std::iota(m_places.begin(), m_places.end(), 0);
}

void TileRack::layTiles(const QString& draw) {
    QString letters = tileLetters(draw);
    if (letters.isEmpty())
        return;
    // Over fifteen letters, the text is emptied, so count falls back to kTiles and every caption
    // is left blank.
    if (letters.size() > kMostTiles)
        letters.clear();
    // A row of another length starts with every tile at home.
    const int count = std::max(kTiles, static_cast<int>(letters.size()));
    if (count != m_count) {
        m_count = count;
        std::iota(m_places.begin(), m_places.end(), 0);
        m_selected = -1;
    }
    for (QString& caption : m_captions)
        caption.clear();
    for (int k = 0; k < letters.size(); ++k) {
        m_captions[static_cast<std::size_t>(k)] = letters.at(k);
        m_places[static_cast<std::size_t>(k)] = k;
    }
}

void TileRack::click(int k) {
    if (m_selected == -1) {
        m_selected = static_cast<qint16>(k);
        return;
    }
    std::swap(m_places[static_cast<std::size_t>(m_selected)],
              m_places[static_cast<std::size_t>(k)]);
    m_selected = -1;
}

} // namespace tirages::training
