#pragma once
#include <strings.h>
#include <cstddef>
#include <map>
#include <string>

// The game API as the server sees it, free of any transport: a request is a method, a path,
// headers and a body; a reply is an HTTP status and a JSON envelope {"result": int, "data":
// object}. The HTTPS front (GameServer) and the fuzzer both drive GameApi with these.
namespace gameserver {

// Header names compare without regard to case, as HTTP has it. The transport keeps no
// order of headers, so neither does this map.
struct HeaderLess {
    bool operator()(const std::string& a, const std::string& b) const { return strcasecmp(a.c_str(), b.c_str()) < 0; }
};
using Headers = std::multimap<std::string, std::string, HeaderLess>;

struct ApiRequest {
    std::string method;
    std::string path;
    Headers headers;
    std::string body;
};

struct ApiResponse {
    int status = 200;
    std::string body;
};

// Results the server answers with besides 0. -11 is the one the client treats as a lost
// login (it returns to its title); the others are this server's own.
namespace result {
constexpr int kOk = 0;
constexpr int kBadRequest = -1;       // body not JSON, or a field of the wrong type or missing
constexpr int kTooLarge = -2;         // body over kMaxBodyBytes
constexpr int kUnknownEndpoint = -4;  // no such path, or the wrong method for it
constexpr int kNotFound = -5;         // the guild, member or mail named does not exist
constexpr int kRefused = -6;          // not allowed in the account's present state
constexpr int kAuth = -11;            // missing or wrong API key, unknown or expired token
constexpr int kRejoinWait = -201;     // a guild was left less than six hours ago
}  // namespace result

// Bodies larger than this are refused whole (the bytes as they arrive, gzip inflated).
constexpr std::size_t kMaxBodyBytes = 8u * 1024u * 1024u;
// A body's values (each element and member, containers included) are counted before it is
// parsed, and a body of more is refused as malformed: a parsed value takes some 100 bytes
// whatever its text, so "[[],[],...]" would take fifty times its size.
constexpr std::size_t kMaxBodyValues = 500000;
// What one value is taken to cost once parsed, for the server's shared body budget.
constexpr std::size_t kParsedValueBytes = 100;

// Where the game API lives under the server's origin.
constexpr const char* kApiPrefix = "/api/";

}  // namespace gameserver
