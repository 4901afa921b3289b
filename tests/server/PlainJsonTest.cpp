// The plain-JSON reader: the compact text it makes of a value is the writer's text of the
// parsed tree, byte for byte, and it refuses whatever the tree would write otherwise; a save
// upload read as text stores and gives back what one parsed whole does, over real TLS.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>
#include <string>

#include "ApiCalls.h"
#include "Json.h"
#include "support/TestGameServer.h"

namespace {

using gameserver::PlainJsonReader;

// The reader's compact text of a whole text, or "(refused)".
std::string plainCompact(const std::string& text) {
    PlainJsonReader in(text);
    std::string out;
    return in.value(&out) && in.atEnd() ? out : "(refused)";
}

std::string treeCompact(const std::string& text) {
    Json::Value v;
    EXPECT_TRUE(gameserver::parseJson(text, &v, nullptr)) << text;
    return gameserver::writeCompact(v);
}

TEST(PlainJson, ThePlainFormReadsAsTheWritersTextOfItsTree) {
    const char* cases[] = {
        "0",
        "-7",
        "123456789012345678",
        "-123456789012345678",
        "true",
        "false",
        "null",
        "\"\"",
        "\"a b/c ~!\"",
        "[]",
        "{}",
        " { \"a\" : [ 1 , 2 , { } , [ ] ] , \"b\" : { \"c\" : null } }\n",
        "{\"\":1,\"A\":2,\"a\":3,\"aa\":4,\"ab\":5,\"b\":6}",
        "[[[[[[1]]]]]]",
        "{\"LEVEL\":3,\"SLOTS\":[1000,1007,-3,0],\"name\":\"hero\",\"on\":true}",
    };
    for (const char* text : cases) EXPECT_EQ(plainCompact(text), treeCompact(text)) << text;
}

TEST(PlainJson, AnythingTheTreeWritesOtherwiseIsRefused) {
    const char* cases[] = {
        "1.5",      "1e3",     "-0",       "01",        "1234567890123456789",  // numbers the tree rewrites
        "\"\\n\"",  "\"\\u0041\"", "\"caf\xc3\xa9\"", "\"tab\there\"",       // escapes, non-ASCII, controls
        "{\"b\":1,\"a\":2}", "{\"a\":1,\"a\":2}",                           // members out of order, twice
        "// note\n1", "[1,]", "{\"a\":1,}", "[1 2]", "nul", "nullx", "tru", "-", "\"open",  // not plain
        "", "   ", "1 2", "{", "[",
    };
    for (const char* text : cases) EXPECT_EQ(plainCompact(text), "(refused)") << text;
    // Nesting past the reader's depth is left to the parser, which has its own limit.
    const int deep = PlainJsonReader::kMaxPlainDepth + 1;
    EXPECT_EQ(plainCompact(std::string(deep, '[') + std::string(deep, ']')), "(refused)");
    const int fits = PlainJsonReader::kMaxPlainDepth;
    EXPECT_EQ(plainCompact(std::string(fits, '[') + std::string(fits, ']')), std::string(fits, '[') + std::string(fits, ']'));
}

// Random plain documents with whitespace between every token: the reader's text is the tree's.
TEST(PlainJson, RandomPlainDocumentsReadAsTheirTreesText) {
    std::mt19937 rng(20261231);
    const char* spaces[] = {"", " ", "\n", "\t ", "\r\n"};
    auto space = [&] { return std::string(spaces[rng() % 5]); };
    std::function<std::string(int)> make = [&](int depth) -> std::string {
        const int kind = static_cast<int>(rng() % (depth > 4 ? 4 : 6));
        switch (kind) {
            case 0: return std::to_string(static_cast<long long>(rng()) - (1ll << 31));
            case 1: return rng() % 2 ? "true" : "null";
            case 2: return "\"k" + std::to_string(rng() % 1000) + " x\"";
            case 3: return "0";
            case 4: {
                std::string out = "[" + space();
                const int n = static_cast<int>(rng() % 5);
                for (int i = 0; i < n; ++i) out += (i ? "," + space() : "") + make(depth + 1) + space();
                return out + "]";
            }
            default: {
                std::set<std::string> keys;
                const int n = static_cast<int>(rng() % 5);
                for (int i = 0; i < n; ++i) keys.insert("m" + std::to_string(rng() % 50));
                std::string out = "{" + space();
                bool first = true;
                for (const std::string& k : keys) {
                    out += (first ? "" : "," + space()) + "\"" + k + "\"" + space() + ":" + space() + make(depth + 1);
                    first = false;
                }
                return out + space() + "}";
            }
        }
    };
    for (int i = 0; i < 300; ++i) {
        const std::string text = space() + make(0) + space();
        ASSERT_EQ(plainCompact(text), treeCompact(text)) << text;
    }
}

std::string tokenOf(const HttpReply& r) { return r.json()["data"]["accessToken"]["accessToken"].asString(); }

// Uploads read as text and uploads parsed whole store the same: each is downloaded again and
// compared with the writer's text of what was sent.
TEST(PlainJson, ASaveUploadReadAsTextKeepsWhatAParsedOneKeeps) {
    testsupport::TestGameServer server;
    const std::string token = tokenOf(perform(apicalls::jsonCall(server, "v1/auth/login", "{\"player_id\":\"plain\"}")));
    ASSERT_FALSE(token.empty());
    const std::string auth = "Authorization: Bearer " + token;
    struct Case {
        const char* what;
        std::string body;
        std::string name;
        std::string doc;  // the document as sent
    } cases[] = {
        {"plain, type first", "{\"savedata\":[{\"type\":\"a\",\"data\":{\"LV\":3,\"S\":[1,2]}}]}", "a",
         "{\"LV\":3,\"S\":[1,2]}"},
        {"plain, data first, spaced", "{ \"savedata\" : [ { \"data\" : [ true , null ] , \"type\" : \"b\" } ] }", "b",
         "[true,null]"},
        {"members out of order (parsed)", "{\"savedata\":[{\"type\":\"c\",\"data\":{\"z\":1,\"a\":2}}]}", "c",
         "{\"z\":1,\"a\":2}"},
        {"a fraction and an escape (parsed)", "{\"savedata\":[{\"type\":\"d\",\"data\":{\"f\":1.5,\"t\":\"\\u0041\"}}]}",
         "d", "{\"f\":1.5,\"t\":\"\\u0041\"}"},
        {"a body member besides (parsed)", "{\"extra\":1,\"savedata\":[{\"type\":\"e\",\"data\":7}]}", "e", "7"},
    };
    for (const Case& c : cases) {
        const HttpReply up = perform(apicalls::jsonCall(server, "v1/user/update/savedata", c.body, {auth}));
        ASSERT_EQ(up.json()["result"].asInt(), 0) << c.what << ": " << up.body;
        const HttpReply down = perform(
            apicalls::jsonCall(server, "v1/user/get/savedata", "{\"savedata\":[\"" + c.name + "\"]}", {auth}));
        ASSERT_EQ(down.json()["result"].asInt(), 0) << c.what;
        const std::string expected = "{\"data\":{\"" + c.name + "\":" + treeCompact(c.doc) + "},\"result\":0}";
        EXPECT_EQ(down.body, expected) << c.what;
    }
    // A plain upload that is not a valid one is refused as ever: a document without a name.
    const HttpReply bad = perform(apicalls::jsonCall(server, "v1/user/update/savedata",
                                                     "{\"savedata\":[{\"type\":\"\",\"data\":1}]}", {auth}));
    EXPECT_EQ(bad.json()["result"].asInt(), gameserver::result::kBadRequest) << bad.body;
}

}  // namespace
