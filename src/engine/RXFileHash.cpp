/*
 * Tests data tables by trial decoding, and separately records SHA-256 digests for a fixed list of
 * them. Both paths read through the shared RXFile, so a copy in the download folder takes the
 * place of the shipped one. The check gathers names, decodes each stored file and deletes a
 * downloaded copy that fails. The digest path hashes the stored bytes name by name and writes one
 * JSON file; the check does not consult those digests.
 */
#include "engine/RXFileHash.h"

#include <json/json.h>

#include <climits>
#include <cstdlib>
#include <set>

#include "engine/RXExcel.h"
#include "engine/RXFile.h"
#include "engine/RXSha256.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"

// The folder is created here because saveFileHashes writes straight into it.
RXFileHash::RXFileHash() {
    auto* files = platform::FileUtils::getInstance();
    downloadFolder = files->getWritablePath() + "asset_tamsel/";
    if (!files->isDirectoryExist(downloadFolder)) files->createDirectory(downloadFolder);
}

RXFileHash* RXFileHash::Instance() {
    static RXFileHash instance;
    return &instance;
}

bool RXFileHash::verifyFileIntegrity() {
    RXFile* file = RXFile::Instance();
    // The shipped tables, and any other a load found damaged (a downloaded one).
    std::set<std::string> names;
    const std::string shipped = "res/Data/";
    for (const std::string& path : platform::FileUtils::getInstance()->listFiles(shipped)) {
        // The search starts one character before the end, so a directory entry's closing slash is
        // not taken as the separator: "res/Data/sub/" gives "sub/", which the ".dat" test then
        // drops, while "res/Data/money.dat" gives "money.dat" and the name "money".
        const std::string leaf = path.substr(path.rfind('/', path.size() - 2) + 1);
        if (leaf.size() > 4 && leaf.compare(leaf.size() - 4, 4, ".dat") == 0) names.insert(leaf.substr(0, leaf.size() - 4));
    }
    // The set merges a name found both ways, so each table is decoded once.
    for (const std::string& name : RXExcel::damagedTables()) names.insert(name);

    bool whole = true;
    for (const std::string& name : names) {
        const std::string leaf = name + ".dat";
        platform::Data data = file->readFromRes(leaf, shipped);
        // A table found nowhere does not count as damage, nor does one too large for the int size
        // that storedDecodes takes.
        if (data.isNull() || data.getSize() > static_cast<std::size_t>(INT_MAX)) continue;
        std::string why;
        if (RXExcel::storedDecodes(name, data.getBytes(), static_cast<int>(data.getSize()), &why)) continue;
        // Stays false even when the bad copy is removed below, so the caller still learns of the
        // damage.
        whole = false;
        // A damaged download is content that can be fetched again: removed, so that until it
        // is, the shipped copy (or none) is read in its place.
        const bool downloaded = file->findApplicationData(leaf);
        // Deletion is tried only for a downloaded copy, and needs the full path because
        // deleteFileInDownloadFolder refuses anything outside that folder.
        const bool removed = downloaded && file->deleteFileInDownloadFolder(file->downloadFolder + leaf);
        platform::log("data table " + leaf + (downloaded ? " in the download folder" : " as shipped") +
                      " does not decode against its header (" + why + ")" +
                      (removed ? ": removed, to be fetched again" : ": treated as missing"));
    }
    return whole;
}

std::vector<std::string> RXFileHash::getFileList() const {
    return {"rewardtable.dat",
            "packagetable.dat",
            "money.dat",
            "itemshop.dat",
            "costumeshop.dat",
            "packageshop2.dat",
            "dailyquest.dat",
            "dailyquestcompletereward.dat",
            "repeatablequest.dat",
            "promotionquest.dat",
            "guildshop.dat",
            "guildbosslvreward.dat",
            "guildwar.dat",
            "guildmissiontable.dat",
            "guilddungeontable.dat",
            "fenrirtable.dat",
            "diaminelvtable.dat",
            "witchhouselvtable.dat",
            "manastonedungeonlvtable.dat",
            "yggdrasildungeonlvtable.dat",
            "trialdungeonlvtable.dat",
            "thortreasurevaultlvtable.dat",
            "herocostumetable2.dat",
            "lengendryshop.dat",
            "arenashop.dat",
            "infinitytowertable.dat",
            "infinitytowershop.dat",
            "godweaponlvuptable.dat",
            "slotenchanttable.dat",
            "castleblock.dat",
            "dragonnest.dat",
            "dragonnesteggrate.dat",
            "dragonlvtable.dat",
            "dragontable.dat",
            "dragonskill.dat"};
}

std::string RXFileHash::calculateSHA256(const std::string& name) {
    RXFile* file = RXFile::Instance();
    unsigned char* stored = file->loadFileFromRes(name, "res/Data/");
    if (!stored) return std::string();
    // The byte count lives in the shared RXFile and the next load overwrites it, so it is used at
    // once, before the buffer is freed.
    std::string digest = RXSha256::hexDigest(stored, static_cast<unsigned long>(file->dataSize));
    std::free(stored);
    return digest;
}

bool RXFileHash::saveFileHashes() {
    Json::Value hashes(Json::objectValue);
    for (const std::string& name : getFileList()) {
        std::string digest = calculateSHA256(name);
        // A missing table gets no key and does not make the save fail; the result reports only the
        // write.
        if (!digest.empty()) hashes[name] = digest;
    }
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return platform::FileUtils::getInstance()->writeStringToFile(Json::writeString(builder, hashes),
                                                                 downloadFolder + "dathash.json");
}
