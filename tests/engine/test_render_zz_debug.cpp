/*
 * Draws a white sprite, scaled tenfold, turned 30 degrees and tinted, and saves the frame as a
 * PNG.
 */
#include "test_render_world.h"
namespace engine::test {
TEST_F(RenderTestWorld, ZzDebug) {
    WriteSolidPng("art/test/w.png", 40, 40, {255,255,255,255});
    SpriteRenderer* s = AddSprite("A", "art/test/w.png", {0, 0, 0});
    s->transform().SetLocalScale({10, 10, 1});
    s->transform().SetLocalEulerZ(30);
    s->color = {1, 0.5f, 0.2f, 0.8f};
    Frame();
    std::string e;
    renderer_->SavePng("/tmp/dbg.png", e);
}
}
