/*
 * Lets scene tests run without a graphics device and look afterwards at what happened. The
 * renderer answers queries with fixed values and hands out labelled fake textures, so a test can
 * compare a list of labels instead of pixels. Components given the same journal write into one
 * vector owned by the test, which keeps the order of calls across objects.
 */
#pragma once
// Helpers for scene tests: a renderer that records what it was asked to draw, and a component that
// writes its lifecycle calls into a shared journal.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/render/IRenderer.h"

namespace simmer::test {

struct FakeTexture final : Texture {
    FakeTexture(int w, int h, std::string label_) : w(w), h(h), label(std::move(label_)) {}
    int Width() const override { return w; }
    int Height() const override { return h; }

    int w, h;
    std::string label;
};

inline TexturePtr MakeTexture(std::string label, int w = 8, int h = 8) {
    return std::make_shared<FakeTexture>(w, h, std::move(label));
}

// The cast gives null for an empty pointer or another kind of texture, and both come back as an
// empty label.
inline std::string LabelOf(const TexturePtr& texture) {
    auto* fake = dynamic_cast<FakeTexture*>(texture.get());
    return fake != nullptr ? fake->label : std::string{};
}

class RecordingRenderer final : public IRenderer {
public:
    struct Draw {
        TexturePtr texture;
        Quad corners;
        Color tint;
        RectF uv;
    };
    // Holds the draws since the last BeginFrame; the emoji requests and the texture count below
    // are not cleared there and keep growing.
    std::vector<Draw> draws;
    std::vector<std::string> emojiRequests;
    int texturesCreated = 0;

    Vec2 OutputSize() const override { return {1080.0f, 1920.0f}; }
    void BeginFrame(Color) override { draws.clear(); }
    void EndFrame() override {}
    TexturePtr CreateTexture(int width, int height, const std::vector<std::uint32_t>& rgba) override {
        // One packed 32-bit value per pixel, so 8 by 8 needs 64. Each side is widened before
        // multiplying to keep the product from overflowing an int.
        EXPECT_EQ(rgba.size(), static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        ++texturesCreated;
        return MakeTexture("created", width, height);
    }
    // Every image load comes back null, so scene code run on this renderer gets no picture from a
    // path.
    TexturePtr LoadImage(const std::string&) override { return nullptr; }
    TexturePtr Emoji(std::string_view utf8) override {
        emojiRequests.emplace_back(utf8);
        // The text goes into the label, so a draw can be traced to its emoji. The size is not
        // square, which lets a test tell width from height.
        return MakeTexture("emoji:" + std::string(utf8), 136, 128);
    }
    TexturePtr Text(std::string_view, FontFace, int) override { return MakeTexture("text"); }
    Vec2 MeasureText(std::string_view, FontFace, int) override { return {}; }
    float LineHeight(FontFace, int pixelSize) override { return static_cast<float>(pixelSize); }
    void DrawTexture(const TexturePtr& texture, const Quad& corners, Color tint, RectF uv) override {
        draws.push_back({texture, corners, tint, uv});
    }
    // Fills, triangles and clips leave no record, so a test that counts draws sees textured quads
    // only.
    void FillQuad(const Quad&, Color) override {}
    void DrawTriangles(const std::vector<Vertex>&, const TexturePtr&) override {}
    void SetClip(std::optional<RectF>) override {}
    bool SaveScreenshot(const std::string&) override { return false; }
    std::vector<std::uint32_t> ReadPixels(int& width, int& height) override {
        // Zero sizes agree with the empty pixel list returned.
        width = height = 0;
        return {};
    }

    // Labels come in drawing order, with an empty one for a draw without a fake texture, so
    // positions match those in draws.
    std::vector<std::string> DrawnLabels() const {
        std::vector<std::string> labels;
        for (const Draw& d : draws) {
            labels.push_back(LabelOf(d.texture));
        }
        return labels;
    }
};

// Appends "<tag>.<Hook>" to a journal for every lifecycle call.
class JournalComponent : public Component {
public:
    // The journal is kept by reference and must outlive the component, which still writes to it
    // from OnDestroy.
    JournalComponent(std::vector<std::string>& journal, std::string tag) : journal(journal), tag(std::move(tag)) {}

    std::vector<std::string>& journal;
    std::string tag;
    int updates = 0;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate(float) override { Note("FixedUpdate"); }
    void Update(float) override {
        ++updates;
        Note("Update");
    }
    void LateUpdate(float) override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationFocus(bool focused) override { Note(focused ? "Focus" : "Blur"); }
    void OnApplicationQuit() override { Note("Quit"); }

    // Tag "tile1" and hook "OnEnable" give "tile1.OnEnable", the form that tests compare with.
    void Note(const char* hook) { journal.push_back(tag + "." + hook); }
};

// Each axis is checked by its own expectation, so one failure does not hide the others.
inline void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

inline void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

}  // namespace simmer::test
