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

using Apply = std::function<void(float)>;

// A null curve means linear progress. The result is limited to 0..1, so a t that has run past 1
// does no harm, and a curve that peaks at 1.2 is held at 1 and cannot push a value beyond its
// target.
float Blend(const engine::AnimationCurve* curve, float t) {
    return engine::Mathf::Clamp01(curve ? curve->Evaluate(t) : t);
}

// At k = 1 exactly the goal, not a + (b - a) * 1, which may round beside it.
template <class T>
T Mix(const T& a, const T& b, float k) {
    return k >= 1 ? b : a + (b - a) * k;
}

// An empty callback is skipped, which lets the routines built from others leave it out of the
// inner calls and run it once themselves.
void Call(const Callback& callback) {
    if (callback) {
        callback();
    }
}

// (Inside a sequence, what a co_await passes on is built first, by name: GCC 12 destroys a
// temporary std::function made inside a co_await expression twice.)
// The sequences below differ only in what they set from k, the share of the way done. Timed ones
// run k from 0 toward 1 over `duration` seconds of game time; `finish` (by default k = 1) sets
// the exact end.
engine::Coroutine OverTime(float duration, const engine::AnimationCurve* curve, Apply apply,
                           Callback callback, float delay = 0, Callback finish = {}) {
    if (delay > 0) {
        co_await engine::Seconds{delay};
    }
    float elapsed = 0;
    while (elapsed < duration) {
        apply(Blend(curve, elapsed / duration));
        elapsed += engine::Time::DeltaTime();
        co_await engine::EndOfFrame{};
    }
    finish ? finish() : apply(1);
    Call(callback);
}

// Paced ones advance t by `speed` a second until it reaches 1: a punch moves first and counts
// real time, so it plays on while the game is paused; the others show the start on their first
// frame.
enum class Pace { ShowStartFirst, MoveFirst, MoveFirstInRealTime };

engine::Coroutine AtSpeed(float speed, const engine::AnimationCurve* curve, Pace pace, Apply apply,
                          Callback callback, Callback finish = {}) {
    float t = 0;
    while (t < 1) {
        const float step = (pace == Pace::MoveFirstInRealTime ? engine::Time::UnscaledDeltaTime()
                                                              : engine::Time::DeltaTime()) *
                           speed;
        if (pace != Pace::ShowStartFirst) {
            t += step;
        }
        apply(Blend(curve, t));
        if (pace == Pace::ShowStartFirst) {
            t += step;
        }
        co_await engine::EndOfFrame{};
    }
    finish ? finish() : apply(1);
    Call(callback);
}

} // namespace

