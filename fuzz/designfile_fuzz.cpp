// Fuzz target of the design-file reader and writer.  Any bytes must read
// without a fault; a file the reader takes must survive being written and
// read again: the second writing gives the same bytes as the first (the
// first may differ from the input, which it puts in the written form), and
// the written file is never refused.  The same bytes are also taken as the
// texts of a design (name, title, code, coil forms), which may hold any
// UTF-8, malformed or not: written, read and written again they give the
// same bytes too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "model/circuitmodel.h"
#include "model/designfile.h"

namespace {

// Reads design-file bytes into slot 0; false when the file is refused.
bool load(filter::CircuitModel& m, std::string_view bytes) {
    const filter::DesignFileRead read = filter::readDesignFile(bytes);
    if (read.ok()) filter::loadDesign(m, 0, read.design);
    return read.ok();
}

// Written, read back and written again, a design gives the same bytes.
void checkRoundTrip(const filter::CircuitModel& design) {
    const std::string written = filter::writeDesignFile(design, 0);
    auto again = std::make_unique<filter::CircuitModel>();
    if (!load(*again, written)) std::abort();
    if (filter::writeDesignFile(*again, 0) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto first = std::make_unique<filter::CircuitModel>();
    if (load(*first, bytes)) checkRoundTrip(*first);

    // The bytes as the texts of a two-dipole design: the first half names
    // it, the whole is its title, the second half its code and coil forms.
    auto texts = std::make_unique<filter::CircuitModel>();
    const std::string_view a = bytes.substr(0, size / 2), b = bytes.substr(size / 2);
    filter::FilterSpec& s = texts->spec[0];
    s.designName = std::string(a);
    s.userTitle = std::string(bytes);
    s.designCode = std::string(b);
    s.dipoleCount = filter::Variant::int16(2);
    texts->dipole(0, 1).dipoleTypeCode = filter::dtSeriesL;
    texts->dipole(0, 1).coilForm = std::string(b);
    texts->dipole(0, 2).dipoleTypeCode = filter::dtShuntR;
    texts->dipole(0, 2).coilFormA = std::string(a);
    checkRoundTrip(*texts);
    return 0;
}
