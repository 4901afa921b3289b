#include "engine/RXFileHash.h"

#include <json/json.h>

#include <cstdlib>

#include "engine/RXFile.h"
#include "engine/RXSha256.h"
#include "platform/FileUtils.h"

RXFileHash::RXFileHash() {
    auto* files = platform::FileUtils::getInstance();
    downloadFolder = files->getWritablePath() + "asset_tamsel/";
    if (!files->isDirectoryExist(downloadFolder)) files->createDirectory(downloadFolder);
}

RXFileHash* RXFileHash::Instance() {
    static RXFileHash instance;
    return &instance;
}

bool RXFileHash::verifyFileIntegrity() { return true; }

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
    std::string digest = RXSha256::hexDigest(stored, static_cast<unsigned long>(file->dataSize));
    std::free(stored);
    return digest;
}

bool RXFileHash::saveFileHashes() {
    Json::Value hashes(Json::objectValue);
    for (const std::string& name : getFileList()) {
        std::string digest = calculateSHA256(name);
        if (!digest.empty()) hashes[name] = digest;
    }
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return platform::FileUtils::getInstance()->writeStringToFile(Json::writeString(builder, hashes),
                                                                 downloadFolder + "dathash.json");
}
