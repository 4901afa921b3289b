// Plain shapes in the sticky draw colour and alpha.
#include "graphics/RXGraphics.h"

void RXGraphics::fillRect(float x, float y, float w, float h) {
    if (!drawEnabled) return;
    platform::Sprite* sprite = nextSprite();
    // The pooled sprite may last have drawn a tinted image: its colour multiplier must not
    // colour the fill.
    setShader(sprite, 0);
    sprites[static_cast<std::size_t>(spritesUsed)].ownProgram->setUniformVec4("v_colorMul", platform::Vec4{1, 1, 1, 1});
    sprite->setTexture(backTexture);
    sprite->setTextureRect(platform::Rect(0, 0, 1, 1));
    sprite->setAnchorPoint(platform::Vec2(0, 0));
    sprite->setPosition(x, height - y - h);
    sprite->setScale(w, h);
    sprite->setColor(platform::Color3B{colorBytes[0], colorBytes[1], colorBytes[2]});
    sprite->setOpacity(alphaByte);
    sprite->setFlippedX(false);
    sprite->setFlippedY(false);
    sprite->setQuadRotation(0.0f);
    sprite->setRotation3D(platform::Vec3{0, 0, 0});
    sprite->setBlendFunc(platform::BlendFunc::alphaPremultiplied());
    sprite->setVisible(true);
    if (layer)
        layer->reorderChild(sprite, zNormal);
    else
        sprite->setLocalZOrder(zNormal);
    zNormal += 5;
    if (clipPending) {
        sprite->setScissorChange(clipEnabled, scissorRect);
        clipPending = false;
    }
    ++spritesUsed;
}
