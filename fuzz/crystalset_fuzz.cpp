// Fuzz target of the user crystal-set reader.  Any bytes must read without a
// fault, and a refused text must say why; a set the reader takes lies inside
// the crystal ranges, and written and read again gives the same eight values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "crystals/crystalsetfile.h"
#include "model/crystalvalues.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const filter::CrystalSetText read = filter::parseCrystalSetText(bytes);
    if (!read.values) {
        if (read.fault.empty()) std::abort();
        return 0;
    }
    if (filter::crystalOutsideLimits(*read.values)) std::abort();
    const filter::CrystalSetText again = filter::parseCrystalSetText(filter::crystalSetFileText(*read.values));
    if (!again.values || !(*again.values == *read.values)) std::abort();
    return 0;
}
