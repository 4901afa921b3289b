/*
 * Keeps the hero battle's deck, opponents and reload time in an encrypted local file and answers
 * the mode's time questions. save goes through writeFile and then encrypts; load decrypts and
 * hands the bytes to readFile, which has parse fill a separate FileContent before it touches the
 * record. writeFile and parse must agree field by field, and parse also reads the older layouts.
 * The time checks measure seconds from the start of the current day, split into four quarters of
 * six hours.
 */
#include "growth/HeroBattleInfo.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/CCipher.h"
#include "engine/RXFile.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"

namespace {
constexpr int kClosedWeekday = 6;
constexpr int kClosedUntilHour = 2;
constexpr int kQuarterSeconds = 6 * 3600;
constexpr int kDaySeconds = 24 * 3600;
constexpr int kOldVersionUnits = 3;

// Negative for a time before today's start, which lets a time from an earlier day compare as below
// each quarter's end.
long long secondsSinceDayStart(_FILETIME t) {
    return app::LocalFileTimeSubtract(t, app::FTDefaultDayTime(app::FTGetNow())) /
           static_cast<long long>(app::FT_SECOND);
}

// A reader over the bytes that are there: the first field that does not fit fails it, and it
// stays failed.
class Reader {
public:
    Reader(const unsigned char* data, std::size_t size) : m_data(data), m_size(size) {}
    bool ok() const { return !m_failed; }
    std::size_t pos() const { return m_pos; }
    // Does no bounds check: p must not exceed the size, or the subtraction in take would wrap
    // around. parse seeks to 4 only after seeing at least 4 bytes.
    void seek(std::size_t p) { m_pos = p; }