engine::Coroutine AnimationLibrary::IE_PunchScaleObject(engine::Transform* objectToPunchScale,
                                                        engine::Vector3 localScaleDestination,
                                                        float animationSpeed,
                                                        const engine::AnimationCurve* animationCurveToUse,
                                                        Callback callback) {
    const engine::Vector3 start = objectToPunchScale->GetLocalScale();
    Apply scale = [=](float k) { objectToPunchScale->SetLocalScale(Mix(start, localScaleDestination, k)); };
    co_await AtSpeed(animationSpeed, animationCurveToUse, Pace::MoveFirstInRealTime, std::move(scale),
                     std::move(callback));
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

namespace {

// A number counted on a text from one value to another: green up, red down while it counts,
// then the bare target in the text's own colour.
engine::Coroutine CountOnText(engine::Text* txtToEdit, float valueToReach, float initialValue, float duration,
                              const engine::AnimationCurve* curve, std::string textPrefix,
                              std::string textPostFix, bool changeColor, Callback callback, float delay) {
    if (delay > 0) {
        co_await engine::Seconds{delay};
    }
    const engine::Color original = txtToEdit->color;
    if (changeColor) {
        txtToEdit->color =
            valueToReach >= initialValue ? engine::Color{0, 1, 0, 1} : engine::Color{1, 0, 0, 1};
    }
    Apply count = [=](float k) {
        float value = initialValue + (valueToReach - initialValue) * k;
        txtToEdit->text = textPrefix + std::to_string(static_cast<long long>(value)) + textPostFix;
    };
    Callback finish = [=] {
        txtToEdit->text = std::to_string(static_cast<long long>(valueToReach));
        txtToEdit->color = original;
    };
    Callback none;
    co_await OverTime(duration, curve, std::move(count), std::move(none), 0, std::move(finish));
    Call(callback);
}

} // namespace

engine::Coroutine AnimationLibrary::IE_AnimateValueTextGoUpOrDown(engine::Text* txtToEdit, float valueToReach,
                                                                  float initialValue, float animationSpeed,
                                                                  const engine::AnimationCurve* curve,
                                                                  std::string textPrefix,
                                                                  std::string textPostFix, bool changeColor,
                                                                  Callback callback) {
    const float duration = animationSpeed > 0 ? std::fabs(valueToReach - initialValue) / animationSpeed : 0;
    return CountOnText(txtToEdit, valueToReach, initialValue, duration, curve, std::move(textPrefix),
                       std::move(textPostFix), changeColor, std::move(callback), 0);
}

engine::Coroutine AnimationLibrary::IE_AnimateValueTextGoUpOrDownWithDuration(
    engine::Text* txtToEdit, float valueToReach, float initialValue, float duration,
    const engine::AnimationCurve* curve, std::string textPrefix, std::string textPostFix, bool changeColor,
    Callback callback, float delay) {
    txtToEdit->text = textPrefix + std::to_string(static_cast<long long>(initialValue)) + textPostFix;
    co_await CountOnText(txtToEdit, valueToReach, initialValue, duration, curve, std::move(textPrefix),
                         std::move(textPostFix), changeColor, std::move(callback), delay);
}

engine::Coroutine AnimationLibrary::IE_LerpUIPosition(float lerpDuration,
                                                      engine::RectTransform* uiRectTransform,
                                                      engine::Vector2 targetPosition,
                                                      const engine::AnimationCurve* curve,
                                                      Callback callback) {
    const engine::Vector2 start = uiRectTransform->GetAnchoredPosition();
    Apply move = [=](float k) { uiRectTransform->SetAnchoredPosition(Mix(start, targetPosition, k)); };
    co_await OverTime(lerpDuration, curve, std::move(move), std::move(callback));
}

engine::Coroutine AnimationLibrary::IE_LerpMaterialFloat(engine::Material* mat, std::string property,
                                                         float duration, float startVal, float targetVal,
                                                         Callback callback, float initialDelay) {
    return OverTime(
        duration, nullptr, [=](float k) { mat->SetFloat(property, Mix(startVal, targetVal, k)); },
        std::move(callback), initialDelay);
}

engine::Coroutine AnimationLibrary::IE_LerpCanvasGroupAlpha(engine::CanvasGroup* canvas, float duration,
                                                            float startAlpha, float targetAlpha,
                                                            Callback callback, float initialDelay) {
    return OverTime(
        duration, nullptr, [=](float k) { canvas->alpha = Mix(startAlpha, targetAlpha, k); },
        std::move(callback), initialDelay);
}

engine::Coroutine AnimationLibrary::IE_LerpImageFillAmount(engine::Image* img, float speed, float targetFill,
                                                           const engine::AnimationCurve* curveAnim,
                                                           Callback callback) {
    const float start = img->fillAmount;
    Apply fill = [=](float k) { img->fillAmount = Mix(start, targetFill, k); };
    co_await AtSpeed(speed, curveAnim, Pace::MoveFirst, std::move(fill), std::move(callback));
}

engine::Coroutine AnimationLibrary::IE_LerpImageColorAlpha(engine::Image* img, float duration,
                                                           float startAlpha, float targetAlpha,
                                                           Callback callback, float initialDelay) {
    return OverTime(
        duration, nullptr, [=](float k) { img->color.a = Mix(startAlpha, targetAlpha, k); },
        std::move(callback), initialDelay);
}

engine::Coroutine AnimationLibrary::IE_ScaleObject(engine::Transform* objToScale, float speed,
                                                   engine::Vector3 startScale, engine::Vector3 endScale,
                                                   const engine::AnimationCurve* curve, Callback callback) {
    return AtSpeed(
        speed, curve, Pace::ShowStartFirst,
        [=](float k) { objToScale->SetLocalScale(Mix(startScale, endScale, k)); }, std::move(callback));
}

engine::Coroutine AnimationLibrary::IE_ScaleObjectWithDuration(engine::Transform* objToScale, float duration,
                                                               engine::Vector3 startScale,
                                                               engine::Vector3 endScale,
                                                               const engine::AnimationCurve* curve,
                                                               Callback callback) {
    return OverTime(
        duration, curve, [=](float k) { objToScale->SetLocalScale(Mix(startScale, endScale, k)); },
        std::move(callback));
}

engine::Coroutine AnimationLibrary::IE_MoveObjectToDestination(engine::Transform* objToMove, float speed,
                                                               engine::Vector3 startPos,
                                                               engine::Vector3 endPos,
                                                               const engine::AnimationCurve* curve,
                                                               Callback callback) {
    return AtSpeed(
        speed, curve, Pace::ShowStartFirst,
        [=](float k) { objToMove->SetPosition(Mix(startPos, endPos, k)); }, std::move(callback));
}

engine::Coroutine AnimationLibrary::IE_BezierCurveMoveWithSpeed(engine::Transform* obj, float speed,
                                                                std::vector<engine::Vector3> points,
                                                                const engine::AnimationCurve* curve,
                                                                Callback callback) {
    const float length = Math::BezierCurve(points).lenght;
    return IE_BezierCurveMoveWithDuration(obj, speed > 0 ? length / speed : 0, std::move(points), curve,
                                          std::move(callback));
}

namespace {

// Along a curve through `points` over `duration`; `progress`, when given, follows k.
engine::Coroutine AlongCurve(engine::Transform* obj, float duration, std::vector<engine::Vector3> points,
                             const engine::AnimationCurve* curve, Callback callback, float delay, bool local,
                             std::shared_ptr<AnimationLibrary::ProgressRef> progress = nullptr) {
    if (delay > 0) {
        co_await engine::Seconds{delay};
    }
    if (points.empty()) {
        Call(callback);
        co_return;
    }
    auto bezier = std::make_shared<Math::BezierCurve>(points);
    auto place = [=](const engine::Vector3& at) { local ? obj->SetLocalPosition(at) : obj->SetPosition(at); };
    Apply follow = [=](float k) {
        if (progress) {
            progress->Value = k;
        }
        engine::Vector3 at, direction;
        bezier->GetPoint(k, at, direction);
        place(at);
    };
    Callback finish = [=] {
        if (progress) {
            progress->Value = 1;
        }
        place(points.back());
    };
    Callback none;
    co_await OverTime(duration, curve, std::move(follow), std::move(none), 0, std::move(finish));
    Call(callback);
}

} // namespace

engine::Coroutine AnimationLibrary::IE_BezierCurveMoveWithDuration(engine::Transform* obj, float duration,
                                                                   std::vector<engine::Vector3> points,
                                                                   const engine::AnimationCurve* curve,
                                                                   Callback callback) {
    return AlongCurve(obj, duration, std::move(points), curve, std::move(callback), 0, false);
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
    Apply fill = [=](float k) {
        material->SetFloat(materialShaderVariableNameToEdit, Mix(start, targetFill, k));
    };
    co_await AtSpeed(speed, curveAnim, Pace::MoveFirst, std::move(fill), std::move(callback));
}

engine::Coroutine AnimationLibrary::IE_LerpUILocalPosition2D(engine::Transform* uielement, float lerpDuration,
                                                             engine::Vector2 startPosition,
                                                             engine::Vector2 targetPosition,
                                                             const engine::AnimationCurve* curve,
                                                             Callback callback) {
    const float z = uielement->GetLocalPosition().z;
    Apply move = [=](float k) {
        engine::Vector2 p = Mix(startPosition, targetPosition, k);
        uielement->SetLocalPosition({p.x, p.y, z});
    };
    co_await OverTime(lerpDuration, curve, std::move(move), std::move(callback));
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
    toward.y = 0;
    // The axis lies flat, across the way to the destination.
    engine::Vector3 axis = glm::length(toward) > 1e-5f
                               ? glm::normalize(glm::cross(engine::Vectors::Up, toward))
                               : engine::Vector3{1, 0, 0};
    const float degrees = 180.0f * static_cast<float>(numberOfFlips);
    Apply turn = [=](float k) {
        objectToFlip->SetRotation(engine::Quaternions::AngleAxis(degrees * k, axis) * start);
    };
    Callback finish = [=] { objectToFlip->SetRotation(start); };
    co_await OverTime(duration, nullptr, std::move(turn), std::move(callback), 0, std::move(finish));
}

engine::Coroutine AnimationLibrary::IE_DoAFlipAndMoveToDestination(
    engine::Transform* objectToFlip, engine::Vector3 posDestination, float speed, int numberOfFlips,
    float height, float scaleMult, const engine::AnimationCurve* animCurve, Callback callback) {
    const engine::Vector3 startPos = objectToFlip->GetPosition();
    const engine::Quaternion startRot = objectToFlip->GetRotation();
    const engine::Vector3 startScale = objectToFlip->GetLocalScale();
    const float turns = 360.0f * static_cast<float>(numberOfFlips);
    float t = 0;
    while (t < 1) {
        float k = Blend(animCurve, t);
        engine::Vector3 p = Mix(startPos, posDestination, k);
        p.y += std::sin(k * engine::Mathf::PI) * height;
        objectToFlip->SetPosition(p);
        objectToFlip->SetRotation(engine::Quaternions::AngleAxis(turns * k, {1, 0, 0}) * startRot);
        // Swelling at double speed: out to scaleMult by the middle, back by the end.
        float swell = 1 - std::fabs(1 - 2 * k);
        objectToFlip->SetLocalScale(startScale * (1 + (scaleMult - 1) * swell));
        t += engine::Time::DeltaTime() * speed;
        co_await engine::EndOfFrame{};
    }
    objectToFlip->SetPosition(posDestination);
    objectToFlip->SetRotation(startRot);
    objectToFlip->SetLocalScale(startScale);
    Call(callback);
}

engine::Coroutine AnimationLibrary::IE_BezierCurveMoveWithSpeedUpdatingMutableT(
    engine::Transform* obj, float speed, std::shared_ptr<ProgressRef> mutableT,
    std::vector<engine::Vector3> points, const engine::AnimationCurve* curve, Callback callback) {
    const float duration = speed > 0 ? Math::BezierCurve(points).lenght / speed : 0;
    return AlongCurve(obj, duration, std::move(points), curve, std::move(callback), 0, false,
                      std::move(mutableT));
}

engine::Coroutine AnimationLibrary::IE_BezierCurveMove(engine::Transform* obj, float duration,
                                                       std::vector<engine::Vector3> points,
                                                       const engine::AnimationCurve* curve, Callback callback,
                                                       float delay) {
    return AlongCurve(obj, duration, std::move(points), curve, std::move(callback), delay, false);
}

engine::Coroutine AnimationLibrary::IE_BezierCurveLocalMove(engine::Transform* obj, float duration,
                                                            std::vector<engine::Vector3> points,
                                                            const engine::AnimationCurve* curve,
                                                            Callback callback, float delay) {
    return AlongCurve(obj, duration, std::move(points), curve, std::move(callback), delay, true);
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
    return AtSpeed(
        speed, curve, Pace::ShowStartFirst,
        [=](float k) {
            objToRotate->SetLocalRotation(k >= 1 ? endRot : engine::Quaternions::Slerp(startRot, endRot, k));
        },
        std::move(callback));
}

engine::Coroutine AnimationLibrary::IE_RotateObject(engine::Transform* objToRotate, float speed,
                                                    engine::Vector3 startAngles, engine::Vector3 endAngles,
                                                    const engine::AnimationCurve* curve, Callback callback) {
    return AtSpeed(
        speed, curve, Pace::ShowStartFirst,
        [=](float k) { objToRotate->SetLocalEulerAngles(Mix(startAngles, endAngles, k)); },
        std::move(callback));
}

engine::Coroutine AnimationLibrary::IE_RotateObjectUsingBorrowedT(
    engine::Transform* objToRotate, std::shared_ptr<ProgressRef> borrowedT, engine::Vector3 initRot,
    engine::Vector3 endRot, const engine::AnimationCurve* curve, Callback callback) {
    while (borrowedT && borrowedT->Value < 1) {
        objToRotate->SetLocalEulerAngles(Mix(initRot, endRot, Blend(curve, borrowedT->Value)));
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
    away.y = 0;
    away = glm::length(away) > 1e-5f ? glm::normalize(away) : engine::Vector3{1, 0, 0};
    const engine::Vector3 axis = glm::cross(engine::Vectors::Up, away);
    const engine::Vector3 peak = startPos + away * lateralOffset + engine::Vectors::Up * verticalOffset;
    for (int leg = 0; leg < 2; ++leg) {
        const engine::AnimationCurve* curve = leg == 0 ? upCurve : downCurve;
        for (float t = 0; t < 1; t += engine::Time::DeltaTime() * speed) {
            float k = Blend(curve, t);
            float tip = leg == 0 ? k : 1 - k;
            objectToRotate->SetLocalRotation(engine::Quaternions::AngleAxis(90.0f * tip, axis) * startRot);
            objectToRotate->SetLocalPosition(Mix(startPos, peak, tip));
            co_await engine::EndOfFrame{};
        }
    }
    objectToRotate->SetLocalRotation(startRot);
    objectToRotate->SetLocalPosition(startPos);
    Call(callback);
}

engine::Coroutine AnimationLibrary::IE_LerpMaterialColorAlpha(engine::Material* mat, float duration,
                                                              float startVal, float targetVal,
                                                              Callback callback, float initialDelay) {
    return OverTime(
        duration, nullptr, [=](float k) { mat->color.a = Mix(startVal, targetVal, k); }, std::move(callback),
        initialDelay);
}

} // namespace QuillPackage::Animations
