// Fuzz target of the design-file reader.  Any bytes must read without a
// fault, and a design read from them must survive being written and read
// again unchanged: the second writing gives the same bytes as the first
// (the first may differ from the input, which it puts in the written form).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "model/circuitmodel.h"
#include "model/designfile.h"

namespace {

void load(filter::CircuitModel& m, std::string_view bytes) {
    filter::DesignFileReader in(bytes);
    (void)in.declaredDipoleCount();
    filter::readHead(in, m.spec[0], m.omega);
    for (int p = 1; p <= m.count(0); ++p) filter::readDipole(in, m.dipole(0, p));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto first = std::make_unique<filter::CircuitModel>();
    load(*first, bytes);
    const std::string written = filter::writeDesignFile(*first, 0);
    auto second = std::make_unique<filter::CircuitModel>();
    load(*second, written);
    // Every field is written, so equal bytes mean an unchanged design.
    if (filter::writeDesignFile(*second, 0) != written) std::abort();
    return 0;
}
