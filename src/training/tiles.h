#pragma once

#include <QString>
#include <array>

namespace tirages::training {

inline constexpr int kTiles = 9;      // the row of tiles a draw of up to nine letters gets
inline constexpr int kMostTiles = 15; // a longer draw gets one tile a letter, up to this

// The letter tiles: the character each shows, the place it stands at (place p
// is the home of tile p), and the tile selected for an exchange. The row
// holds nine tiles, or one a letter for a draw of ten to fifteen.
class TileRack {
public:
    TileRack();

    const QString& caption(int k) const { return m_captions[static_cast<std::size_t>(k)]; }
    int place(int k) const { return m_places[static_cast<std::size_t>(k)]; }
    int count() const { return m_count; }
    qint16 selected() const { return m_selected; }

    // Lays the characters of a draw, "+" left out, on tiles 0 onwards, each at
    // its home place. A text of no letters leaves the tiles as they are; one
    // of more than fifteen, which no tile row takes whole, leaves them blank.
    void layTiles(const QString& draw);
    // The first click selects a tile, the second exchanges the places of the
    // two tiles (the same tile twice: nothing moves) and clears the selection.
    void click(int k);
    void clearSelection() { m_selected = -1; }

private:
    std::array<QString, kMostTiles> m_captions;
    std::array<int, kMostTiles> m_places{};
    int m_count = kTiles;
    qint16 m_selected = -1;
};

} // namespace tirages::training
