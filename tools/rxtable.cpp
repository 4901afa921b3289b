// rxtable: the maintainers' data-table tool.
//   rxtable pack [--crc] TABLE.json TABLE.dat   readable table to the file the game reads
//   rxtable dump TABLE.dat [TABLE.json]         back to the readable form (standard output without a target)
//   rxtable check TABLE.dat                     verifies the CRC-32 trailer
// The table's name is the .dat file's name without ".dat"; a name holding "string" or
// "String" is a string list, any other a cells table, as the game reads them.
// Exit status: 0 done, 1 refused (the reason on standard error, no file changed), 2 usage.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "DataTable.h"
#include "engine/RXExcel.h"

namespace fs = std::filesystem;

namespace {

int usage() {
    std::cerr << "usage: rxtable pack [--crc] TABLE.json TABLE.dat\n"
                 "       rxtable dump TABLE.dat [TABLE.json]\n"
                 "       rxtable check TABLE.dat\n";
    return 2;
}

int failure(const std::string& message) {
    std::cerr << "rxtable: " << message << "\n";
    return 1;
}

// A path as messages show it; an empty one would vanish from the sentence.
std::string shown(const std::string& path) { return path.empty() ? "\"\"" : path; }

std::string reasonOf(int err) { return std::strerror(err); }

// Table files and their sources are addressed with int sizes, in the game as here.
const std::string kPastLimit = "past the 2 GiB a table file can hold";

bool readFile(const std::string& path, std::string* out, std::string* reason) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        *reason = reasonOf(errno);
        return false;
    }
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    if (!ok) {
        *reason = reasonOf(errno);
    } else if (S_ISDIR(st.st_mode)) {
        ok = false;
        *reason = reasonOf(EISDIR);
    } else if (st.st_size > INT_MAX) {
        ok = false;
        *reason = std::to_string(st.st_size) + " bytes, " + kPastLimit;
    }
    out->clear();
    char chunk[1 << 16];
    while (ok) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ok = false;
            *reason = reasonOf(errno);
        } else if (n == 0) {
            break;
        } else if (out->size() + static_cast<std::size_t>(n) > static_cast<std::size_t>(INT_MAX)) {
            // A pipe or device has no size to look at beforehand.
            ok = false;
            *reason = "more than 2 GiB, " + kPastLimit;
        } else {
            out->append(chunk, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    return ok;
}

bool writeAll(int fd, const char* data, std::size_t size, std::string* reason) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            *reason = reasonOf(errno);
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Written beside the target and renamed over it, so a failed run never leaves half a file
// and never touches the old one.
bool writeFile(const std::string& path, const std::string& data, std::string* reason) {
    if (path.empty()) {
        *reason = reasonOf(ENOENT);
        return false;
    }
    std::error_code ec;
    fs::file_status status = fs::status(path, ec);
    if (fs::is_directory(status)) {
        *reason = reasonOf(EISDIR);
        return false;
    }
    // Renaming over a device or a pipe would replace it rather than write to it.
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        *reason = "not a regular file";
        return false;
    }
    fs::path target(path);
    if (target.has_parent_path()) {
        fs::create_directories(target.parent_path(), ec);
        if (ec) {
            *reason = ec.message();
            return false;
        }
    }
    std::string temp = path + ".XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        *reason = reasonOf(errno);
        return false;
    }
    // mkstemp makes the file private; the table gets the permissions any new file would.
    mode_t mask = ::umask(0);
    ::umask(mask);
    bool ok = ::fchmod(fd, 0666 & ~mask) == 0;
    if (!ok) *reason = reasonOf(errno);
    ok = ok && writeAll(fd, data.data(), data.size(), reason);
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        *reason = reasonOf(errno);
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        *reason = reasonOf(errno);
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        *reason = reasonOf(errno);
    }
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

bool writeStandardOutput(const std::string& text) {
    std::string reason;
    if (writeAll(STDOUT_FILENO, text.data(), text.size(), &reason)) return true;
    failure("cannot write standard output: " + reason);
    return false;
}

