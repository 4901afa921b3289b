#pragma once
// Set-up shared by the renderer benchmarks: a temporary folder for the platform paths, the
// renderer at phone size and, for drawing benchmarks, a headless scene it draws into.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "graphics/RXGraphics.h"
#include "platform/FileUtils.h"
#include "platform/Node.h"

namespace bench {

// A fresh temporary folder that the writable path and resource root point at (the renderer
// stores its language setting: keep it out of the working folder), removed at the end. The
// writable path may be a sub-folder, so files written there stay apart from the resources.
class BenchFolder {
public:
    explicit BenchFolder(const std::string& writableSub = "") {
        std::string dir = (std::filesystem::temp_directory_path() / "rxbench-XXXXXX").string();
        if (!mkdtemp(dir.data())) return;
        m_path = dir + "/";
        platform::FileUtils::getInstance()->setWritablePath(m_path + writableSub);
        platform::FileUtils::getInstance()->setResourceRoot(m_path);
    }
    ~BenchFolder() {
        std::error_code ec;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    // Ends with "/"; empty when no folder could be made.
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

// The renderer at the size the benchmarks draw at.
inline RXGraphics* benchRenderer() { return RXGraphics::Instance(1080, 1920, 0, 720); }

// The renderer bound to a layer of a fresh headless scene, its paths in a temporary folder.
struct SceneStage {
    BenchFolder folder;
    RXGraphics* g = nullptr;
    std::shared_ptr<platform::Scene> scene;
    std::shared_ptr<platform::Layer> layer;

    explicit SceneStage(const std::string& writableSub = "") : folder(writableSub) {
        g = benchRenderer();
        scene = platform::Scene::create(platform::Size(1080, 1920));
        layer = platform::Layer::create();
        scene->addChild(layer);
        g->setupArrays(layer.get());
    }
    // The renderer outlives the stage: unbind it from the layer before the layer goes, so a
    // later stage does not touch a freed layer.
    ~SceneStage() { g->setupArrays(nullptr); }
    SceneStage(const SceneStage&) = delete;
    SceneStage& operator=(const SceneStage&) = delete;
};

}  // namespace bench
