// UserDataManagerBase: the resource version, the save-file keep-list, the friend-id file and
// the legacy save version.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "battle/GameManager.h"
#include "engine/CCipher.h"
#include "engine/RXFile.h"
#include "engine/RXFile2.h"
#include "engine/RXSaveDataFiles.h"
#include "graphics/RXGraphics.h"
#include "platform/UserDefault.h"
#include "player/RXShell.h"
#include "player/UserDataManagerBase.h"

namespace {
// Looks after local files around a resource version. The start-up check fills the keep-list, reads
// the stored version and, if it is too old, deletes the files not on the list, reloads the shared
// graphics and tables, and stores the new version. Separate methods write the friend-id file and
// read the version from the legacy save.
constexpr const char* kResourceVersionKey = "RVersion";
// Versions up to this one left content that the current client cannot use.
constexpr int kLastStaleVersion = 14;
// The fixed fields take 10 bytes (4 for the tag, 2 for the count, 4 for the checksum), leaving
// 11990 for the ids.
constexpr int kFriendBufferSize = 12000;
constexpr int kLegacyHeaderSize = 4;

// Bare names, compared exactly and with case. A save file missing from this list is deleted by a
// wipe if it lies in the listed folder.
const char* const kSaveFileNames[] = {
    "quorvane2_defenceforce.dat",
    "quorvane2_fb.dat",
    "quorvane2_lab.dat",
    "quorvane2_rec.dat",
    "unitInfo.dat",
    "quorvane2.dat",
    "qrvnGuild.dat",
    "qrvnGuildRuins.dat",
    "qrvnSlotHero.dat",
    "qrvnSlotNFTHero.dat",
    "qrvnSlotNormal.dat",
    "gearInfo.dat",
    "skillBattle.dat",
    "SkillInfos.dat",
    "normaBattleInfo0.dat",
    "normaBattleInfo1.dat",
    "normaBattleInfo2.dat",
    "normaBattleInfo3.dat",
    "normaBattleInfo4.dat",
    "player.dat",
};

// The decimal digits at the front of text (after an optional minus); 0 when there are none.
int leadingInt(const std::string& text) { return static_cast<int>(std::strtol(text.c_str(), nullptr, 10)); }
}  // namespace

// A stored 15 is kept as it is; a stored 14 triggers the wipe. Text without leading digits counts
// as 0 and wipes too.
void UserDataManagerBase::ClientResourceCheckAndOrganize() {
    // Must come first, since removeAllResFile spares only what this list names.
    initSaveFileNames();
    const platform::Data stored = platform::UserDefault::getInstance()->getDataForKey(kResourceVersionKey);
    if (stored.isNull()) {
        resourceVersion = kResourceVersion;
        return;
    }
    const int version = leadingInt(CCipher::DecryptString(&stored, nullptr));
    if (version > kLastStaleVersion) {
        resourceVersion = version;
        return;
    }
    removeAllResFile();
    resourceVersion = kResourceVersion;
    // Stored last, so a wipe that is cut short is repeated at the next start.
    saveRVersion();
}

void UserDataManagerBase::initSaveFileNames() {
    std::vector<std::string>& keep = RXSaveDataFiles::Instance()->fileList;
    // assign replaces the old content, so repeated calls add no duplicates.
    keep.assign(std::begin(kSaveFileNames), std::end(kSaveFileNames));
}

void UserDataManagerBase::removeAllResFile() {
    RXFile* file = RXFile::Instance();
    const std::vector<std::string>& keep = RXSaveDataFiles::Instance()->fileList;
    for (const std::string& path : file->getListFiles()) {
        // Only the folder's own files: a listed sub-folder ends with '/' and its name would
        // otherwise be empty.
        if (path.empty() || path.back() == '/') continue;
        // "a/unitInfo.dat" gives "unitInfo.dat", which is kept; a path without a slash is used
        // whole.
        const std::size_t slash = path.rfind('/');
        const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        bool kept = false;
        for (const std::string& k : keep) kept = kept || k == name;
        if (!kept) file->removeApplicationData(name);  // a file that stays is left for next time
    }
    essentialResourceReload();
}

void UserDataManagerBase::saveRVersion() {
    platform::Data data;
    CCipher::EncryptString(&data, std::to_string(resourceVersion), nullptr);
    platform::UserDefault::getInstance()->setDataForKey(kResourceVersionKey, data);
}

// Releases before it loads, so nothing keeps pointing at data from deleted files.
void UserDataManagerBase::essentialResourceReload() {
    RXGraphics* g = RXGraphics::Instance();
    GameManager* game = GameManager::Instance();
    RXShell& shell = RXShell::get();
    // The two animations every screen draws from may have come from the wiped folder.
    auto release = [g](RXAnimationInfo*& ani) {
        if (!ani) return;
        // Clears the second pointer to the same animation before it is freed.
        if (g->commonUI == ani) g->commonUI = nullptr;
        g->lockAni(ani, false);
        g->freeAniData(ani, true);
        ani = nullptr;
    };
    release(game->commonUIAni);
    shell.releasePopupAnimation();
    game->commonUIAni = g->loadAniData("common_ui", g->scale, true, false, true);
    // If loading fails, both the lock and the shared pointer are skipped.
    if (game->commonUIAni) {
        g->commonUI = game->commonUIAni;
        g->lockAni(game->commonUIAni, true);
    }
    shell.loadPopupAnimation();
    g->uiStringTable.release();
    g->serverErrorTable.release();
    g->loadStrData();
    game->loadStrData();
    game->freeExcelData();
    game->loadExcelData();
}

void UserDataManagerBase::saveFriendData() {
    RXFile* file = RXFile::Instance();
    std::vector<unsigned char> buffer(kFriendBufferSize, 0);
    // The writer is shared and appends at this cursor, so it must be rewound.
    file->writeCursor = 0;
    for (char c : {'v', 'e', 'r'}) file->fsWriteUint8(buffer.data(), static_cast<unsigned char>(c));
    file->fsWriteUint8(buffer.data(), 0);
    friendIdList.clear();
    file->fsWriteUint16(buffer.data(), static_cast<unsigned short>(friendIdList.size()));
    for (const std::string& id : friendIdList) file->fsWriteSTDStringJ(buffer.data(), id);
    // The checksum is computed before it is written, so it covers everything ahead of it but not
    // itself.
    file->fsWriteUint32(buffer.data(), RXFileBase::crc32(buffer.data(), file->writeCursor));
    std::vector<unsigned char> scrambled(static_cast<std::size_t>(file->writeCursor));
    CCipher::Encrypt(scrambled.data(), buffer.data(), file->writeCursor, nullptr);
    file->writeApplicationData(scrambled.data(), SAVE_FILE_FRIEND_INFO_NAME);
}

// The version stays -1 when the file is missing or unreadable; text without leading digits gives
// 0.
void UserDataManagerBase::getSaveFileVer() {
    saveFileVersion = RXInteger(-1);
    RXFile2* file = RXFile2::Instance();
    if (!file->isFileExistInDownloadFolder(SAVE_FILE_NAME)) return;
    unsigned char* data = file->readApplicationData(SAVE_FILE_NAME);
    if (!data) return;
    // Decrypts in place, using the size left by the read.
    CCipher::Decrypt(data, data, file->dataSize, nullptr);
    file->readCursor = kLegacyHeaderSize;
    std::string text;
    file->fsReadSTDStringJ(data, &text);
    // The text has been copied out by now, so the buffer can go.
    std::free(data);
    saveFileVersion = RXInteger(leadingInt(text));
}
