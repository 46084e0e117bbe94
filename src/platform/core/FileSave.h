#pragma once

#include "core/Error.h"

#include <QByteArray>
#include <QString>

namespace kobri
{

/**
 * @brief Saves a file whole or not at all.
 *
 * The contents go to a new file beside the target, every write and the close checked, and take the target's name
 * only on commit(): until then, and for good when anything fails, the file that had that name stays as it was and
 * the new one is removed. A replaced file keeps its read, write and execute bits; a new one gets the usual ones
 * (0666 less the umask). A target that exists and is not a regular file (a device, a pipe) is never replaced: it is
 * written into directly. A symbolic link is followed to the file it names.
 *
 * Writers that open a file by name write to writePath(); the others hand their bytes to write().
 */
class FileSave
{
public:
    /// Creates the file the contents go to. @throws Error when it cannot be created.
    explicit FileSave(const QString& path);
    /// Removes the new file unless commit() gave it the target's name.
    ~FileSave();
    FileSave(const FileSave&) = delete;
    FileSave& operator=(const FileSave&) = delete;

    /// The name the user gave.
    const QString& path() const { return m_path; }
    /// Where the contents go: the new file beside the target, or the target itself when it is not a regular file.
    const QString& writePath() const { return m_writePath; }

    /// Appends @p bytes. @throws Error when they cannot all be written.
    void write(const QByteArray& bytes);
    /// Makes sure everything reached the disk and gives the new file the target's name. @throws Error
    void commit();

    /// The error for a failed write of @p path, saying why in Portuguese from the system's error number.
    static Error writeError(const QString& path, int errorNumber);
    /// Why a write failed, in Portuguese, from the system's error number.
    static QString reasonOf(int errorNumber);

private:
    void discard();

    QString m_path;
    QString m_writePath;
    QString m_target; ///< the file the new one replaces: the name given, or the file its link names
    int m_fd = -1;
    bool m_replaces = false; ///< the contents go to a new file that takes the target's name on commit
    unsigned m_mode = 0;
};

/// Saves @p bytes as the whole file @p path with FileSave. @throws Error
void saveFile(const QString& path, const QByteArray& bytes);

} // namespace kobri
