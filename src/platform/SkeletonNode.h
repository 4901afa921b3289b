#pragma once
#include <memory>
#include <string>

#include "platform/Node.h"

namespace platform {

// A skeletal-animation node: made from a JSON skeleton file and an atlas file, it plays one
// named animation, once or in a loop. Headless: it keeps the two file names, the animation,
// the loop flag and the scale it was made at (position, scale, z and visibility are the
// node's own) and shows in the draw list as one entry of kind Skeleton at its position,
// whose text is the skeleton file's name. No bone is read or posed: the files need not
// exist, as an engine would only find that out when it draws.
class SkeletonNode : public Node {
public:
    static std::shared_ptr<SkeletonNode> createWithFile(const std::string& skeletonFile, const std::string& atlasFile,
                                                        float scale);

    const std::string& getSkeletonFile() const { return m_skeletonFile; }
    const std::string& getAtlasFile() const { return m_atlasFile; }
    float getSkeletonScale() const { return m_skeletonScale; }
    // Track 0 is the only one kept.
    void setAnimation(int track, const std::string& name, bool loop);
    const std::string& getAnimation() const { return m_animation; }
    bool isLooping() const { return m_loop; }

protected:
    void draw(DrawContext& ctx, const AffineTransform& transform) override;

private:
    std::string m_skeletonFile;
    std::string m_atlasFile;
    float m_skeletonScale = 1.0f;
    std::string m_animation;
    bool m_loop = false;
};

}  // namespace platform
