// UserDataManagerBase: the remote configuration, the content file list and the maintenance
// warning; decodeEscapedJsonString.
#include <json/json.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <regex>

#include "engine/RXDownloadManager.h"
#include "engine/RXJson.h"
#include "engine/RXRandomUtility.h"
#include "engine/RXStringTable.h"
#include "events/CouponManager.h"
#include "online/NetDataManager.h"
#include "platform/Log.h"
#include "player/UserDataManagerBase.h"

namespace {
// The maintenance warning windows, in ticks before the maintenance time.
constexpr long long kWindowEnds[UserDataManagerBase::kMaintenanceWindows] = {
    599999999LL, 2999999999LL, 5999999999LL, 8999999999LL, 17999999999LL, 26999999999LL, 35999999999LL,
};
// Up to a second past the maintenance time still warns.
constexpr long long kLatestWarning = -9999999LL;

// Empty text counts as a failure without reaching the parser.
bool parseJson(const std::string& text, Json::Value* out) {
    if (text.empty()) return false;
    return RX::parseJson(text, out);
}

// Reads through jsoncpp's own conversion rules, without its exceptions: a value it would
// refuse makes the whole configuration malformed.
struct CheckedReader {
    // A reference, so the parsed document must outlive the reader.
    const Json::Value& root;
    // Empty as long as every value read had a usable type. Once set it stays set and the number
    // readers return 0, so the caller can read everything and test it once. A later bad key
    // overwrites the name, so the log shows the last one.
    std::string badKey;

    const Json::Value* find(const char* key) const { return root.find(key, key + std::strlen(key)); }
    int integer(const char* key) {
        const Json::Value* v = find(key);
        if (!v) return 0;
        // asInt() raises an error on a type it can't convert, so the type is tested first. Numbers
        // in range, booleans and null pass; a string such as "12" is refused.
        if (!v->isConvertibleTo(Json::intValue)) badKey = key;
        return badKey.empty() ? v->asInt() : 0;
    }
    unsigned char flag(const char* key) {
        const Json::Value* v = find(key);
        if (!v) return 0;
        if (!v->isConvertibleTo(Json::booleanValue)) badKey = key;
        return badKey.empty() && v->asBool() ? 1 : 0;
    }
    // Tells a missing key from a zero: nullopt lets the caller keep the value it has, where
    // integer() would report 0.
    std::optional<int> optionalInt(const char* key) {
        if (!find(key)) return std::nullopt;
        return integer(key);
    }
    std::optional<unsigned char> optionalFlag(const char* key) {
        if (!find(key)) return std::nullopt;
        return flag(key);
    }
    std::optional<std::string> optionalText(const char* key) {
        const Json::Value* v = find(key);
        if (!v) return std::nullopt;
        // Stricter than the number readers: a null is refused here too.
        if (!v->isString()) {
            badKey = key;
            return std::nullopt;
        }
        return v->asString();
    }
};

// A content name becomes a file name in the download folder.
bool isSafeContentName(const std::string& name) {
    // Refuses an empty name, path separators, ".." anywhere and an embedded NUL, which would cut
    // the name short in a C string. "res_12" and "a.b" pass; "a/b" and "x..y" don't.
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos && name.find('\0') == std::string::npos;
}
}  // namespace

// Turns each backslash-quote pair into a plain quote and leaves other escapes alone: {\"A\":1}
// becomes {"A":1}. The pattern is static, so it is built once.
std::string decodeEscapedJsonString(const std::string& text) {
    static const std::regex escapedQuote(R"(\\")");
    return std::regex_replace(text, escapedQuote, "\"");
}

// Sets the values used without a remote configuration. The fields that SetRemoteConfigParse()
// treats as optional, such as the notice settings and the version, aren't touched here.
void UserDataManagerBase::SetDefaultRemoteConfig() {
    maxMergeAdSec = 2400;
    maxBattleAdSec = 2400;
    mergeAdSec = 600;
    mergeJewelSec = 1200;
    battleAdSec = 600;
    battleJewelSec = 1200;
    saleForJewel = 120;
    supplyBox = 0;
    heroBattle = 1;
    showRemoveAdGoods = 0;
    showPackageGoods = 0;
    onExtraEvolution = 0;
    baseRankingIdx = 0;
    channelTimes.clear();
}

