#pragma once
// Small animation sequences for the package's users: scale punches, number counters, fades,
// fills and moves. Each returns a sequence the caller starts on one of its components
// (component.StartCoroutine(...)), and calls `callback`, when given, once it ends.
//
// Shared rules: a progress t starts at 0 and grows by the frame time times a speed, or as
// elapsed / duration; a curve, when given, maps t before it is used; the blend is clamped to
// [0, 1]; each step waits for the end of the frame; when a step begins with the progress
// complete the end value is set exactly. Time is game time unless a member says otherwise.
//
// Trap: the objects passed in must outlive the sequence, or be owned by the component that runs
// it (a sequence stops when its owner is destroyed).

#include <functional>
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"

namespace engine {
class CanvasGroup;
class Image;
class Material;
class RectTransform;
class Text;
class Transform;
} // namespace engine

namespace QuillPackage::Animations {

using Callback = std::function<void()>;

class AnimationLibrary {
public:
    // On real time: it plays while the game is paused (a button tapped on a pause screen).
    static engine::Coroutine IE_PunchScaleObject(engine::Transform* objectToPunchScale,
                                                 engine::Vector3 localScaleDestination, float animationSpeed,
                                                 const engine::AnimationCurve* animationCurveToUse,
                                                 Callback callback = {});
    // To the destination and back to the start scale, each leg like IE_PunchScaleObject.
    static engine::Coroutine IE_PunchScaleUpAndDownObject(engine::Transform* objectToPunchScale,
                                                          engine::Vector3 localScaleDestination,
                                                          float animationSpeed,
                                                          const engine::AnimationCurve* animationCurveToUse,
                                                          Callback callback = {});
    // Counts a text from `initialValue` to `valueToReach` in |difference| / animationSpeed
    // seconds, showing prefix + the value truncated + postfix; green counting up and red
    // counting down with `changeColor`; ends on the target number alone, in its own colour.
    static engine::Coroutine IE_AnimateValueTextGoUpOrDown(engine::Text* txtToEdit, float valueToReach,
                                                           float initialValue, float animationSpeed,
                                                           const engine::AnimationCurve* curve,
                                                           std::string textPrefix, std::string textPostFix,
                                                           bool changeColor, Callback callback = {});
    // The same over `duration` seconds after waiting `delay`; shows `initialValue` first.
    static engine::Coroutine
    IE_AnimateValueTextGoUpOrDownWithDuration(engine::Text* txtToEdit, float valueToReach, float initialValue,
                                              float duration, const engine::AnimationCurve* curve,
                                              std::string textPrefix, std::string textPostFix,
                                              bool changeColor, Callback callback = {}, float delay = 0);
    static engine::Coroutine IE_LerpUIPosition(float lerpDuration, engine::RectTransform* uiRectTransform,
                                               engine::Vector2 targetPosition,
                                               const engine::AnimationCurve* curve, Callback callback = {});
    static engine::Coroutine IE_LerpMaterialFloat(engine::Material* mat, std::string property, float duration,
                                                  float startVal, float targetVal, Callback callback = {},
                                                  float initialDelay = 0);
    static engine::Coroutine IE_LerpCanvasGroupAlpha(engine::CanvasGroup* canvas, float duration,
                                                     float startAlpha, float targetAlpha,
                                                     Callback callback = {}, float initialDelay = 0);
    static engine::Coroutine IE_LerpImageFillAmount(engine::Image* img, float speed, float targetFill,
                                                    const engine::AnimationCurve* curveAnim,
                                                    Callback callback = {});
    static engine::Coroutine IE_LerpImageColorAlpha(engine::Image* img, float duration, float startAlpha,
                                                    float targetAlpha, Callback callback = {},
                                                    float initialDelay = 0);
    static engine::Coroutine IE_ScaleObject(engine::Transform* objToScale, float speed,
                                            engine::Vector3 startScale, engine::Vector3 endScale,
                                            const engine::AnimationCurve* curve, Callback callback = {});
    static engine::Coroutine IE_ScaleObjectWithDuration(engine::Transform* objToScale, float duration,
                                                        engine::Vector3 startScale, engine::Vector3 endScale,
                                                        const engine::AnimationCurve* curve,
                                                        Callback callback = {});
    static engine::Coroutine IE_MoveObjectToDestination(engine::Transform* objToMove, float speed,
                                                        engine::Vector3 startPos, engine::Vector3 endPos,
                                                        const engine::AnimationCurve* curve,
                                                        Callback callback = {});
    // Along the Bezier curve of `points` for the control polygon's length / speed seconds.
    static engine::Coroutine IE_BezierCurveMoveWithSpeed(engine::Transform* obj, float speed,
                                                         std::vector<engine::Vector3> points,
                                                         const engine::AnimationCurve* curve,
                                                         Callback callback = {});
    // Along the Bezier curve of `points` over `duration` seconds; ends on the last point.
    static engine::Coroutine IE_BezierCurveMoveWithDuration(engine::Transform* obj, float duration,
                                                            std::vector<engine::Vector3> points,
                                                            const engine::AnimationCurve* curve,
                                                            Callback callback = {});
};

} // namespace QuillPackage::Animations
