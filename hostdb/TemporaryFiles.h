#pragma once

namespace kobri::hostdb {

/**
 * Makes the engine's temporary files (the runs of a large sort, temporary tables) live on disk, so that a sort holds
 * no more memory than the page cache allows, and move into memory when the disk refuses a write (full, or over a
 * size limit) or cannot make the file, so that a full disk never fails a query. Installed once per process as the
 * engine's default file system, before the first connection opens; other files pass through unchanged.
 */
void installTemporaryFileFallback();

} // namespace kobri::hostdb
