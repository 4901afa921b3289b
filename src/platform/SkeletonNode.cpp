/*
 * Keeps a skeleton's file names and animation state, and draws it as a single point entry carrying
 * the current scissor state.
 */
#include "platform/SkeletonNode.h"

namespace platform {

std::shared_ptr<SkeletonNode> SkeletonNode::createWithFile(const std::string& skeletonFile,
                                                           const std::string& atlasFile, float scale) {
    auto node = std::make_shared<SkeletonNode>();
    node->m_skeletonFile = skeletonFile;
    node->m_atlasFile = atlasFile;
    // Keeps the creation scale apart from the node's own, which a later setScale may change.
    node->m_skeletonScale = scale;
    node->setScale(scale);
    return node;
}

void SkeletonNode::setAnimation(int track, const std::string& name, bool loop) {
    // Other tracks are ignored and leave the current animation as it is.
    if (track != 0) return;
    m_animation = name;
    m_loop = loop;
}

void SkeletonNode::draw(DrawContext& ctx, const AffineTransform& transform) {
    DrawCommand& cmd = ctx.add();
    cmd.kind = DrawCommand::Kind::Skeleton;
    cmd.node = this;
    cmd.z = m_localZ;
    const Vec2 at = transform.apply(Vec2(0.0f, 0.0f));
    // Flips y from bottom-up to top-down: at.y 200 in a window 600 high gives 400.
    cmd.screenRect = Rect(at.x, ctx.windowHeight - at.y, 0.0f, 0.0f);
    cmd.corners = {Vec2(at.x, ctx.windowHeight - at.y), Vec2(at.x, ctx.windowHeight - at.y),
                   Vec2(at.x, ctx.windowHeight - at.y), Vec2(at.x, ctx.windowHeight - at.y)};
    cmd.color = m_color;
    cmd.opacity = m_opacity;
    cmd.text = m_skeletonFile;
    cmd.transform = transform;
    cmd.clipEnabled = ctx.state->scissorEnabled;
    cmd.clipRect = ctx.state->scissorRect;
}

}  // namespace platform