// Works in two passes: every typed key is read into locals first, then the members are written. A
// refused configuration therefore leaves all members as they were. New keys should be read above
// the badKey test and assigned below it.
void UserDataManagerBase::SetRemoteConfigParse(const std::string& text) {
    Json::Value config;
    if (!parseJson(text, &config) || !config.isObject()) return;
    CheckedReader in{config, {}};
    // The order must match durationMembers below, since the two arrays are paired by index. A
    // missing key gives 0, not the value from SetDefaultRemoteConfig().
    const int durations[7] = {
        in.integer("MAX_MERGE_AD_SEC"), in.integer("MAX_BATTLE_AD_SEC"), in.integer("MERGE_AD_SEC"),
        in.integer("MERGE_JEWEL_SEC"),  in.integer("BATTLE_AD_SEC"),     in.integer("BATTLE_JEWEL_SEC"),
        in.integer("SALE_FOR_JEWEL"),
    };
    const unsigned char flags[5] = {in.flag("SUPPLYBOX"), in.flag("HERO_BATTLE"), in.flag("SHOW_REMOVE_AD_GOODS"),
                                    in.flag("SHOW_PACKAGE_GOODS"), in.flag("ON_EXTRA_EVOLUTION")};
    const int rankingIdx = in.integer("BASE_RANKING_IDX");
    const std::optional<std::string> powerLimit = in.optionalText("RANK_POWER_LIMIT");
    const auto notice = in.optionalFlag("NOTICE_ON");
    const auto noticeAni = in.optionalInt("NOTICE_ANI_IDX");
    const auto noticeShop = in.optionalInt("NOTICE_GO_SHOP_STATE");
    const auto new7Days = in.optionalFlag("NEW7DAYS_ON");
    const auto guestPay = in.optionalFlag("GUEST_PAY_ON");
    const int netTimer = in.integer("NET_UPDATE_TIMER");
    std::vector<_FILETIME> channels;
    if (const Json::Value* list = in.find("CHANNEL")) {
        if (!list->isArray()) in.badKey = "CHANNEL";
        // The badKey test comes before size(), so a CHANNEL that isn't an array, or an earlier bad
        // key, skips the loop.
        for (Json::ArrayIndex i = 0; in.badKey.empty() && i < list->size(); ++i) {
            if (!(*list)[i].isConvertibleTo(Json::intValue)) {
                in.badKey = "CHANNEL";
                break;
            }
            // The number is year, month and day run together: 20300102 gives 2030, then 102 / 100
            // = 1, then 2.
            const int g = (*list)[i].asInt();
            _FILETIME t{};
            app::DateToFileTime(g / 10000, (g % 10000) / 100, g % 100, 0, 0, 0, t);
            channels.push_back(t);
        }
    }
    const auto version = in.optionalText("CURR_VERSION");
    const auto androidVersion = in.optionalText("ANDROID_CURR_VERSION");
    const auto maintenance = in.optionalText("MAINTERNENCE_TIME");
    // Points into config, so it is usable only while config lives.
    const Json::Value* coupons = in.find("CN");
    if (coupons && !coupons->isObject()) in.badKey = "CN";
    // The last point where nothing has been changed yet.
    if (!in.badKey.empty()) {
        platform::log("remote configuration refused: \"" + in.badKey + "\" has the wrong type");
        return;
    }

    RXInteger* durationMembers[7] = {&maxMergeAdSec, &maxBattleAdSec, &mergeAdSec,  &mergeJewelSec,
                                     &battleAdSec,   &battleJewelSec, &saleForJewel};
    for (int i = 0; i < 7; ++i) *durationMembers[i] = durations[i];
    supplyBox = flags[0];
    heroBattle = flags[1];
    showRemoveAdGoods = flags[2];
    showPackageGoods = flags[3];
    onExtraEvolution = flags[4];
    baseRankingIdx = rankingIdx;
    // The optional keys below follow one rule: an absent key keeps the member's present value.
    if (powerLimit) {
        rankPowerLimit.set(*powerLimit);
        rankPowerLimit.setString();
    }
    if (notice) noticeOn = *notice;
    if (noticeAni) noticeAniIdx = *noticeAni;
    if (noticeShop) noticeGoShopState = *noticeShop;
    if (new7Days) new7DaysOn = *new7Days;
    if (guestPay) guestPayOn = *guestPay;
    NetDataManager::Instance()->extraUploadInterval = netTimer;
    channelTimes = std::move(channels);
    if (version) currVersion = *version;
    // Comes after CURR_VERSION and writes the same member, so the Android value wins when both are
    // present.
    if (androidVersion) currVersion = *androidVersion;
    // Turned back into text because setCDNInfo() parses its own input. A missing key is passed as
    // null, which isn't an array, so the resource list ends up empty.
    setCDNInfo(config.get("CDN_AZ", Json::Value()).toStyledString());
    if (coupons) m_couponManager->init(*coupons);
    // Gets the full text, since setBlockList() looks up BLOCK itself. Without the key the earlier
    // list stays, where calling it anyway would empty it.
    if (config.isMember("BLOCK")) setBlockList(text);
    if (maintenance) setMainternenceTime(*maintenance);
}

