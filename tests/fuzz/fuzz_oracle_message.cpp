// The reader of server error texts that finds the "ORA-nnnnn" code and an application error's own text.
#include "FuzzInput.h"
#include "OracleMessage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const kobri::hostdb::OracleMessage message(fuzzText(data, size));
    message.code();
    message.applicationText();
    return 0;
}
