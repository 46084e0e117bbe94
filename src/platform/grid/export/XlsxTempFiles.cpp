// libxlsxwriter keeps the rows of a sheet and every part of the workbook in temporary files and writes them without
// checking for errors: a full or size-limited folder of temporary files gave a well-formed file with an empty sheet.
// The library takes these files from its exported function lxw_tmpfile(); the definition below, which the dynamic
// linker finds before the library's own, keeps them in memory instead and counts the writes it could not keep, so
// that the writer can check them.
#include "grid/export/XlsxTempFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>
#include <xlsxwriter/utility.h>

namespace
{

int failures = 0;

struct MemoryFile {
    std::vector<char> bytes;
    size_t position = 0;
};

ssize_t readMemory(void* cookie, char* buffer, size_t size)
{
    auto* file = static_cast<MemoryFile*>(cookie);
    const size_t count = std::min(size, file->bytes.size() - std::min(file->position, file->bytes.size()));
    std::memcpy(buffer, file->bytes.data() + file->position, count);
    file->position += count;
    return ssize_t(count);
}

ssize_t writeMemory(void* cookie, const char* buffer, size_t size)
{
    auto* file = static_cast<MemoryFile*>(cookie);
    try {
        if (file->position + size > file->bytes.size())
            file->bytes.resize(file->position + size);
    } catch (const std::bad_alloc&) {
        ++failures;
        errno = ENOMEM;
        return 0;
    }
    std::memcpy(file->bytes.data() + file->position, buffer, size);
    file->position += size;
    return ssize_t(size);
}

int seekMemory(void* cookie, off64_t* offset, int whence)
{
    auto* file = static_cast<MemoryFile*>(cookie);
    const off64_t base = whence == SEEK_SET   ? 0
                         : whence == SEEK_CUR ? off64_t(file->position)
                                              : off64_t(file->bytes.size());
    if (base + *offset < 0) {
        errno = EINVAL;
        return -1;
    }
    file->position = size_t(base + *offset);
    *offset = off64_t(file->position);
    return 0;
}

int closeMemory(void* cookie)
{
    delete static_cast<MemoryFile*>(cookie);
    return 0;
}

} // namespace

extern "C" __attribute__((visibility("default"))) FILE* lxw_tmpfile(char*)
{
    auto* file = new (std::nothrow) MemoryFile;
    if (!file)
        return nullptr;
    FILE* stream = fopencookie(file, "w+", {readMemory, writeMemory, seekMemory, closeMemory});
    if (!stream)
        delete file;
    return stream;
}

int kobri::grid::xlsxTempFiles::failedWrites()
{
    return failures;
}