void UserDataManagerBase::setCDNInfo(const std::string& text) {
    RXDownloadManager* downloads = RXDownloadManager::Instance();
    // Cleared before parsing, so bad text leaves no old entries. After that a bad entry is skipped
    // alone and the rest still load, unlike the all-or-nothing main configuration.
    downloads->clearResourceList();
    Json::Value versions;
    if (!parseJson(text, &versions) || !versions.isArray()) return;
    for (const Json::Value& content : versions) {
        if (!content.isObject()) continue;
        // get() returns a value, and the const reference keeps that temporary alive for the loop
        // body.
        const Json::Value& ver = content.get("VER", Json::Value());
        const Json::Value& files = content.get("FILES", Json::Value());
        // A missing VER arrives as null, which converts to 0; a missing FILES isn't an array and
        // drops the content.
        if (!ver.isConvertibleTo(Json::intValue) || !files.isArray()) continue;
        for (const Json::Value& file : files) {
            if (!file.isObject()) continue;
            const Json::Value& name = file.get("N", Json::Value());
            const Json::Value& size = file.get("S", Json::Value());
            if (!name.isString() || !size.isConvertibleTo(Json::intValue)) continue;
            if (!isSafeContentName(name.asString())) {
                platform::log("content file dropped: unsafe name \"" + name.asString() + "\"");
                continue;
            }
            // The raw pointer is handed to resourceList; nothing in this function deletes it.
            auto* info = new ResourceInfo();
            info->version = ver.asInt();
            info->fileName = name.asString() + ".zip";
            info->sizeKB = size.asInt();
            downloads->resourceList.push_back(info);
        }
    }
}

void UserDataManagerBase::setMainternenceTime(const std::string& text) {
    // Zeroed first: text without all five numbers leaves a zero time, which
    // checkMainternenceTime() sees as long past and ignores.
    maintenanceTime = _FILETIME{};
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d", &year, &month, &day, &hour, &minute) != 5) return;
    app::DateToFileTime(year, month, day, hour, minute, 0, maintenanceTime);
}

void UserDataManagerBase::checkMainternenceTime() {
    // One warning at a time: the flag holds back further ones until it is cleared, as
    // initBaseData() does at login.
    if (maintenanceRaised) return;
    // Signed ticks of 100 ns, positive before the maintenance time. Both sides are cast first
    // because an unsigned subtraction would wrap once the time has passed.
    const long long d =
        static_cast<long long>(app::FT2ULL(maintenanceTime)) - static_cast<long long>(app::FT2ULL(app::FTGetNow()));
    if (d < kLatestWarning) return;
    // Finds the narrowest window holding d. Four minutes ahead is 2400000000 ticks, above
    // 599999999 and within 2999999999, so window 1. More than an hour ahead runs past the last
    // window and raises nothing.
    int window = 0;
    while (window < kMaintenanceWindows && d > kWindowEnds[window]) ++window;
    for (; window < kMaintenanceWindows; ++window) {
        if (maintenanceWarned[window]) continue;
        // Marked before returning, so the same window isn't raised again.
        maintenanceWarned[window] = 1;
        maintenanceRaised = 1;
        maintenanceCounter = 0;
        return;
    }
}

