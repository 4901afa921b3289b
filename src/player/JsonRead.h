#pragma once
#include <json/json.h>

#include <cstdint>
#include <string>

// Checked reads of save documents: jsoncpp's operator[] and as*() throw on the wrong kind,
// and a document from the server may hold anything. A missing key, a null, an index past
// the end or a value of the wrong type reads as the default given.
namespace jsonread {

// The member, or a null value when v is not an object or lacks it.
const Json::Value& member(const Json::Value& v, const char* key);
const Json::Value& member(const Json::Value& v, const std::string& key);
// Element i, or a null value when v is not an array or i is past its end.
const Json::Value& element(const Json::Value& v, int i);

int toInt(const Json::Value& v, int fallback);
unsigned int toUInt(const Json::Value& v, unsigned int fallback);
std::uint64_t toUInt64(const Json::Value& v, std::uint64_t fallback);
double toDouble(const Json::Value& v, double fallback);
bool toBool(const Json::Value& v, bool fallback);
// A text as is; anything else reads as the fallback.
std::string toText(const Json::Value& v, const std::string& fallback);
// A whole number as its decimal text: a text of digits (with an optional leading '-') or an
// integer; anything else reads as the fallback.
std::string toDecimalText(const Json::Value& v, const std::string& fallback);
// A key of an id-keyed object: plain decimal that fits an int; false (id untouched) else.
bool decimalKey(const std::string& key, int& id);

}  // namespace jsonread
