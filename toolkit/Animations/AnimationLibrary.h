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
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"
#include "toolkit/Utility/HelperFunctionsUtility.h"

namespace engine {
class Camera;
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
    // [SECTION] the rest of the table, one line each in the package's documentation
    using ProgressRef = Utility::HelperFunctionsUtility::MutableReference<float>;
    static engine::Coroutine IE_PunchScaleUpAndDownObjectUntillCondition(
        engine::Transform* objectToPunchScale, engine::Vector3 localScaleDestination,
        float animationSpeedGoing, float animationSpeedComingBack,
        std::function<bool()> conditionToStopPunchScaling, const engine::AnimationCurve* animationCurveToUse,
        Callback callback = {});
    static engine::Coroutine IE_LerpMaterialFillAmount(engine::Material* material,
                                                       std::string materialShaderVariableNameToEdit,
                                                       float speed, float targetFill,
                                                       const engine::AnimationCurve* curveAnim,
                                                       Callback callback = {});
    static engine::Coroutine IE_LerpUILocalPosition2D(engine::Transform* uielement, float lerpDuration,
                                                      engine::Vector2 startPosition,
                                                      engine::Vector2 targetPosition,
                                                      const engine::AnimationCurve* curve,
                                                      Callback callback = {});
    // From the item's position to the destination in the plane z = 0.
    static engine::Coroutine IE_UITravelCurrencyEffect(engine::Transform* uiItemToMove,
                                                       engine::Vector3 uiDestinationPosition, float speed,
                                                       const engine::AnimationCurve* animCurve,
                                                       Callback callback = {});
    // Forever: each colour blends into the next, then the last into the first.
    static engine::Coroutine IE_LerpImageBetweenColors(std::vector<engine::Color> colorsToLoopBetween,
                                                       std::vector<engine::Image*> images, float speed);
    static engine::Coroutine IE_LerpMaterialBetweenColors(std::vector<engine::Color> colorsToLoopBetween,
                                                          std::vector<engine::Material*> materials,
                                                          std::string materialShaderVariableNameToEdit,
                                                          float speed);
    // `numberOfFlips` half turns about the horizontal axis across the direction to the
    // destination; the rotation is put back at the end.
    static engine::Coroutine IE_DoAFlipAtDestinationDirection(engine::Transform* objectToFlip,
                                                              engine::Vector3 destinationPos, float duration,
                                                              int numberOfFlips, Callback callback = {});
    // To the destination on an arc of `height`, spinning `numberOfFlips` full turns and swelling to
    // `scaleMult` and back; ends on the destination with the start rotation and scale.
    static engine::Coroutine IE_DoAFlipAndMoveToDestination(engine::Transform* objectToFlip,
                                                            engine::Vector3 posDestination, float speed,
                                                            int numberOfFlips, float height, float scaleMult,
                                                            const engine::AnimationCurve* animCurve,
                                                            Callback callback = {});
    static engine::Coroutine IE_BezierCurveMoveWithSpeedUpdatingMutableT(
        engine::Transform* obj, float speed, std::shared_ptr<ProgressRef> mutableT,
        std::vector<engine::Vector3> points, const engine::AnimationCurve* curve, Callback callback = {});
    static engine::Coroutine IE_BezierCurveMove(engine::Transform* obj, float duration,
                                                std::vector<engine::Vector3> points,
                                                const engine::AnimationCurve* curve, Callback callback = {},
                                                float delay = 0);
    static engine::Coroutine IE_BezierCurveLocalMove(engine::Transform* obj, float duration,
                                                     std::vector<engine::Vector3> points,
                                                     const engine::AnimationCurve* curve,
                                                     Callback callback = {}, float delay = 0);
    static engine::Coroutine IE_MoveObjectToCenterOfCamera(engine::Transform* objToMove,
                                                           engine::Vector3 offset, float speed,
                                                           float distanceFromCamera, engine::Camera* camera,
                                                           const engine::AnimationCurve* curve,
                                                           Callback callback = {});
    // Spherical blend of local rotations.
    static engine::Coroutine IE_RotateObject(engine::Transform* objToRotate, float speed,
                                             engine::Quaternion startRot, engine::Quaternion endRot,
                                             const engine::AnimationCurve* curve, Callback callback = {});
    // Per-axis blend of Euler angles (a turn of more than half a circle stays one).
    static engine::Coroutine IE_RotateObject(engine::Transform* objToRotate, float speed,
                                             engine::Vector3 startAngles, engine::Vector3 endAngles,
                                             const engine::AnimationCurve* curve, Callback callback = {});
    static engine::Coroutine IE_RotateObjectUsingBorrowedT(engine::Transform* objToRotate,
                                                           std::shared_ptr<ProgressRef> borrowedT,
                                                           engine::Vector3 initRot, engine::Vector3 endRot,
                                                           const engine::AnimationCurve* curve,
                                                           Callback callback = {});
    // Tips the object half over away from `explosionDirection` while offsetting it, then back.
    static engine::Coroutine IE_RotateHalfAndBackWithOffset(engine::Transform* objectToRotate,
                                                            engine::Vector3 explosionDirection, float speed,
                                                            float lateralOffset, float verticalOffset,
                                                            const engine::AnimationCurve* upCurve,
                                                            const engine::AnimationCurve* downCurve,
                                                            Callback callback = {});
    static engine::Coroutine IE_LerpMaterialColorAlpha(engine::Material* mat, float duration, float startVal,
                                                       float targetVal, Callback callback = {},
                                                       float initialDelay = 0);
};

} // namespace QuillPackage::Animations
