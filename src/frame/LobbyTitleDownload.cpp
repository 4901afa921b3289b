// LobbyTitle: the content download run (draw states 55555, 55557, 55556), its progress bar
// and its failures.
#include <algorithm>

#include "engine/RXDownloadManager.h"
#include "engine/RXFile.h"
#include "frame/LobbyTitle.h"
#include "frame/PopupManager.h"
#include "graphics/RXAnimationInfo.h"
#include "graphics/RXGraphics.h"
#include "online/HivePlugin.h"
#include "online/HttpRequestInfo.h"
#include "platform/UserDefault.h"
#include "player/UserDataManager.h"

namespace {

// "title" row 20: frame 0 object 0 the file name and area 0 the bar, frame 1 object 0 the
// fill and object 1 the percentage.
constexpr int kBarRow = 20;
// The server-error table's row for a failed transfer.
constexpr int kTransferErrorRow = 18;

bool newer(const ResourceInfo* info, int version) { return info && info->version > version; }

}  // namespace

bool LobbyTitle::isPlainFileName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos;
}

std::string LobbyTitle::cdnBaseUrl() {
    std::string url = platform::UserDefault::getInstance()->getStringForKey(kCdnUrlSetting, "");
    if (url.empty()) {
        // The game API's own origin serves the content under "/gl/".
        const std::string& api = HttpRequestInfo::Instance()->baseUrl;
        const std::size_t scheme = api.find("://");
        const std::size_t path = scheme == std::string::npos ? std::string::npos : api.find('/', scheme + 3);
        url = (path == std::string::npos ? api : api.substr(0, path)) + "/gl/";
    }
    if (url.back() != '/') url += '/';
    return url;
}

void LobbyTitle::drawCheckCDNDownloadFiles() {
    const int version = UserDataManager::Instance()->resourceVersion;
    const std::vector<ResourceInfo*>& list = RXDownloadManager::Instance()->resourceList;
    if (std::any_of(list.begin(), list.end(), [version](const ResourceInfo* i) { return newer(i, version); })) {
        popupArg = 0;
        drawState = kDownloadStart;
    } else {
        drawState = kIntegrity;
    }
}

void LobbyTitle::drawCDNDownloadPopup() {
    if (popupArg != 0) return;
    RXDownloadManager* downloads = RXDownloadManager::Instance();
    const int version = UserDataManager::Instance()->resourceVersion;
    downloads->expectedTotal = 0;
    const std::vector<ResourceInfo*>& list = downloads->resourceList;
    auto first = std::find_if(list.begin(), list.end(), [version](const ResourceInfo* i) { return newer(i, version); });
    // From the first newer entry to the end, whatever the versions after it.
    unsigned long long kb = 0;
    for (auto it = first; it != list.end(); ++it)
        if (*it && (*it)->sizeKB > 0) kb += static_cast<unsigned long long>((*it)->sizeKB);
    downloads->expectedTotal = kb * 1000;
    popupArg = kSubNext;
    selectedIndex = 0;
    downloadStarted = true;
    drawState = kDownloading;
}

void LobbyTitle::drawCDNDownloadFiles() {
    RXDownloadManager* downloads = RXDownloadManager::Instance();
    UserDataManager* user = UserDataManager::Instance();
    const std::vector<ResourceInfo*>& list = downloads->resourceList;
    const int count = static_cast<int>(list.size());

    switch (popupArg) {
        case kSubNext:
            while (selectedIndex < count &&
                   !newer(list[static_cast<std::size_t>(selectedIndex)], user->resourceVersion))
                ++selectedIndex;
            // Past the last newer entry the run is done: its version is stored, or the same
            // files would be fetched again at every start.
            if (selectedIndex >= count) {
                popupArg = kSubDone;
                break;
            }
            popupArg = kSubFetch;
            drawDownloadProgress();
            break;
        case kSubFetch: {
            const ResourceInfo* info = list[static_cast<std::size_t>(selectedIndex)];
            // The name becomes a path in the download folder and a part of the address.
            if (!isPlainFileName(info->fileName)) {
                onDownloadRunFailed();
                break;
            }
            RXGraphics::Instance()->setObjStr(titleUiAni, kBarRow, 0, 0, info->fileName);
            const std::string url = cdnBaseUrl() + std::to_string(info->version) + "/" + info->fileName;
            RXFile* file = RXFile::Instance();
            const std::string local = file->downloadFolder + info->fileName;
            file->deleteFileInDownloadFolder(local);
            downloads->download(url, local, "", info->fileName);
            drawDownloadProgress();
            popupArg = kSubWait;
            break;
        }
        case kSubWait:
            drawDownloadProgress();
            // Busy first: the failed flag is raised before the worker's last step, and the
            // next file may only start once the thread is done.
            if (downloads->busy) break;
            if (downloads->failed) {
                onDownloadRunFailed();
                break;
            }
            ++selectedIndex;
            popupArg = selectedIndex >= count ? kSubDone : kSubNext;
            break;
        case kSubDone: {
            int highest = user->resourceVersion;
            for (const ResourceInfo* info : list)
                if (info) highest = std::max(highest, info->version);
            user->resourceVersion = highest;
            user->saveRVersion();
            user->essentialResourceReload();
            downloadFailures = 0;
            drawState = kIntegrity;
            if (downloadStarted) HivePlugin::Instance()->sendEvent("ResourceDowloadEnd");
            break;
        }
        default:
            break;
    }
}

void LobbyTitle::onDownloadRunFailed() {
    ++downloadFailures;
    if (downloadFailures < kDownloadAttempts) {
        drawState = kCheckDownloads;
        return;
    }
    // Asked instead of retrying for ever: the button starts the run again.
    drawState = kDownloadFailed;
    PopupManager* popup = PopupManager::Instance();
    popup->setPopup(0, 0, RXGraphics::Instance()->serverErrorTable.getString(kTransferErrorRow), 0.0f);
    popup->setButtonAction0(
        [this] {
            downloadFailures = 0;
            drawState = kCheckDownloads;
        },
        true);
}

void LobbyTitle::drawDownloadProgress() {
    RXGraphics* g = RXGraphics::Instance();
    const platform::Vec2 at(g->centerX, g->height);
    AREARECT* bar = g->getHitRect(titleUiAni, kBarRow, 0, 0, 0);
    const float width = bar ? bar->width : 0.0f;
    const float filled = width * RXDownloadManager::Instance()->getProgressFraction();
    // The bar's empty track under the fill, so the bar shows before any byte has come.
    if (bar) {
        g->setColor(40, 44, 70);
        g->fillRect(at.x + bar->x, at.y + bar->y, bar->width, bar->height);
        g->setColor(255, 255, 255);
    }
    g->drawAniOneObj(titleUiAni, at, kBarRow, 0, 0, nullptr);
    if (bar) g->setClip(at.x + bar->x, at.y + bar->y, filled, bar->height, 1);
    g->drawAniOneObj(titleUiAni, at, kBarRow, 1, 0, nullptr);
    g->reSetClip();
    const int percent = width > 0.0f ? static_cast<int>(filled * 100.0f / width) : 0;
    g->setObjStr(titleUiAni, kBarRow, 1, 1, std::to_string(percent) + "%");
    g->drawAniOneObj(titleUiAni, at, kBarRow, 1, 1, nullptr);
}
