// The shape both metafile players dispatch through: a table of the record
// types a player reads, each with its handler, indexed by type at compile
// time, and the loop that plays the records through it.
#pragma once

#include "pictures/byte_view.h"
#include "pictures/metafile_canvas.h"

#include <QImage>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace morvane {

// One record of a file, its type as the player's table names it.
struct MetafileRecord {
    std::uint32_t type;
    ByteView bytes;
};

template <typename Playback>
struct RecordRow {
    std::uint32_t type;
    void (*play)(Playback &p, const ByteView &r); // null: read apart from the playing
};

// The rows of a table by type, for types below Types.
template <typename Playback, std::size_t Types>
struct RecordIndex {
    std::array<const RecordRow<Playback> *, Types> rows{};

    const RecordRow<Playback> *find(std::uint32_t type) const { return type < Types ? rows[type] : nullptr; }
};

// Indexes a table; a type out of range or named twice stops the build, as
// the index is made at compile time.
template <std::size_t Types, typename Playback, std::size_t N>
constexpr RecordIndex<Playback, Types> IndexRecords(const RecordRow<Playback> (&table)[N])
{
    RecordIndex<Playback, Types> index{};
    for (const RecordRow<Playback> &row : table) {
        if (row.type >= Types || index.rows[row.type] != nullptr)
            throw "a record type is out of the index's range or in the table twice";
        index.rows[row.type] = &row;
    }
    return index;
}

// Plays each record the table has a handler for, in order; a null image once
// the canvas has spent its budget.
template <typename Playback, std::size_t Types>
QImage PlayRecords(const RecordIndex<Playback, Types> &index, Playback &playback,
                   const std::vector<MetafileRecord> &records, MetafileCanvas &canvas)
{
    for (const MetafileRecord &record : records) {
        const RecordRow<Playback> *row = index.find(record.type);
        if (row && row->play)
            row->play(playback, record.bytes);
        if (canvas.exhausted())
            return {};
    }
    return canvas.finish();
}

} // namespace morvane
