#include "toolkit/Animations/AnimationLibrary.h"

#include <cmath>

#include "engine/core/App.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "toolkit/Math/BezierCurve.h"

namespace QuillPackage::Animations {
namespace {

float Blend(const engine::AnimationCurve* curve, float t) {
    return engine::Mathf::Clamp01(curve ? curve->Evaluate(t) : t);
}

engine::Vector3 LerpVector(const engine::Vector3& a, const engine::Vector3& b, float k) {
    return a + (b - a) * k;
}

void Call(const Callback& callback) {
    if (callback) {
        callback();
    }
}

} // namespace

engine::Coroutine AnimationLibrary::IE_PunchScaleObject(engine::Transform* objectToPunchScale,
                                                        engine::Vector3 localScaleDestination,
                                                        float animationSpeed,
                                                        const engine::AnimationCurve* animationCurveToUse,
                                                        Callback callback) {
    const engine::Vector3 start = objectToPunchScale->GetLocalScale();
    float t = 0;
    while (t < 1) {
        t += engine::Time::UnscaledDeltaTime() * animationSpeed;
        float k = Blend(animationCurveToUse, t);
        objectToPunchScale->SetLocalScale(LerpVector(start, localScaleDestination, k));
        co_await engine::EndOfFrame{};
    }
    objectToPunchScale->SetLocalScale(localScaleDestination);
    Call(callback);
}

engine::Coroutine AnimationLibrary::IE_PunchScaleUpAndDownObject(
    engine::Transform* objectToPunchScale, engine::Vector3 localScaleDestination, float animationSpeed,
    const engine::AnimationCurve* animationCurveToUse, Callback callback) {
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
    const engine::Color original = txtToEdit->color;
    if (changeColor) {
        txtToEdit->color =
            valueToReach >= initialValue ? engine::Color{0, 1, 0, 1} : engine::Color{1, 0, 0, 1};
    }
    const float duration = animationSpeed > 0 ? std::fabs(valueToReach - initialValue) / animationSpeed : 0;
    float elapsed = 0;
    while (elapsed < duration) {
        float k = Blend(curve, elapsed / duration);
        float value = initialValue + (valueToReach - initialValue) * k;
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
    const engine::Vector2 start = uiRectTransform->GetAnchoredPosition();
    float elapsed = 0;
    while (elapsed < lerpDuration) {
        float k = Blend(curve, elapsed / lerpDuration);
        uiRectTransform->SetAnchoredPosition(start + (targetPosition - start) * k);
        elapsed += engine::Time::DeltaTime();
        co_await engine::EndOfFrame{};
    }
    uiRectTransform->SetAnchoredPosition(targetPosition);
    Call(callback);
}

engine::Coroutine AnimationLibrary::IE_LerpMaterialFloat(engine::Material* mat, std::string property,
                                                         float duration, float startVal, float targetVal,
                                                         Callback callback, float initialDelay) {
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
        img->color.a = startAlpha + (targetAlpha - startAlpha) * engine::Mathf::Clamp01(elapsed / duration);
        elapsed += engine::Time::DeltaTime();
        co_await engine::EndOfFrame{};
    }
    img->color.a = targetAlpha;
    Call(callback);
}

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
    const float length = Math::BezierCurve(points).lenght;
    co_await IE_BezierCurveMoveWithDuration(obj, speed > 0 ? length / speed : 0, std::move(points), curve);
    Call(callback);
}

engine::Coroutine AnimationLibrary::IE_BezierCurveMoveWithDuration(engine::Transform* obj, float duration,
                                                                   std::vector<engine::Vector3> points,
                                                                   const engine::AnimationCurve* curve,
                                                                   Callback callback) {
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
    obj->SetPosition(points.back());
    Call(callback);
}

} // namespace QuillPackage::Animations
