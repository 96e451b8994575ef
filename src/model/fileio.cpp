#include "model/fileio.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <fstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace filter {

namespace fs = std::filesystem;

bool readWholeFile(const std::string& path, std::string& bytes, std::string& error) {
    return readFileUpTo(path, std::numeric_limits<std::size_t>::max(), bytes, error) ==
           FileRead::Ok;
}

FileRead readFileUpTo(const std::string& path, std::size_t maxBytes, std::string& bytes,
                      std::string& error, std::uintmax_t* size) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        error = ec ? ec.message() : std::string("not a file");
        return FileRead::Failed;
    }
    const std::uintmax_t length = fs::file_size(path, ec);
    if (ec) {
        error = ec.message();
        return FileRead::Failed;
    }
    if (size) *size = length;
    if (length > maxBytes) return FileRead::TooLarge;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = std::strerror(errno);
        return FileRead::Failed;
    }
    // Read no more than the limit allows, also when the file grows meanwhile.
    bytes.clear();
    char buffer[65536];
    while (in) {
        in.read(buffer, sizeof buffer);
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (bytes.size() > maxBytes) {
            if (size) *size = bytes.size();
            return FileRead::TooLarge;
        }
    }
    if (in.bad()) {
        error = "read error";
        return FileRead::Failed;
    }
    return FileRead::Ok;
}

namespace {

// The file a path names: a symbolic link is followed to the file it names
// (which need not exist yet), so that a save replaces that file and keeps
// the link.  False (with the reason) for a loop of links.
bool followLinks(const std::string& path, fs::path& target, std::string& error) {
    target = path;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(target, ec))) return true;
        const fs::path next = fs::read_symlink(target, ec);
        if (ec) {
            error = ec.message();
            return false;
        }
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    error = std::strerror(ELOOP);
    return false;
}

}  // namespace

bool writeFileReplacing(const std::string& path, std::string_view bytes, std::string& error) {
    fs::path target;
    if (!followLinks(path, target, error)) return false;
    fs::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    // A file its owner made read-only is not replaced behind the owner's
    // back, even where the folder would allow the rename.
    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists) {
        const char* reason = nullptr;
        if (::access(target.c_str(), W_OK) != 0)
            reason = std::strerror(errno);
        else if ((st.st_mode & 0222) == 0)
            reason = std::strerror(EACCES);
        if (reason) {
            error = std::string("The file is read-only (") + reason + ").";
            return false;
        }
    }
    std::string tmpl = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    auto fail = [&](int err) {
        error = std::strerror(err);
        ::close(fd);
        ::unlink(tmpl.c_str());
        return false;
    };
    // The new file gets the permissions of the one it replaces, or those a
    // newly created file gets.
    mode_t mode = 0;
    if (exists) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd, mode) != 0) return fail(errno);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (w < 0) {
            if (errno == EINTR) continue;
            return fail(errno);
        }
        done += static_cast<std::size_t>(w);
    }
    if (::fsync(fd) != 0) return fail(errno);
    if (::close(fd) != 0) {
        error = std::strerror(errno);
        ::unlink(tmpl.c_str());
        return false;
    }
    if (::rename(tmpl.c_str(), target.c_str()) != 0) {
        error = std::strerror(errno);
        ::unlink(tmpl.c_str());
        return false;
    }
    return true;
}

}  // namespace filter
