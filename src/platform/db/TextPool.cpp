/*
 * Stores a column's texts back to back in one byte buffer, each behind a variable-length size, and
 * gives out the offset of that size as the text's place. While deduplication pays, an
 * open-addressing table of place + 1 entries (0 = free) finds an equal stored text before anything
 * is appended. Every 4096 adds the pool checks whether more than half of the texts added were
 * stored as new ones and, if so, drops the table for good; squeeze() drops it too, so later adds
 * only append.
 */
#include "db/TextPool.h"

#include <QHash>
#include <cstring>

namespace kobri::db {

namespace {

/// How many texts are added between two checks of whether looking repeats up still pays.
constexpr qsizetype checkEvery = 4096;
constexpr size_t firstIndexSize = 64;

/// Puts an entry (a place + 1) into the first free slot from its hash on.
void put(std::vector<qint64>& table, qint64 entry, size_t hash)
{
    // The table size is a power of two (64, then doubling), so the mask stands for a modulo;
    // index() keeps it at most half full, so the probe always reaches a free slot.
    const size_t mask = table.size() - 1;
    size_t i = hash & mask;
    while (table[i] != 0)
        i = (i + 1) & mask;
    table[i] = entry;
}

/// Appends a text as its length (7 bits a byte, low first) followed by its bytes.
void appendText(QByteArray& bytes, QByteArrayView text)
{
    char prefix[10];
    int prefixLength = 0;
    qsizetype length = text.size();
    // A length of 300 gives 0xAC (300 & 0x7f = 44, with the high bit set) then 0x02 (300 >> 7);
    // any length below 128 takes one byte.
    for (; length >= 0x80; length >>= 7)
        prefix[prefixLength++] = char(0x80 | (length & 0x7f));
    prefix[prefixLength++] = char(length);
    const qsizetype end = bytes.size();
    bytes.resize(end + prefixLength + text.size());
    char* to = bytes.data() + end;
    memcpy(to, prefix, size_t(prefixLength));
    memcpy(to + prefixLength, text.data(), size_t(text.size()));
}

} // namespace

qint64 TextPool::add(const char* utf8, qsizetype length)
{
    const QByteArrayView text(utf8, length);
    if (++m_added % checkEvery == 0 && m_indexed * 2 > m_added)
        stopLookingUp();
    // Once lookups stop no hash is computed, and find() returns -1 at once.
    const size_t hash = m_lookingUp ? qHash(text) : 0;
    if (const qint64 stored = find(text, hash); stored >= 0)
        return stored;
    const qint64 place = m_bytes.size();
    appendText(m_bytes, text);
    if (m_lookingUp)
        index(place, hash);
    return place;
}

QByteArrayView TextPool::at(qint64 place) const
{
    const auto* bytes = reinterpret_cast<const uchar*>(m_bytes.constData() + place);
    qsizetype length = 0;
    for (int shift = 0;; shift += 7) {
        const uchar byte = *bytes++;
        length |= qsizetype(byte & 0x7f) << shift;
        if (byte < 0x80)
            break;
    }
    return {reinterpret_cast<const char*>(bytes), length};
}

void TextPool::squeeze()
{
    stopLookingUp();
    m_bytes.squeeze();
}

void TextPool::stopLookingUp()
{
    m_lookingUp = false;
    m_table = {};
}

qint64 TextPool::find(QByteArrayView text, size_t hash) const
{
    if (!m_lookingUp || m_table.empty())
        return -1;
    const size_t mask = m_table.size() - 1;
    for (size_t i = hash & mask; m_table[i] != 0; i = (i + 1) & mask) {
        // Equal hashes are not enough: the stored bytes are compared.
        if (at(m_table[i] - 1) == text)
            return m_table[i] - 1;
    }
    return -1;
}

void TextPool::index(qint64 place, size_t hash)
{
    // Grows before one more entry would pass half the table, keeping the load at or below one
    // half.
    if (size_t(m_indexed + 1) * 2 > m_table.size())
        rehash();
    put(m_table, place + 1, hash);
    ++m_indexed;
}

void TextPool::rehash()
{
    // Only places are stored, so each entry is re-placed by the hash of its text read back from
    // the buffer.
    std::vector<qint64> table(std::max(firstIndexSize, m_table.size() * 2));
    for (const qint64 entry : m_table) {
        if (entry != 0)
            put(table, entry, qHash(at(entry - 1)));
    }
    m_table = std::move(table);
}

} // namespace kobri::db
