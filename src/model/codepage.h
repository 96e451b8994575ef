// Design files hold single-byte text in the Windows-1252 code page; the
// circuit model holds UTF-8.  These two conversions sit between them.
#pragma once

#include <string>
#include <string_view>

namespace filter {

// Bytes of Windows-1252 as UTF-8.  The five bytes the code page leaves
// unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the
// same number, as the system conversion does, so every byte survives.
std::string cp1252ToUtf8(std::string_view bytes);

// UTF-8 as Windows-1252.  A character the code page cannot hold becomes
// "?", and so does each malformed piece of UTF-8: a stray or impossible
// byte, a sequence broken off, an overlong form, a surrogate.
std::string utf8ToCp1252(std::string_view text);

}  // namespace filter
