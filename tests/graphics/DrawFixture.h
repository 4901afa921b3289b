#pragma once
// A renderer bound to a fresh scene (SceneFixture) and, for tests that assert on what one
// frame put on screen, the same with the fixture animations on disk (DrawFixture).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "graphics/RXGraphics.h"
#include "platform/Node.h"
#include "support/AniFixtures.h"
#include "support/ScopedRenderer.h"
#include "support/TempDir.h"

// A fresh renderer drawing into a layer of a fresh scene, its paths in temporary folders;
// the renderer is destroyed when the test ends.
class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        g = RXGraphics::Instance(720, 1400, 0, 720);
        scene = platform::Scene::create(platform::Size(720, 1400));
        layer = platform::Layer::create();
        scene->addChild(layer);
        g->setupArrays(layer.get());
    }

    testsupport::ScopedPlatformPaths paths;
    RXGraphics* g = nullptr;
    std::shared_ptr<platform::Scene> scene;
    std::shared_ptr<platform::Layer> layer;
    testsupport::ScopedRenderer renderer;
};

class DrawFixture : public SceneFixture {
protected:
    using Cmd = platform::DrawCommand;

    void SetUp() override {
        SceneFixture::SetUp();
        testsupport::writeFixtureAnimations(paths.resourceRoot());
    }
    // Ends the frame as the engine does (the sweep hides what this frame did not use, then
    // the scene renders) and returns its draw list of one kind.
    std::vector<Cmd> frame(Cmd::Kind kind) {
        g->removeUnusedSprite();
        std::vector<Cmd> out;
        for (const auto& c : scene->render())
            if (c.kind == kind) out.push_back(c);
        return out;
    }
    RXAnimationInfo* load(const std::string& name) {
        RXAnimationInfo* a = g->loadAniData(name, 1.0f, true, false, true);
        EXPECT_NE(a, nullptr) << g->lastAniError;
        return a;
    }
};
