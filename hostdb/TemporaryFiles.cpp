/*
 * Wraps the engine's default file system so that temporary files survive a full or failing disk.
 * openFile gives only unnamed delete-on-close files the TemporaryFile methods and passes every
 * other open straight to the wrapped system. A TemporaryFile starts on disk, and the first write
 * the disk refuses copies its contents into a vector; from then on every method is served from
 * memory. installTemporaryFileFallback sets this up once per process and makes it the default for
 * connections opened after the call.
 */
#include "TemporaryFiles.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

namespace kobri::hostdb {

namespace {

sqlite3_vfs* disk = nullptr; ///< the engine's own default file system, which this one wraps
// A copy of the wrapped system with a larger file size and its own xOpen; it has static storage
// because SQLite keeps a pointer to a registered file system.
sqlite3_vfs fallback;

/// A temporary file: the wrapped file on disk (placed right after this header) until a write fails, then memory.
struct TemporaryFile {
    // base comes first so that the sqlite3_file* SQLite passes can be cast to a TemporaryFile*.
    sqlite3_file base;
    // Non-null means the file lives in memory; the vector is owned here and freed in closeFile.
    std::vector<char>* memory = nullptr;
    bool onDiskOpen = false;

    // The space after the header is reserved by the szOsFile set in installTemporaryFileFallback.
    sqlite3_file* onDisk() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

TemporaryFile* temporary(sqlite3_file* file)
{
    return reinterpret_cast<TemporaryFile*>(file);
}

bool refused(int rc)
{
    // Also matches extended codes, since SQLITE_IOERR_WRITE has SQLITE_IOERR in its low byte.
    return rc == SQLITE_FULL || (rc & 0xff) == SQLITE_IOERR;
}

void closeOnDisk(TemporaryFile* file)
{
    if (file->onDiskOpen)
        file->onDisk()->pMethods->xClose(file->onDisk());
    file->onDiskOpen = false;
}

/// Reads what the file holds on disk into memory and lets the disk file go.
int moveToMemory(TemporaryFile* file)
{
    sqlite3_file* onDisk = file->onDisk();
    sqlite3_int64 size = 0;
    int rc = onDisk->pMethods->xFileSize(onDisk, &size);
    // When the size cannot be read the vector stays empty and the error is returned below, leaving
    // the file on disk.
    auto memory = std::vector<char>(rc == SQLITE_OK ? size_t(size) : 0);
    constexpr sqlite3_int64 chunk = 1 << 20;
    // Reading 1 MiB at a time keeps each amount within the int that xRead takes.
    for (sqlite3_int64 offset = 0; rc == SQLITE_OK && offset < size; offset += chunk)
        rc = onDisk->pMethods->xRead(onDisk, memory.data() + offset, int(std::min(chunk, size - offset)), offset);
    if (rc != SQLITE_OK)
        return rc;
    closeOnDisk(file);
    file->memory = new std::vector<char>(std::move(memory));
    return SQLITE_OK;
}

int closeFile(sqlite3_file* f)
{
    TemporaryFile* file = temporary(f);
    closeOnDisk(file);
    delete file->memory;
    file->memory = nullptr;
    return SQLITE_OK;
}

int readFile(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset)
{
    TemporaryFile* file = temporary(f);
    if (!file->memory)
        return file->onDisk()->pMethods->xRead(file->onDisk(), out, amount, offset);
    // The bytes held at offset, clamped to 0..amount: with 100 bytes held, reading 20 at offset 90
    // gives 10.
    const sqlite3_int64 held = std::clamp<sqlite3_int64>(sqlite3_int64(file->memory->size()) - offset, 0, amount);
    if (held > 0)
        std::memcpy(out, file->memory->data() + offset, size_t(held));
    if (held == amount)
        return SQLITE_OK;
    std::memset(static_cast<char*>(out) + held, 0, size_t(amount - held));
    // The missing tail is zero-filled, as SQLite expects of a short read.
    return SQLITE_IOERR_SHORT_READ;
}

int writeFile(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset)
{
    TemporaryFile* file = temporary(f);
    if (!file->memory) {
        const int rc = file->onDisk()->pMethods->xWrite(file->onDisk(), data, amount, offset);
        // Only a refused write moves the file; success and other errors go back to the engine as
        // they are.
        if (!refused(rc))
            return rc;
        if (const int moved = moveToMemory(file); moved != SQLITE_OK)
            return moved;
    }
    std::vector<char>& memory = *file->memory;
    // A write past the end grows the vector, and the gap is zero-filled.
    memory.resize(std::max(memory.size(), size_t(offset + amount)));
    std::memcpy(memory.data() + offset, data, size_t(amount));
    return SQLITE_OK;
}

int truncateFile(sqlite3_file* f, sqlite3_int64 size)
{
    TemporaryFile* file = temporary(f);
    if (!file->memory)
        return file->onDisk()->pMethods->xTruncate(file->onDisk(), size);
    // A larger size extends the file with zeros.
    file->memory->resize(size_t(size));
    return SQLITE_OK;
}

int syncFile(sqlite3_file* f, int flags)
{
    TemporaryFile* file = temporary(f);
    return file->memory ? SQLITE_OK : file->onDisk()->pMethods->xSync(file->onDisk(), flags);
}

int fileSize(sqlite3_file* f, sqlite3_int64* size)
{
    TemporaryFile* file = temporary(f);
    if (!file->memory)
        return file->onDisk()->pMethods->xFileSize(file->onDisk(), size);
    *size = sqlite3_int64(file->memory->size());
    return SQLITE_OK;
}

int lockFile(sqlite3_file* f, int level)
{
    TemporaryFile* file = temporary(f);
    return file->memory ? SQLITE_OK : file->onDisk()->pMethods->xLock(file->onDisk(), level);
}

int unlockFile(sqlite3_file* f, int level)
{
    TemporaryFile* file = temporary(f);
    return file->memory ? SQLITE_OK : file->onDisk()->pMethods->xUnlock(file->onDisk(), level);
}

int checkReservedLock(sqlite3_file* f, int* reserved)
{
    TemporaryFile* file = temporary(f);
    if (!file->memory)
        return file->onDisk()->pMethods->xCheckReservedLock(file->onDisk(), reserved);
    *reserved = 0;
    return SQLITE_OK;
}

int fileControl(sqlite3_file* f, int operation, void* argument)
{
    TemporaryFile* file = temporary(f);
    // SQLITE_NOTFOUND tells the engine that a file in memory does not handle the control.
    return file->memory ? SQLITE_NOTFOUND : file->onDisk()->pMethods->xFileControl(file->onDisk(), operation, argument);
}

int sectorSize(sqlite3_file* f)
{
    TemporaryFile* file = temporary(f);
    // 512 is used for a file in memory.
    return file->memory ? 512 : file->onDisk()->pMethods->xSectorSize(file->onDisk());
}

int deviceCharacteristics(sqlite3_file*)
{
    return 0; // the same whether the file is on disk or in memory, as the engine may have read it before a move
}

const sqlite3_io_methods temporaryMethods = {
    1,          closeFile,         readFile,    writeFile,  truncateFile,          syncFile, fileSize, lockFile,
    unlockFile, checkReservedLock, fileControl, sectorSize, deviceCharacteristics,
};

/// The engine names no temporary file: it asks for one that is deleted when closed.
bool isTemporary(sqlite3_filename name, int flags)
{
    return name == nullptr && (flags & SQLITE_OPEN_DELETEONCLOSE);
}

int openFile(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags)
{
    // Other files use the wrapped system's own methods and never get a TemporaryFile.
    if (!isTemporary(name, flags))
        return disk->xOpen(disk, name, f, flags, outFlags);
    // The header is constructed in the buffer SQLite provides, sized by szOsFile.
    TemporaryFile* file = new (f) TemporaryFile{};
    if (disk->xOpen(disk, name, file->onDisk(), flags, outFlags) == SQLITE_OK) {
        file->onDiskOpen = true;
    } else {
        // When the disk cannot open the file at all, it lives in memory from the start and reports
        // the flags it was asked for.
        file->memory = new std::vector<char>;
        if (outFlags)
            *outFlags = flags;
    }
    file->base.pMethods = &temporaryMethods;
    // A temporary file always opens, on disk or in memory.
    return SQLITE_OK;
}

} // namespace

void installTemporaryFileFallback()
{
    static std::once_flag installed;
    // std::call_once runs the setup on the first call only; later calls return at once.
    std::call_once(installed, [] {
        // The default at the time of the first call is the one wrapped.
        disk = sqlite3_vfs_find(nullptr);
        fallback = *disk;
        fallback.szOsFile = int(sizeof(TemporaryFile)) + disk->szOsFile;
        fallback.zName = "kobri-temporary-fallback";
        fallback.pNext = nullptr;
        fallback.xOpen = openFile;
        // The 1 makes this the default file system for connections opened afterwards.
        sqlite3_vfs_register(&fallback, 1);
    });
}

} // namespace kobri::hostdb