namespace {
// Up to this many draws look for an available time package.
constexpr int kTimePackageDraws = 51;
constexpr int kTextTimePackage = 874;

// jsoncpp's get() rejects a value that is neither object nor null, so such values yield null here.
Json::Value userDataManagerRemoteConfigMember(const Json::Value& object, const char* key) {
    return object.isObject() ? object.get(key, Json::Value()) : Json::Value();
}
// A wrong type simply reads as 0; it doesn't refuse the whole text as CheckedReader does.
int intMember(const Json::Value& object, const char* key) {
    const Json::Value v = userDataManagerRemoteConfigMember(object, key);
    return v.isInt() ? v.asInt() : 0;
}
}  // namespace

void UserDataManagerBase::setTimePackageInfo(const std::string& text) {
    // Set first, so every early return means no package is selected.
    selectedTimePackage = -1;
    Json::Value root;
    if (!parseJson(text, &root)) return;
    const Json::Value list = userDataManagerRemoteConfigMember(root, "PACKAGE");
    if (!list.isArray()) return;
    bool anyAvailable = false;
    // Limited to the size of timePackages; further entries are ignored.
    const Json::ArrayIndex count = std::min<Json::ArrayIndex>(list.size(), kTimePackages);
    for (Json::ArrayIndex i = 0; i < count; ++i) {
        const Json::Value& entry = list[i];
        TimePackage& slot = timePackages[i];
        const Json::Value date = userDataManagerRemoteConfigMember(entry, "DATE");
        slot.date = date.isString() ? date.asString() : std::string();
        slot.displayText = RXStringTable::text(kTextTimePackage) + " ~ " + slot.date;
        slot.chr = intMember(entry, "CHAR");
        slot.popup = intMember(entry, "POPUP");
        slot.shop = intMember(entry, "SHOP");
        slot.btn = intMember(entry, "BTN");
        int year = 0, month = 0, day = 0;
        slot.available = 0;
        // Accepts any run of non-digits between the numbers, so 2030.1.2 and 2030/1/2 read alike.
        // A date without three numbers leaves the slot unavailable. The comparison is with the
        // last second of that day.
        if (std::sscanf(slot.date.c_str(), "%d%*[^0-9]%d%*[^0-9]%d", &year, &month, &day) == 3)
            slot.available = app::FTCompare(app::FTGetNow(), year, month, day, 23, 59, 59) ? 1 : 0;
        anyAvailable = anyAvailable || slot.available;
    }
    // Also ensures that count is at least 1, so the upper bound of the draw below can't be
    // negative.
    if (!anyAvailable) return;
    // Draws again when a pick is unavailable. The number of draws is bounded, so by chance none
    // may hit, and selectedTimePackage then stays -1.
    for (int draw = 0; draw < kTimePackageDraws; ++draw) {
        const int pick =
            RXRandomUtility::getRandomIntValue(0, static_cast<int>(count) - 1, RXRandomUtility::m_randomEngine);
        if (timePackages[pick].available) {
            selectedTimePackage = pick;
            return;
        }
    }
}

// Always returns at least one piece: "1.2.10" gives 1, 2, 10, empty text gives 0, and "1." gives
// 1, 0. strtol stops at the first non-digit, so "3b" counts as 3.
std::vector<int> UserDataManagerBase::splitVersion(const std::string& text) {
    std::vector<int> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        const std::string piece = text.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        pieces.push_back(static_cast<int>(std::strtol(piece.c_str(), nullptr, 10)));
        if (dot == std::string::npos) return pieces;
        start = dot + 1;
    }
}

// Compares piece by piece as numbers, so "1.10" is above "1.9". Missing pieces count as 0, which
// makes "1.2" equal to "1.2.0". Only the sign of the result carries meaning: positive when a is
// the newer.
int UserDataManagerBase::compareVersions(const std::string& a, const std::string& b) {
    const std::vector<int> x = splitVersion(a);
    const std::vector<int> y = splitVersion(b);
    for (std::size_t i = 0; i < std::max(x.size(), y.size()); ++i) {
        const int d = (i < x.size() ? x[i] : 0) - (i < y.size() ? y[i] : 0);
        if (d != 0) return d;
    }
    return 0;
}
