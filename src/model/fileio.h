// Whole-file reading and a replacing write that never leaves a half-written
// file in place of a good one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace filter {

// Reads the bytes of a file; false (with a reason) when it cannot be read.
bool readWholeFile(const std::string& path, std::string& bytes, std::string& error);

// Reads the bytes of a file of at most maxBytes.  A longer file is not read
// at all (TooLarge, and `size` tells its length); Failed gives the reason.
enum class FileRead { Ok, Failed, TooLarge };
FileRead readFileUpTo(const std::string& path, std::size_t maxBytes, std::string& bytes,
                      std::string& error, std::uintmax_t* size = nullptr);

// Writes bytes to a new file in the target's folder, flushes it to disk and
// renames it over the target, so the target is either the old file or the
// new one.  A target that exists keeps its permissions.  A symbolic link is
// followed: the file it names is replaced and the link stays.  A read-only
// target is refused.  On failure the temporary file is removed, the target
// is untouched and error tells why.
bool writeFileReplacing(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace filter