    // Little-endian: take has already moved past the field, so the loop walks back from its last
    // byte. The bytes 34 12 (hex) give 0x1234. A failed read gives 0, so the caller has to ask
    // ok() before using what it read.
    unsigned long long le(int bytes) {
        if (!take(static_cast<std::size_t>(bytes))) return 0;
        unsigned long long v = 0;
        for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | m_data[m_pos - bytes + i];
        return v;
    }
    // The length is four bytes with the highest first, the opposite of le: 00 00 00 05 announces
    // five bytes. It is checked against the bytes left before the string is made, so a wild length
    // fails instead of allocating.
    std::string text() {
        if (!take(4)) return {};
        const unsigned char* p = m_data + m_pos - 4;
        const std::size_t n = (std::size_t{p[0]} << 24) | (std::size_t{p[1]} << 16) | (std::size_t{p[2]} << 8) | p[3];
        if (!take(n)) return {};
        return std::string(reinterpret_cast<const char*>(m_data + m_pos - n), n);
    }

private:
    bool take(std::size_t n) {
        // Compares with what is left rather than adding n to the position, because the sum could
        // overflow for a huge length. It relies on m_pos never passing m_size.
        if (m_failed || n > m_size - m_pos) {
            m_failed = true;
            return false;
        }
        m_pos += n;
        return true;
    }
    const unsigned char* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
    bool m_failed = false;
};

// The counterpart of Reader: numbers lowest byte first, text lengths highest byte first. A change
// to one needs the same change to the other.
class Writer {
public:
    void le(unsigned long long v, int bytes) {
        for (int i = 0; i < bytes; ++i) bytes_.push_back(static_cast<unsigned char>(v >> (8 * i)));
    }
    void text(const std::string& s) {
        const std::size_t n = s.size();
        for (int shift = 24; shift >= 0; shift -= 8) bytes_.push_back(static_cast<unsigned char>(n >> shift));
        bytes_.insert(bytes_.end(), s.begin(), s.end());
    }
    std::vector<unsigned char> bytes_;
};

// What one file holds, read whole before anything of the record changes.
struct FileContent {
    int slots = 0;
    // Slots that an old three-slot file lacks stay at -1, empty. The list spells out five values;
    // if kSlots grew, the added slots would start at 0, which is a valid unit index.
    std::array<int, NormalBattleInfo::kSlots> slotIndex{-1, -1, -1, -1, -1};
    unsigned char loaded = 0, second = 0;
    unsigned long long reload = 0;
    struct Unit {
        int dataId = -1;
        long long level = 0;
        unsigned char enemyDown = 0, myDown = 0;
    };
    struct Enemy {
        std::string userId, extra;
        unsigned int rank = 0, scoreHigh = 0, scoreLow = 0;
        unsigned char beaten = 0, flagA = 0, flagC = 1;
        int units = 0;
        std::array<Unit, EnemyInfo::kUnits> unit;
    };
    std::array<Enemy, HeroBattleInfo::kOpponents> enemies;
};

// A file without the "ver" mark counts as version 0. Version 1 has three slots and three units per
// opponent, the others the full count. False means out may be partly filled and must be thrown
// away.
bool parse(const unsigned char* plain, std::size_t size, FileContent* out) {
    Reader r(plain, size);
    int v = 0;
    if (size >= 4 && std::memcmp(plain, "ver", 3) == 0) {
        v = plain[3];
        r.seek(4);
    }
    // Up to version 3 the slot indices, flags and marks take four bytes each; later versions pack
    // them into two or one. The units below keep the same widths in all versions.
    const bool wide = v <= 3;
    out->slots = v == 1 ? kOldVersionUnits : NormalBattleInfo::kSlots;
    for (int i = 0; i < out->slots; ++i) {
        const unsigned long long raw = r.le(wide ? 4 : 2);
        // The raw value is narrowed to its stored width first so that the sign survives: 0xFFFF in
        // two bytes becomes -1, an empty slot, and not 65535.
        out->slotIndex[i] =
            wide ? static_cast<int>(static_cast<std::int32_t>(raw)) : static_cast<int>(static_cast<std::int16_t>(raw));
    }
    out->loaded = static_cast<unsigned char>(r.le(wide ? 4 : 1));
    out->second = static_cast<unsigned char>(r.le(wide ? 4 : 1));
    out->reload = r.le(8);
    const int units = v == 1 ? kOldVersionUnits : EnemyInfo::kUnits;
    for (FileContent::Enemy& e : out->enemies) {
        e.userId = r.text();
        e.extra = r.text();
        e.flagC = 1;
        if (!wide) {
            e.rank = static_cast<unsigned int>(r.le(4));
            e.scoreHigh = static_cast<unsigned int>(r.le(4));
            e.beaten = static_cast<unsigned char>(r.le(1));
            e.flagA = static_cast<unsigned char>(r.le(1));
            e.scoreLow = static_cast<unsigned int>(r.le(1));
            // Version 4 has no byte for this flag; reading one would shift each field after it, so
            // the 1 set above stands.
            if (v != 4) e.flagC = static_cast<unsigned char>(r.le(1));
        } else {
            e.rank = static_cast<unsigned int>(r.le(4));
            e.scoreHigh = static_cast<unsigned int>(r.le(4));
            e.beaten = static_cast<unsigned char>(r.le(4));
            e.flagA = static_cast<unsigned char>(r.le(4));
            // Version 0 has no scoreLow, which then stays 0.
            if (v != 0) e.scoreLow = static_cast<unsigned int>(r.le(4));
        }
        e.units = units;
        for (int k = 0; k < units; ++k) {
            FileContent::Unit& u = e.unit[k];
            u.dataId = static_cast<int>(r.le(2));
            u.level = static_cast<long long>(r.le(4));
            u.enemyDown = static_cast<unsigned char>(r.le(4));
            u.myDown = static_cast<unsigned char>(r.le(4));
        }
        // Reads past the end yield zeros and empty texts, so one check per opponent is enough to
        // drop them all.
        if (!r.ok()) return false;
    }
    if (!r.ok()) return false;
    // Only the current version ends in a checksum. It covers everything from the "ver" mark up to
    // itself, so the position is noted before the stored value is read.
    if (v == HeroBattleInfo::kFileVersion) {
        const std::size_t body = r.pos();
        const unsigned int stored = static_cast<unsigned int>(r.le(4));
        if (!r.ok() || stored != RXFileBase::crc32(plain, static_cast<int>(body))) return false;
    }
    return true;
}
}  // namespace

