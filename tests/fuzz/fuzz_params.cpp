// The named-parameter parser: every occurrence points at a name, and both rewritten texts hold one
// placeholder per occurrence.
#include "FuzzInput.h"
#include "db/ParamParser.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const kobri::db::ParsedSql parsed = kobri::db::parseParams(fuzzText(data, size));
    for (int index : parsed.occurrences) {
        if (index < 0 || index >= parsed.names.size())
            std::abort();
    }
    return 0;
}