// Writing a result over its own input would lose the input (also through another path or
// a link). A target that does not exist yet cannot be the input.
bool isTheInput(const std::string& input, const std::string& target) {
    std::error_code ec;
    return fs::equivalent(input, target, ec) && !ec;
}

int refuseOverwritingInput(const std::string& input, const std::string& target) {
    return failure("cannot write " + shown(target) + ": it is the input file " + shown(input));
}

int pack(const std::vector<std::string>& args) {
    bool crc = false;
    std::vector<std::string> paths;
    for (const std::string& a : args) {
        if (a == "--crc")
            crc = true;
        else
            paths.push_back(a);
    }
    if (paths.size() != 2) return usage();
    const std::string& in = paths[0];
    const std::string& out = paths[1];
    if (isTheInput(in, out)) return refuseOverwritingInput(in, out);
    std::string text, error;
    if (!readFile(in, &text, &error)) return failure("cannot read " + shown(in) + ": " + error);
    datatable::Table table;
    if (!datatable::fromJson(text, &table, &error)) return failure(shown(in) + ": " + error);
    table.crc = table.crc || crc;
    std::string name = datatable::tableName(out);
    if (RXExcel::isStringListName(name) != table.stringList) {
        return failure(shown(out) + ": the game reads \"" + name + "\" as a " +
                       (table.stringList ? "cells table" : "string list") +
                       " (names holding \"string\" or \"String\" "
                       "are string lists), but " +
                       in + " holds a " + (table.stringList ? "string list" : "cells table"));
    }
    if (datatable::packedSize(table) > INT_MAX) {
        return failure(shown(in) + ": the table would take " + std::to_string(datatable::packedSize(table)) +
                       " bytes, " + kPastLimit);
    }
    std::vector<unsigned char> bytes = datatable::pack(table);
    if (!writeFile(out, std::string(bytes.begin(), bytes.end()), &error)) {
        return failure("cannot write " + shown(out) + ": " + error);
    }
    return 0;
}

int dump(const std::vector<std::string>& args) {
    if (args.empty() || args.size() > 2) return usage();
    const std::string& in = args[0];
    if (args.size() == 2 && isTheInput(in, args[1])) return refuseOverwritingInput(in, args[1]);
    std::string stored, error;
    if (!readFile(in, &stored, &error)) return failure("cannot read " + shown(in) + ": " + error);
    std::vector<unsigned char> bytes(stored.begin(), stored.end());
    datatable::Table table;
    if (!datatable::unpack(datatable::tableName(in), bytes, &table, &error)) return failure(shown(in) + ": " + error);
    std::string json = datatable::toJson(table);
    if (args.size() == 1) return writeStandardOutput(json) ? 0 : 1;
    if (!writeFile(args[1], json, &error)) return failure("cannot write " + shown(args[1]) + ": " + error);
    return 0;
}

int check(const std::vector<std::string>& args) {
    if (args.size() != 1) return usage();
    const std::string& in = args[0];
    std::string stored, error;
    if (!readFile(in, &stored, &error)) return failure("cannot read " + shown(in) + ": " + error);
    std::vector<unsigned char> bytes(stored.begin(), stored.end());
    if (!datatable::hasValidTrailer(datatable::tableName(in), bytes)) {
        return failure(shown(in) + ": no valid CRC-32 trailer");
    }
    return writeStandardOutput(in + ": CRC-32 trailer ok\n") ? 0 : 1;
}

// A standard stream that was closed would hand its number to the next file opened, and
// output or messages would land in that file. Held by a read-only /dev/null instead, a
// write to it fails as a write to a closed stream should.
void holdClosedStandardStreams() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
            int held = ::open("/dev/null", O_RDONLY);
            if (held >= 0 && held != fd) ::close(held);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    holdClosedStandardStreams();
    if (argc < 2) return usage();
    std::string command = argv[1];
    std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "pack") return pack(args);
    if (command == "dump") return dump(args);
    if (command == "check") return check(args);
    return usage();
}
