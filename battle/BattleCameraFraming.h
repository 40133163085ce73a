#pragma once
// Frames the lane into the part of the screen the battle screen leaves free.
//
// The screen UI covers the top (clock, health bars) and the hand (along the bottom in portrait,
// along the right side in landscape). A camera framed on the whole window would put the player's
// base and spawn line behind the cards and the enemy's last blows behind the bars, so each frame
// this component fits the camera to the free area instead: the orthographic size so that every
// framed point fits, and a shift of the camera across its view (the camera is orthographic, so a
// shift moves the picture without changing it) so that their middle sits in the middle of the
// free area. It follows every change of the window's size and of the UI's layout: each
// LateUpdate compares what the fit reads (the screen's size, the stamps of the covers, framed
// points, labels and camera, the fields above) with what they were at the last fit, and fits
// again only when one of them changed, which in a running battle is seldom.
//
// The free area is the screen less each covering rectangle: of the four parts of the screen a
// cover leaves (below, above, left of, right of it) the largest is kept, so a strip along an
// edge cuts that edge off whatever its exact size. Framed points are the corners of a box around
// each framed transform's position: `halfLength` along the lane, `halfWidth` across it and
// `height` up from the ground.
//
// The battle's opening zoom tweens `zoomExtra` (world units added to the fitted size) instead of
// the camera's size, so the zoom and the framing never fight (GameplaySceneManager).
//
// Labels follow framed ends: each label rectangle is placed where its world anchor (plus an
// offset) shows on screen, so a base's name sits by the base and never on a spawn line.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/render/Painter2D.h"

namespace engine {
class Camera;
class RectTransform;
class Transform;
} // namespace engine

namespace lanefront {

struct FramedLabel {
    engine::Ref<engine::RectTransform> label; // placed by its pivot
    engine::Ref<engine::Transform> anchor;
    engine::Vector3 offset{0, 0, 0}; // world units from the anchor
};

class BattleCameraFraming : public engine::Component {
    LF_COMPONENT(BattleCameraFraming)
public:
    std::vector<engine::Ref<engine::Transform>> framedPoints;
    float halfWidth = 4;     // world units across the lane (z) on each side of a framed point
    float halfLength = 2.5f; // world units along the lane (x) on each side (a base's model is deep)
    float height = 5;        // world units above a framed point that must show (a base's towers)
    std::vector<engine::Ref<engine::RectTransform>> covers; // screen UI over the battlefield
    float marginFraction = 0.03f; // of the free area's smaller side, kept clear on each side
    std::vector<FramedLabel> labels;
    float zoomExtra = 0; // world units added to the fitted orthographic size (the opening zoom)

    void Awake() override;
    void LateUpdate() override;

    // Fits the camera to the current screen and UI now (each LateUpdate when anything it reads
    // changed).
    void Apply();
    // The free area of the last Apply, in screen pixels (bottom-left origin).
    engine::Rect FreeArea() const { return freeArea_; }
    // Every framed world point (the test checks each lands inside the free area).
    std::vector<engine::Vector3> FramedWorldPoints() const;
    // The free area of a screen under the given covers, before the margin.
    static engine::Rect FreeAreaOf(const engine::Rect& screen, const std::vector<engine::Rect>& covers);

private:
    // Everything Apply reads, as numbers: equal keys give equal fits.
    void InputsKey(std::vector<std::uint64_t>& out) const;
    void Fit();

    engine::Camera* camera_ = nullptr;
    std::vector<std::uint64_t> lastKey_, key_; // key_ is scratch, kept to spare an allocation
    engine::Vector3 authoredPosition_{0, 0, 0};
    engine::Rect freeArea_;
};

} // namespace lanefront