HeroBattleInfo::HeroBattleInfo() {
    fileName = kFileName;
    for (EnemyInfo& e : opponents)
        for (PlayerInfo& u : e.units) u.set(PlayerInfo::KIND, PlayerInfo::KIND_UNIT);
    // A day back, both times count as long past, so a new record may reload at once.
    const _FILETIME dayBack = app::FTAdd(app::FTGetNow(), -1, 0, 0, 0);
    reloadTime = dayBack;
    lastRankingFetch = dayBack;
    resetActions();
}

// Closed only in hours 0 and 1 of weekday 6; from hour 2 on, and on the other weekdays, it is
// open.
bool HeroBattleInfo::canBattle() const {
    int weekday = 0, hour = 0;
    app::FTSeperate2(app::FTGetNow(), weekday, hour);
    return !(weekday == kClosedWeekday && hour < kClosedUntilHour);
}

// Gives the end of the running quarter in seconds from the day's start: 18000 passed gives 21600,
// and exactly 21600 already belongs to the next quarter and gives 43200. With a full day or more
// passed it gives 0.
int HeroBattleInfo::getResetTime() const {
    const long long passed = secondsSinceDayStart(app::FTGetNow());
    for (int end = kQuarterSeconds; end <= kDaySeconds; end += kQuarterSeconds)
        if (passed < end) return end;
    return 0;
}

int HeroBattleInfo::getRemainTimeToReloadBattleInfo() const {
    return getResetTime() - static_cast<int>(secondsSinceDayStart(app::FTGetNow()));
}

// True once the stored time lies before the end of the running quarter. A reloadTime at second
// 50000 says no at second 20000 (the quarter ends at 21600) and yes at 43200 (it ends at 64800).
bool HeroBattleInfo::canResetToReloadBattleInfo() const { return secondsSinceDayStart(reloadTime) < getResetTime(); }

bool HeroBattleInfo::canReciveRanking() const {
    // With no rows to show, the waiting time since the last fetch does not count.
    if (rankingRows.empty()) return true;
    return app::LocalFileTimeSubtract(app::FTGetNow(), lastRankingFetch) > static_cast<long long>(kRankingRefreshTicks);
}

// --- The local file

std::vector<unsigned char> HeroBattleInfo::writeFile() {
    Writer w;
    w.bytes_ = {'v', 'e', 'r', static_cast<unsigned char>(kFileVersion)};
    DeckInfo& deck = getDeck(0);
    for (int i = 0; i < kSlots; ++i)
        w.le(static_cast<unsigned long long>(static_cast<std::uint16_t>(deck.indices[i])), 2);
    w.le(loaded, 1);
    w.le(secondFlag, 1);
    w.le(app::FT2ULL(reloadTime), 8);
    for (EnemyInfo& e : opponents) {
        // Both texts are cut so that the whole file stays within the buffer size save checks; a
        // longer one comes back shortened.
        w.text(e.userId.substr(0, kMaxText));
        w.text(e.extra.substr(0, kMaxText));
        w.le(static_cast<unsigned int>(e.rank), 4);
        w.le(static_cast<unsigned int>(e.scoreHigh), 4);
        w.le(e.beaten, 1);
        w.le(e.flagA, 1);
        w.le(static_cast<unsigned char>(e.scoreLow), 1);
        w.le(e.flagC, 1);
        for (int k = 0; k < EnemyInfo::kUnits; ++k) {
            PlayerInfo& u = e.units[k];
            w.le(static_cast<std::uint16_t>(u.getInt(PlayerInfo::DATA_ID)), 2);
            w.le(static_cast<unsigned int>(u.level.getInt()), 4);
            w.le(e.enemyDown[k], 4);
            w.le(e.myDown[k], 4);
        }
    }
    // Has to stay the last field: the checksum is worked out over all bytes so far, before its own
    // four are appended.
    w.le(RXFileBase::crc32(w.bytes_.data(), static_cast<int>(w.bytes_.size())), 4);
    return w.bytes_;
}

