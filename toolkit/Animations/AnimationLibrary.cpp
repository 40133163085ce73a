/*
 * Runs animations as coroutines that move, turn, scale, tint or count over several frames. In the
 * common pattern a routine takes a start value, turns time into progress each frame, passes it
 * through Blend, writes the result and waits for the end of the frame. After the loop it writes
 * the end value outright and runs the callback, so chained work starts from a settled state. A
 * speed is progress per second, giving 1 / speed seconds, except on Bezier paths and in the text
 * counter, where it is units per second. Targets and curves are raw pointers held across waits and
 * must outlive the coroutine.
 */
#include "toolkit/Animations/AnimationLibrary.h"

#include <cmath>

#include "engine/core/App.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "toolkit/Math/BezierCurve.h"

namespace QuillPackage::Animations {
namespace {

// A null curve means linear progress. The result is limited to 0..1, so a t that has run past 1
// does no harm, and a curve that peaks at 1.2 is held at 1 and cannot push a value beyond its
// target.
float Blend(const engine::AnimationCurve* curve, float t) {
    return engine::Mathf::Clamp01(curve ? curve->Evaluate(t) : t);
}

engine::Vector3 LerpVector(const engine::Vector3& a, const engine::Vector3& b, float k) {
    return a + (b - a) * k;
}

// An empty callback is skipped, which lets the routines built from others leave it out of the
// inner calls and run it once themselves.
void Call(const Callback& callback) {
    if (callback) {
        callback();
    }
}

} // namespace

// Runs on unscaled time, so a punch plays on while the game is paused at time scale 0; the loops
// below that use DeltaTime stand still then. The speed must be above 0, or t does not reach 1 and
// the loop does not end.
engine::Coroutine AnimationLibrary::IE_PunchScaleObject(engine::Transform* objectToPunchScale,
                                                        engine::Vector3 localScaleDestination,
                                                        float animationSpeed,
                                                        const engine::AnimationCurve* animationCurveToUse,
                                                        Callback callback) {
    const engine::Vector3 start = objectToPunchScale->GetLocalScale();
    float t = 0;
    while (t < 1) {
        // t grows before the write, so the first frame already shows movement: at speed 6 and 1/60
        // s per frame it is 0.1.
        t += engine::Time::UnscaledDeltaTime() * animationSpeed;
        float k = Blend(animationCurveToUse, t);
        objectToPunchScale->SetLocalScale(LerpVector(start, localScaleDestination, k));
        co_await engine::EndOfFrame{};
    }
    // A curve need not end at 1, so the destination is written outright.
    objectToPunchScale->SetLocalScale(localScaleDestination);
    Call(callback);
}

engine::Coroutine AnimationLibrary::IE_PunchScaleUpAndDownObject(
    engine::Transform* objectToPunchScale, engine::Vector3 localScaleDestination, float animationSpeed,
    const engine::AnimationCurve* animationCurveToUse, Callback callback) {
    // The start has to be read before the first leg, which leaves the object at the destination.
    // Each leg takes 1 / animationSpeed seconds, so the round trip takes twice that.
    const engine::Vector3 start = objectToPunchScale->GetLocalScale();
    co_await IE_PunchScaleObject(objectToPunchScale, localScaleDestination, animationSpeed,
                                 animationCurveToUse);
    co_await IE_PunchScaleObject(objectToPunchScale, start, animationSpeed, animationCurveToUse);
    Call(callback);
}

engine::Coroutine AnimationLibrary::IE_AnimateValueTextGoUpOrDown(engine::Text* txtToEdit, float valueToReach,
                                                                  float initialValue, float animationSpeed,
                                                                  const engine::AnimationCurve* curve,
                                                                  std::string textPrefix,
                                                                  std::string textPostFix, bool changeColor,
                                                                  Callback callback) {
    // Kept so that the tint can be undone at the end. Runs on one text must not overlap, as a
    // second one would take the tint for the original colour.
    const engine::Color original = txtToEdit->color;
    if (changeColor) {
        txtToEdit->color =
            valueToReach >= initialValue ? engine::Color{0, 1, 0, 1} : engine::Color{1, 0, 0, 1};
    }
    // The speed is in units of the shown value per second: from 0 to 100 at 50 takes 2 s. A speed
    // of 0 or less gives duration 0, which skips the loop and goes straight to the last value.
    const float duration = animationSpeed > 0 ? std::fabs(valueToReach - initialValue) / animationSpeed : 0;
    float elapsed = 0;
    while (elapsed < duration) {
        float k = Blend(curve, elapsed / duration);
        float value = initialValue + (valueToReach - initialValue) * k;
        // The cast cuts off the fraction, so 9.9 is shown as 9.
        txtToEdit->text = textPrefix + std::to_string(static_cast<long long>(value)) + textPostFix;
        elapsed += engine::Time::DeltaTime();
        co_await engine::EndOfFrame{};
    }
    txtToEdit->text = std::to_string(static_cast<long long>(valueToReach));
    txtToEdit->color = original;
    Call(callback);
}

engine::Coroutine AnimationLibrary::IE_AnimateValueTextGoUpOrDownWithDuration(
    engine::Text* txtToEdit, float valueToReach, float initialValue, float duration,
    const engine::AnimationCurve* curve, std::string textPrefix, std::string textPostFix, bool changeColor,
    Callback callback, float delay) {
    // Shows the initial value before the delay, so the label does not keep an old text while it
    // waits. The colour is read and changed after the delay.
    txtToEdit->text = textPrefix + std::to_string(static_cast<long long>(initialValue)) + textPostFix;
    if (delay > 0) {
        co_await engine::Seconds{delay};
    }
    const engine::Color original = txtToEdit->color;
    if (changeColor) {
        txtToEdit->color =
            valueToReach >= initialValue ? engine::Color{0, 1, 0, 1} : engine::Color{1, 0, 0, 1};
    }
    float elapsed = 0;
    // A duration of 0 or less skips the loop, which also keeps the division below from meeting a
    // zero.
    while (elapsed < duration) {
        float value = initialValue + (valueToReach - initialValue) * Blend(curve, elapsed / duration);
        txtToEdit->text = textPrefix + std::to_string(static_cast<long long>(value)) + textPostFix;
        elapsed += engine::Time::DeltaTime();
        co_await engine::EndOfFrame{};
    }
    txtToEdit->text = std::to_string(static_cast<long long>(valueToReach));
    txtToEdit->color = original;
    Call(callback);
}

engine::Coroutine AnimationLibrary::IE_LerpUIPosition(float lerpDuration,
                                                      engine::RectTransform* uiRectTransform,
                                                      engine::Vector2 targetPosition,
                                                      const engine::AnimationCurve* curve,
                                                      Callback callback) {
    // The start is wherever the element stands when the coroutine first runs, so a move begun
    // halfway through another starts from there without a jump.
    const engine::Vector2 start = uiRectTransform->GetAnchoredPosition();
    float elapsed = 0;
    while (elapsed < lerpDuration) {
        float k = Blend(curve, elapsed / lerpDuration);
        uiRectTransform->SetAnchoredPosition(start + (targetPosition - start) * k);
        // Time is added after the write, so the first frame writes the start itself. For a move of
        // 0.5 s at 1/60 s per frame, the 16th write has 15/60 s behind it and is halfway on a
        // linear curve.
        elapsed += engine::Time::DeltaTime();
        co_await engine::EndOfFrame{};
    }
    uiRectTransform->SetAnchoredPosition(targetPosition);
    Call(callback);
}

engine::Coroutine AnimationLibrary::IE_LerpMaterialFloat(engine::Material* mat, std::string property,
                                                         float duration, float startVal, float targetVal,
                                                         Callback callback, float initialDelay) {
    // During the delay the property keeps the value it had; startVal is first written when the
    // wait is over.
    if (initialDelay > 0) {
        co_await engine::Seconds{initialDelay};
    }
    float elapsed = 0;
    while (elapsed < duration) {
        mat->SetFloat(property,
                      startVal + (targetVal - startVal) * engine::Mathf::Clamp01(elapsed / duration));
        elapsed += engine::Time::DeltaTime();
        co_await engine::EndOfFrame{};
    }
    mat->SetFloat(property, targetVal);
    Call(callback);
}

engine::Coroutine AnimationLibrary::IE_LerpCanvasGroupAlpha(engine::CanvasGroup* canvas, float duration,
                                                            float startAlpha, float targetAlpha,
                                                            Callback callback, float initialDelay) {
    if (initialDelay > 0) {
        co_await engine::Seconds{initialDelay};
    }
    float elapsed = 0;
    while (elapsed < duration) {
        // The same formula fades in both directions: from 1 to 0, the halfway point is 1 + (0 - 1)
        // * 0.5 = 0.5.
        canvas->alpha = startAlpha + (targetAlpha - startAlpha) * engine::Mathf::Clamp01(elapsed / duration);
        elapsed += engine::Time::DeltaTime();
        co_await engine::EndOfFrame{};
    }
    canvas->alpha = targetAlpha;
    Call(callback);
}

engine::Coroutine AnimationLibrary::IE_LerpImageFillAmount(engine::Image* img, float speed, float targetFill,
                                                           const engine::AnimationCurve* curveAnim,
                                                           Callback callback) {
    // Starts from the current fill. From 0.2 to 1 at speed 2, t is 0.5 after a quarter of a second
    // and a linear fill stands at 0.6.
    const float start = img->fillAmount;
    float t = 0;
    while (t < 1) {
        t += engine::Time::DeltaTime() * speed;
        img->fillAmount = start + (targetFill - start) * Blend(curveAnim, t);
        co_await engine::EndOfFrame{};
    }
    img->fillAmount = targetFill;
    Call(callback);
}

engine::Coroutine AnimationLibrary::IE_LerpImageColorAlpha(engine::Image* img, float duration,
                                                           float startAlpha, float targetAlpha,
                                                           Callback callback, float initialDelay) {
    if (initialDelay > 0) {
        co_await engine::Seconds{initialDelay};
    }
    float elapsed = 0;
    while (elapsed < duration) {
        // Just the alpha is written, so a change that other code makes to red, green or blue
        // during the fade survives.
        img->color.a = startAlpha + (targetAlpha - startAlpha) * engine::Mathf::Clamp01(elapsed / duration);
        elapsed += engine::Time::DeltaTime();
        co_await engine::EndOfFrame{};
    }
    img->color.a = targetAlpha;
    Call(callback);
}

// The start scale is given and not read, so the object jumps to it on the first frame. At speed 2
// the change lasts half a second.
engine::Coroutine AnimationLibrary::IE_ScaleObject(engine::Transform* objToScale, float speed,
                                                   engine::Vector3 startScale, engine::Vector3 endScale,
                                                   const engine::AnimationCurve* curve, Callback callback) {
    float t = 0;
    while (t < 1) {
        objToScale->SetLocalScale(LerpVector(startScale, endScale, Blend(curve, t)));
        t += engine::Time::DeltaTime() * speed;
        co_await engine::EndOfFrame{};
    }
    objToScale->SetLocalScale(endScale);
    Call(callback);
}

// Follows the same path as IE_ScaleObject but is timed in seconds. A duration of 0 or less sets
// endScale without waiting a frame.
engine::Coroutine AnimationLibrary::IE_ScaleObjectWithDuration(engine::Transform* objToScale, float duration,
                                                               engine::Vector3 startScale,
                                                               engine::Vector3 endScale,
                                                               const engine::AnimationCurve* curve,
                                                               Callback callback) {
    float elapsed = 0;
    while (elapsed < duration) {
        objToScale->SetLocalScale(LerpVector(startScale, endScale, Blend(curve, elapsed / duration)));
        elapsed += engine::Time::DeltaTime();
        co_await engine::EndOfFrame{};
    }
    objToScale->SetLocalScale(endScale);
    Call(callback);
}

// Both ends are copies in world space, so a destination that moves later is not followed.
// IE_UITravelCurrencyEffect and IE_MoveObjectToCenterOfCamera hand their movement to this routine.
engine::Coroutine AnimationLibrary::IE_MoveObjectToDestination(engine::Transform* objToMove, float speed,
                                                               engine::Vector3 startPos,
                                                               engine::Vector3 endPos,
                                                               const engine::AnimationCurve* curve,
                                                               Callback callback) {
    float t = 0;
    while (t < 1) {
        objToMove->SetPosition(LerpVector(startPos, endPos, Blend(curve, t)));
        t += engine::Time::DeltaTime() * speed;
        co_await engine::EndOfFrame{};
    }
    objToMove->SetPosition(endPos);
    Call(callback);
}

engine::Coroutine AnimationLibrary::IE_BezierCurveMoveWithSpeed(engine::Transform* obj, float speed,
                                                                std::vector<engine::Vector3> points,
                                                                const engine::AnimationCurve* curve,
                                                                Callback callback) {
    // The length has to be taken before the next statement moves points away. A path of length 10
    // at speed 5 takes 2 s.
    const float length = Math::BezierCurve(points).lenght;
    co_await IE_BezierCurveMoveWithDuration(obj, speed > 0 ? length / speed : 0, std::move(points), curve);
    Call(callback);
}

engine::Coroutine AnimationLibrary::IE_BezierCurveMoveWithDuration(engine::Transform* obj, float duration,
                                                                   std::vector<engine::Vector3> points,
                                                                   const engine::AnimationCurve* curve,
                                                                   Callback callback) {
    // The end position below is the last point, which an empty path does not have, so it returns
    // here. The callback still runs, and whatever waits for it can go on.
    if (points.empty()) {
        Call(callback);
        co_return;
    }
    Math::BezierCurve bezier(points);
    float elapsed = 0;
    while (elapsed < duration) {
        engine::Vector3 at, direction;
        bezier.GetPoint(Blend(curve, elapsed / duration), at, direction);
        obj->SetPosition(at);
        elapsed += engine::Time::DeltaTime();
        co_await engine::EndOfFrame{};
    }
    // A Bezier curve ends on its last control point, so this matches the path at full progress and
    // closes the gap left by the last frame.
    obj->SetPosition(points.back());
    Call(callback);
}

// [SECTION] the rest of the table

engine::Coroutine AnimationLibrary::IE_PunchScaleUpAndDownObjectUntillCondition(
    engine::Transform* objectToPunchScale, engine::Vector3 localScaleDestination, float animationSpeedGoing,
    float animationSpeedComingBack, std::function<bool()> conditionToStopPunchScaling,
    const engine::AnimationCurve* animationCurveToUse, Callback callback) {
    const engine::Vector3 start = objectToPunchScale->GetLocalScale();
    // The condition is tested between whole cycles, so the object is back at its start scale
    // whenever the loop ends. If it holds from the outset there is no punch at all, and an empty
    // condition keeps the loop going until the coroutine is stopped.
    while (!conditionToStopPunchScaling || !conditionToStopPunchScaling()) {
        co_await IE_PunchScaleObject(objectToPunchScale, localScaleDestination, animationSpeedGoing,
                                     animationCurveToUse);
        co_await IE_PunchScaleObject(objectToPunchScale, start, animationSpeedComingBack,
                                     animationCurveToUse);
        co_await engine::NextFrame{};
    }
    Call(callback);
}

engine::Coroutine AnimationLibrary::IE_LerpMaterialFillAmount(engine::Material* material,
                                                              std::string materialShaderVariableNameToEdit,
                                                              float speed, float targetFill,
                                                              const engine::AnimationCurve* curveAnim,
                                                              Callback callback) {
    const float start = material->GetFloat(materialShaderVariableNameToEdit);
    float t = 0;
    while (t < 1) {
        t += engine::Time::DeltaTime() * speed;
        material->SetFloat(materialShaderVariableNameToEdit,
                           start + (targetFill - start) * Blend(curveAnim, t));
        co_await engine::EndOfFrame{};
    }
    material->SetFloat(materialShaderVariableNameToEdit, targetFill);
    Call(callback);
}

engine::Coroutine AnimationLibrary::IE_LerpUILocalPosition2D(engine::Transform* uielement, float lerpDuration,
                                                             engine::Vector2 startPosition,
                                                             engine::Vector2 targetPosition,
                                                             const engine::AnimationCurve* curve,
                                                             Callback callback) {
    // The 2D positions carry no depth, so the element's own z is kept and written back with each
    // step.
    const float z = uielement->GetLocalPosition().z;
    float elapsed = 0;
    while (elapsed < lerpDuration) {
        engine::Vector2 p =
            startPosition + (targetPosition - startPosition) * Blend(curve, elapsed / lerpDuration);
        uielement->SetLocalPosition({p.x, p.y, z});
        elapsed += engine::Time::DeltaTime();
        co_await engine::EndOfFrame{};
    }
    uielement->SetLocalPosition({targetPosition.x, targetPosition.y, z});
    Call(callback);
}

engine::Coroutine AnimationLibrary::IE_UITravelCurrencyEffect(engine::Transform* uiItemToMove,
                                                              engine::Vector3 uiDestinationPosition,
                                                              float speed,
                                                              const engine::AnimationCurve* animCurve,
                                                              Callback callback) {
    engine::Vector3 start = uiItemToMove->GetPosition();
    // Both ends are put on z = 0, so the item travels in that plane even if it started at another
    // depth.
    start.z = 0;
    uiDestinationPosition.z = 0;
    co_await IE_MoveObjectToDestination(uiItemToMove, speed, start, uiDestinationPosition, animCurve);
    Call(callback);
}

engine::Coroutine AnimationLibrary::IE_LerpImageBetweenColors(std::vector<engine::Color> colorsToLoopBetween,
                                                              std::vector<engine::Image*> images,
                                                              float speed) {
    // The index arithmetic below takes a remainder by the number of colours, so an empty list has
    // to leave here.
    if (colorsToLoopBetween.empty()) {
        co_return;
    }
    // Goes round without end: with three colours the pairs are 0 to 1, 1 to 2 and 2 to 0. That is
    // why there is no callback; the routine runs until it is stopped.
    for (std::size_t i = 0;; i = (i + 1) % colorsToLoopBetween.size()) {
        const engine::Color from = colorsToLoopBetween[i];
        const engine::Color to = colorsToLoopBetween[(i + 1) % colorsToLoopBetween.size()];
        // t restarts at 0 for each pair, so the pair's first colour is shown exactly. It also
        // means that at least one wait comes between pairs, however high the speed.
        for (float t = 0; t < 1; t += engine::Time::DeltaTime() * speed) {
            for (engine::Image* image : images) {
                image->color = engine::Lerp(from, to, t);
            }
            co_await engine::EndOfFrame{};
        }
    }
}

// Runs the same endless cycle as IE_LerpImageBetweenColors on a named colour property. The name
// and both lists are taken by value, so they live in the coroutine frame for as long as it runs.
engine::Coroutine
AnimationLibrary::IE_LerpMaterialBetweenColors(std::vector<engine::Color> colorsToLoopBetween,
                                               std::vector<engine::Material*> materials,
                                               std::string materialShaderVariableNameToEdit, float speed) {
    if (colorsToLoopBetween.empty()) {
        co_return;
    }
    for (std::size_t i = 0;; i = (i + 1) % colorsToLoopBetween.size()) {
        const engine::Color from = colorsToLoopBetween[i];
        const engine::Color to = colorsToLoopBetween[(i + 1) % colorsToLoopBetween.size()];
        for (float t = 0; t < 1; t += engine::Time::DeltaTime() * speed) {
            for (engine::Material* material : materials) {
                material->SetColor(materialShaderVariableNameToEdit, engine::Lerp(from, to, t));
            }
            co_await engine::EndOfFrame{};
        }
    }
}

engine::Coroutine AnimationLibrary::IE_DoAFlipAtDestinationDirection(engine::Transform* objectToFlip,
                                                                     engine::Vector3 destinationPos,
                                                                     float duration, int numberOfFlips,
                                                                     Callback callback) {
    const engine::Quaternion start = objectToFlip->GetRotation();
    engine::Vector3 toward = destinationPos - objectToFlip->GetPosition();
    // Height is dropped so that the axis stays level: a destination along +z gives an axis along
    // +x. A destination straight above or below leaves no length to normalize, and the x axis is
    // used instead.
    toward.y = 0;
    // The axis lies flat, across the way to the destination.
    engine::Vector3 axis = glm::length(toward) > 1e-5f
                               ? glm::normalize(glm::cross(engine::Vectors::Up, toward))
                               : engine::Vector3{1, 0, 0};
    const float degrees = 180.0f * static_cast<float>(numberOfFlips);
    float elapsed = 0;
    while (elapsed < duration) {
        float k = engine::Mathf::Clamp01(elapsed / duration);
        // Multiplying from the left turns about the axis in world space, whichever way the object
        // faced at the start.
        objectToFlip->SetRotation(engine::Quaternions::AngleAxis(degrees * k, axis) * start);
        elapsed += engine::Time::DeltaTime();
        co_await engine::EndOfFrame{};
    }
    objectToFlip->SetRotation(start);
    Call(callback);
}

engine::Coroutine AnimationLibrary::IE_DoAFlipAndMoveToDestination(
    engine::Transform* objectToFlip, engine::Vector3 posDestination, float speed, int numberOfFlips,
    float height, float scaleMult, const engine::AnimationCurve* animCurve, Callback callback) {
    const engine::Vector3 startPos = objectToFlip->GetPosition();
    const engine::Quaternion startRot = objectToFlip->GetRotation();
    const engine::Vector3 startScale = objectToFlip->GetLocalScale();
    // Whole turns bring the object back to its first rotation once k reaches 1, so restoring
    // startRot at the end then causes no visible jump.
    const float turns = 360.0f * static_cast<float>(numberOfFlips);
    float t = 0;
    while (t < 1) {
        float k = Blend(animCurve, t);
        engine::Vector3 p = LerpVector(startPos, posDestination, k);
        // The sine is 0 at k = 0 and k = 1 and 1 halfway, so the arc adds the full height in the
        // middle and leaves both ends where they are.
        p.y += std::sin(k * engine::Mathf::PI) * height;
        objectToFlip->SetPosition(p);
        objectToFlip->SetRotation(engine::Quaternions::AngleAxis(turns * k, {1, 0, 0}) * startRot);
        // Swelling at double speed: out to scaleMult by the middle, back by the end.
        float swell = 1 - std::fabs(1 - 2 * k);
        // With scaleMult 2, k = 0.25 gives a swell of 0.5 and 1.5 times the start scale; k = 0.5
        // gives the full 2.
        objectToFlip->SetLocalScale(startScale * (1 + (scaleMult - 1) * swell));
        t += engine::Time::DeltaTime() * speed;
        co_await engine::EndOfFrame{};
    }
    objectToFlip->SetPosition(posDestination);
    objectToFlip->SetRotation(startRot);
    objectToFlip->SetLocalScale(startScale);
    Call(callback);
}

// Moves along the path and publishes its progress, so that IE_RotateObjectUsingBorrowedT can turn
// an object in step with it. The shared pointer keeps the value alive whichever of the two ends
// first; a null one means a plain move.
engine::Coroutine AnimationLibrary::IE_BezierCurveMoveWithSpeedUpdatingMutableT(
    engine::Transform* obj, float speed, std::shared_ptr<ProgressRef> mutableT,
    std::vector<engine::Vector3> points, const engine::AnimationCurve* curve, Callback callback) {
    if (points.empty()) {
        Call(callback);
        co_return;
    }
    Math::BezierCurve bezier(points);
    const float duration = speed > 0 ? bezier.lenght / speed : 0;
    float elapsed = 0;
    while (elapsed < duration) {
        float k = Blend(curve, elapsed / duration);
        if (mutableT) {
            // This value has been through the curve already, so a reader that applies a curve of
            // its own bends it a second time.
            mutableT->Value = k;
        }
        engine::Vector3 at, direction;
        bezier.GetPoint(k, at, direction);
        obj->SetPosition(at);
        elapsed += engine::Time::DeltaTime();
        co_await engine::EndOfFrame{};
    }
    if (mutableT) {
        // The loop may end with a value below 1, and a reader that waits for 1 would not finish
        // without this.
        mutableT->Value = 1;
    }
    obj->SetPosition(points.back());
    Call(callback);
}

engine::Coroutine AnimationLibrary::IE_BezierCurveMove(engine::Transform* obj, float duration,
                                                       std::vector<engine::Vector3> points,
                                                       const engine::AnimationCurve* curve, Callback callback,
                                                       float delay) {
    if (delay > 0) {
        co_await engine::Seconds{delay};
    }
    co_await IE_BezierCurveMoveWithDuration(obj, duration, std::move(points), curve);
    Call(callback);
}

engine::Coroutine AnimationLibrary::IE_BezierCurveLocalMove(engine::Transform* obj, float duration,
                                                            std::vector<engine::Vector3> points,
                                                            const engine::AnimationCurve* curve,
                                                            Callback callback, float delay) {
    if (delay > 0) {
        co_await engine::Seconds{delay};
    }
    // Has its own loop because IE_BezierCurveMoveWithDuration writes world positions, while these
    // points are in the parent's space. An empty path moves nothing but still waits out the delay
    // and calls back.
    if (!points.empty()) {
        Math::BezierCurve bezier(points);
        float elapsed = 0;
        while (elapsed < duration) {
            engine::Vector3 at, direction;
            bezier.GetPoint(Blend(curve, elapsed / duration), at, direction);
            obj->SetLocalPosition(at);
            elapsed += engine::Time::DeltaTime();
            co_await engine::EndOfFrame{};
        }
        obj->SetLocalPosition(points.back());
    }
    Call(callback);
}

engine::Coroutine
AnimationLibrary::IE_MoveObjectToCenterOfCamera(engine::Transform* objToMove, engine::Vector3 offset,
                                                float speed, float distanceFromCamera, engine::Camera* camera,
                                                const engine::AnimationCurve* curve, Callback callback) {
    const engine::Transform& eye = camera->GetTransform();
    // The goal is fixed once at the start and does not follow the camera. The offset is added
    // along world axes: a camera at (0, 1, 0) facing +z, a distance of 5 and an offset of (0, -1,
    // 0) give (0, 0, 5).
    const engine::Vector3 goal = eye.GetPosition() + eye.Forward() * distanceFromCamera + offset;
    co_await IE_MoveObjectToDestination(objToMove, speed, objToMove->GetPosition(), goal, curve);
    Call(callback);
}

engine::Coroutine AnimationLibrary::IE_RotateObject(engine::Transform* objToRotate, float speed,
                                                    engine::Quaternion startRot, engine::Quaternion endRot,
                                                    const engine::AnimationCurve* curve, Callback callback) {
    float t = 0;
    while (t < 1) {
        objToRotate->SetLocalRotation(engine::Quaternions::Slerp(startRot, endRot, Blend(curve, t)));
        t += engine::Time::DeltaTime() * speed;
        co_await engine::EndOfFrame{};
    }
    objToRotate->SetLocalRotation(endRot);
    Call(callback);
}

// Blends the three angles separately, so 0 to 360 makes a whole turn. The quaternion overload
// cannot do that, as both ends would be the same orientation to it.
engine::Coroutine AnimationLibrary::IE_RotateObject(engine::Transform* objToRotate, float speed,
                                                    engine::Vector3 startAngles, engine::Vector3 endAngles,
                                                    const engine::AnimationCurve* curve, Callback callback) {
    float t = 0;
    while (t < 1) {
        objToRotate->SetLocalEulerAngles(LerpVector(startAngles, endAngles, Blend(curve, t)));
        t += engine::Time::DeltaTime() * speed;
        co_await engine::EndOfFrame{};
    }
    objToRotate->SetLocalEulerAngles(endAngles);
    Call(callback);
}

engine::Coroutine AnimationLibrary::IE_RotateObjectUsingBorrowedT(
    engine::Transform* objToRotate, std::shared_ptr<ProgressRef> borrowedT, engine::Vector3 initRot,
    engine::Vector3 endRot, const engine::AnimationCurve* curve, Callback callback) {
    // Has no clock of its own: it follows Value until whoever writes it reaches 1. A null
    // reference skips the loop and sets endRot at once.
    while (borrowedT && borrowedT->Value < 1) {
        objToRotate->SetLocalEulerAngles(LerpVector(initRot, endRot, Blend(curve, borrowedT->Value)));
        co_await engine::EndOfFrame{};
    }
    objToRotate->SetLocalEulerAngles(endRot);
    Call(callback);
}

engine::Coroutine AnimationLibrary::IE_RotateHalfAndBackWithOffset(
    engine::Transform* objectToRotate, engine::Vector3 explosionDirection, float speed, float lateralOffset,
    float verticalOffset, const engine::AnimationCurve* upCurve, const engine::AnimationCurve* downCurve,
    Callback callback) {
    const engine::Quaternion startRot = objectToRotate->GetLocalRotation();
    const engine::Vector3 startPos = objectToRotate->GetLocalPosition();
    engine::Vector3 away = explosionDirection;
    // Only the level part of the direction counts: (0, 5, 3) becomes (0, 0, 1). A vertical or zero
    // direction has no such part, so the x axis stands in for it.
    away.y = 0;
    away = glm::length(away) > 1e-5f ? glm::normalize(away) : engine::Vector3{1, 0, 0};
    const engine::Vector3 axis = glm::cross(engine::Vectors::Up, away);
    // With away at (0, 0, 1), a lateral offset of 2 and a vertical offset of 1, the peak lies at
    // the start plus (0, 1, 2). It is in the parent's space, since the start is a local position.
    const engine::Vector3 peak = startPos + away * lateralOffset + engine::Vectors::Up * verticalOffset;
    for (int leg = 0; leg < 2; ++leg) {
        const engine::AnimationCurve* curve = leg == 0 ? upCurve : downCurve;
        for (float t = 0; t < 1; t += engine::Time::DeltaTime() * speed) {
            float k = Blend(curve, t);
            // Progress counts up on both legs and is reversed on the way back, so k = 0.25 on the
            // second leg leaves the object still three quarters out.
            float tip = leg == 0 ? k : 1 - k;
            objectToRotate->SetLocalRotation(engine::Quaternions::AngleAxis(90.0f * tip, axis) * startRot);
            objectToRotate->SetLocalPosition(LerpVector(startPos, peak, tip));
            co_await engine::EndOfFrame{};
        }
    }
    // The last frame of the way back stops short of the start, so the first pose is written
    // outright.
    objectToRotate->SetLocalRotation(startRot);
    objectToRotate->SetLocalPosition(startPos);
    Call(callback);
}

engine::Coroutine AnimationLibrary::IE_LerpMaterialColorAlpha(engine::Material* mat, float duration,
                                                              float startVal, float targetVal,
                                                              Callback callback, float initialDelay) {
    if (initialDelay > 0) {
        co_await engine::Seconds{initialDelay};
    }
    float elapsed = 0;
    while (elapsed < duration) {
        // Writes the material's own colour member, where IE_LerpMaterialFloat goes through a named
        // property.
        mat->color.a = startVal + (targetVal - startVal) * engine::Mathf::Clamp01(elapsed / duration);
        elapsed += engine::Time::DeltaTime();
        co_await engine::EndOfFrame{};
    }
    mat->color.a = targetVal;
    Call(callback);
}

} // namespace QuillPackage::Animations
