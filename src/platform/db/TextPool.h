#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <vector>

namespace kobri::db {

/**
 * @brief The texts of one column in one buffer, each kept once while texts repeat (regions, names of a few
 * carriers, month names): a text is known by its place in the buffer.
 *
 * Repeats are looked up while at least half of the texts added are repeats; a column of mostly distinct texts
 * stops looking them up, and then costs an append per text.
 */
class TextPool {
public:
    /// Stores a text of UTF-8 bytes, or finds it among those stored. @returns its place, for at()
    qint64 add(const char* utf8, qsizetype length);
    QByteArrayView at(qint64 place) const;
    /// Gives back what only adding needs: the lookup of stored texts and the buffer's spare room.
    void squeeze();

private:
    /// The place of a stored text equal to @p text, -1 when none is indexed or lookups have stopped.
    qint64 find(QByteArrayView text, size_t hash) const;
    void index(qint64 place, size_t hash);
    void rehash();
    void stopLookingUp();

    QByteArray m_bytes; ///< each text as its length (7 bits a byte, low first) followed by its bytes
    /// Open addressing over the stored texts by hash: place + 1, 0 where free. Empty once lookups stop.
    std::vector<qint64> m_table;
    qsizetype m_indexed = 0;
    qsizetype m_added = 0;
    bool m_lookingUp = true;
};

} // namespace kobri::db