bool HeroBattleInfo::readFile(const unsigned char* plain, std::size_t size) {
    if (!plain) return false;
    // Parsed whole into its own object, so a short or damaged file returns false with the record
    // unchanged.
    auto content = std::make_unique<FileContent>();
    if (!parse(plain, size, content.get())) return false;

    DeckInfo& deck = getDeck(0);
    std::vector<std::unique_ptr<PlayerInfo>>* list = owner ? &owner->getUnitList() : nullptr;
    for (int i = 0; i < kSlots && i < getSlotCount(); ++i) {
        const int index = i < content->slots ? content->slotIndex[i] : -1;
        // Anything below -1 becomes -1, the one mark of an empty slot. Without an owner, or for an
        // index past its unit list, the index is still stored and only the stats are left alone.
        deck.indices[i] = index < -1 ? -1 : index;
        if (index >= 0 && list && index < static_cast<int>(list->size()))
            (*list)[static_cast<std::size_t>(index)]->calBaseStat(nullptr, 1.0f);
    }
    loaded = content->loaded;
    secondFlag = content->second;
    reloadTime = app::ULL2FT(content->reload);
    for (int n = 0; n < kOpponents; ++n) {
        const FileContent::Enemy& from = content->enemies[n];
        EnemyInfo& e = opponents[n];
        e.userId = from.userId;
        e.extra = from.extra;
        e.rank = static_cast<int>(from.rank);
        e.scoreHigh = static_cast<int>(from.scoreHigh);
        e.scoreLow = static_cast<int>(from.scoreLow);
        e.beaten = from.beaten;
        e.flagA = from.flagA;
        e.flagC = from.flagC;
        // Runs over the units the file holds; for a version 1 file the units after the third keep
        // what they had.
        for (int k = 0; k < from.units; ++k) {
            PlayerInfo& u = e.units[k];
            u.set(PlayerInfo::KIND, PlayerInfo::KIND_UNIT);
            u.set(PlayerInfo::DATA_ID, from.unit[k].dataId);
            u.level = static_cast<int>(from.unit[k].level);
            // Called once kind, id and level are in place, so the skills are set up for the unit
            // just read.
            u.initSkill();
            e.enemyDown[k] = from.unit[k].enemyDown;
            e.myDown[k] = from.unit[k].myDown;
        }
    }
    setSlot();
    return true;
}

// False for a missing, unreadable, empty or rejected file, and the record then stays as it was.
// The buffer from readApplicationData is freed here once its bytes are copied.
bool HeroBattleInfo::load() {
    RXFile* file = RXFile::Instance();
    if (!file->findApplicationData(fileName)) return false;
    unsigned char* data = file->readApplicationData(fileName);
    if (!data) return false;
    const int size = file->dataSize;
    std::vector<unsigned char> plain(data, data + (size > 0 ? size : 0));
    std::free(data);
    if (plain.empty()) return false;
    CCipher::Decrypt(plain.data(), plain.data(), static_cast<int>(plain.size()), nullptr);
    return readFile(plain.data(), plain.size());
}

void HeroBattleInfo::save() {
    std::vector<unsigned char> bytes = writeFile();
    if (bytes.size() > kFileBuffer) return;  // cannot happen with the texts cut; never write a torn file
    // Encrypts in place, after writeFile has put the checksum in, so load must decrypt before the
    // checksum can match.
    CCipher::Encrypt(bytes.data(), bytes.data(), static_cast<int>(bytes.size()), nullptr);
    RXFile* file = RXFile::Instance();
    // writeApplicationData is given no length; the byte count is set here ahead of the call.
    file->writeCursor = static_cast<int>(bytes.size());
    file->writeApplicationData(bytes.data(), fileName);
}
