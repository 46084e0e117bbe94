#pragma once

#include <QString>

namespace kobri {

/**
 * @brief A new file beside a target, named ".NAME.XXXXXX" after it, that a run writes before giving it the target's
 * name.
 *
 * The file is locked (flock) for as long as this object lives, so that a later run on the same target tells the
 * leftover of a run that ended (killed, power lost) from the file of a run still in progress: creating one first
 * removes every unlocked leftover of the same target that the user owns, with the companions an embedded database
 * leaves beside it ("-wal", "-shm", "-journal"). The file itself stays on disk until remove() or a rename.
 */
class TemporaryBeside {
public:
    /// Removes the target's leftovers and creates the new file; isOpen() tells whether that worked, error() why not.
    explicit TemporaryBeside(const QString& target);
    /// Closes the file, which releases its lock; the file stays unless it was removed.
    ~TemporaryBeside();
    TemporaryBeside(const TemporaryBeside&) = delete;
    TemporaryBeside& operator=(const TemporaryBeside&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    /// The system's error number when the file could not be created.
    int error() const { return m_error; }
    /// The open file, locked.
    int fd() const { return m_fd; }
    const QString& path() const { return m_path; }

    /// Removes the file and its companions (the file stays open and locked until this object goes).
    void remove();

    /// Removes the leftovers of earlier runs on @p target: files that no living run holds locked.
    static void removeLeftovers(const QString& target);

private:
    QString m_path;
    int m_fd = -1;
    int m_error = 0;
};

} // namespace kobri
