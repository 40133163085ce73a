/*
 * Implements timed sequences and stateless helpers for text, vectors, transforms and scroll views.
 * The sequences are coroutines whose progress and start values live in the coroutine itself, so
 * separate runs do not share them. Those that move a transform or scroll content hold it through
 * an engine::Ref and test that after a wait, before touching the object again. Both ways of
 * scrolling take their goal from ScrollGoal. The camera form of IE_LerpCameraFov and the
 * rigid-body estimates only gather values and pass them to the general forms.
 */
#include "toolkit/Utility/HelperFunctionsUtility.h"

#include "engine/crypto/Aes128Cbc.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Format.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace QuillPackage::Utility {

using engine::Coroutine;
using engine::Quaternion;
using engine::Transform;
using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;
namespace Mathf = engine::Mathf;

// [SECTION] timed sequences

Coroutine HelperFunctionsUtility::IE_CallFunctionAfterSeconds(Callback callback, float timeToCallFunction) {
    co_await engine::Seconds{timeToCallFunction};
    // Calling an empty std::function throws, so an empty callback turns the sequence into a plain
    // wait.
    if (callback) {
        callback();
    }
}

Coroutine HelperFunctionsUtility::IE_CallFunctionAfterEndOfFrames(Callback callback,
                                                                  int amountOfFramesToWait) {
    for (int i = 0; i < amountOfFramesToWait; ++i) {
        co_await engine::EndOfFrame{};
    }
    if (callback) {
        callback();
    }
}

Coroutine HelperFunctionsUtility::IE_WaitForSecondsWithCancelCondition(float waitTime,
                                                                       Condition conditionToCancelLeave) {
    float elapsed = 0;
    // The cancel condition is tested before the first wait, so one that already holds ends the
    // sequence without waiting. The current frame's time is added before each wait: with a
    // waitTime of 0.05 and frames of 0.02, elapsed runs 0.02, 0.04, 0.06 and the loop ends after
    // three waits.
    while (elapsed < waitTime && !(conditionToCancelLeave && conditionToCancelLeave())) {
        elapsed += engine::Time::DeltaTime();
        co_await engine::NextFrame{};
    }
}

Coroutine HelperFunctionsUtility::IE_CallFunctionWhenConditionIsMet(Callback callback, Condition condition) {
    co_await engine::Until{condition};
    if (callback) {
        callback();
    }
}

Coroutine HelperFunctionsUtility::IE_CallFunctionWhenConditionIsMetWithOneFrameDelay(Callback callback,
                                                                                     Condition condition) {
    for (;;) {
        // A condition that already holds on the first pass calls back at once, without the
        // one-frame delay.
        if (condition()) {
            if (callback) {
                callback();
            }
            co_return;
        }
        // After the condition turns true, one more frame passes and the loop tests it again; if it
        // has lapsed by then, the wait starts over instead of calling back.
        co_await engine::Until{condition};
        co_await engine::NextFrame{};
    }
}

Coroutine HelperFunctionsUtility::IE_DoCallBackWhenConditionIsTrueAndCallbackWhenFalse(
    Condition conditionToBeTrueForCallbackTrue, Callback callbackTrue, Callback callbackFalse,
    Condition conditionToStopSequence) {
    // Captures the parameters by reference, which works across waits because they live in the
    // coroutine as long as the lambda does. An empty stop condition counts as never stopping.
    auto stop = [&] { return conditionToStopSequence && conditionToStopSequence(); };
    for (;;) {
        if (stop()) {
            co_return;
        }
        if (conditionToBeTrueForCallbackTrue()) {
            if (callbackTrue) {
                callbackTrue();
            }
            // Waking on stop as well lets the test at the top of the loop end the sequence;
            // without it, a stop would go unnoticed until the condition next changed.
            co_await engine::Until{[&] { return !conditionToBeTrueForCallbackTrue() || stop(); }};
        } else {
            if (callbackFalse) {
                callbackFalse();
            }
            co_await engine::Until{[&] { return conditionToBeTrueForCallbackTrue() || stop(); }};
        }
    }
}

Coroutine HelperFunctionsUtility::IE_MoveObjectToPosition(Transform& objectToMove, Vector3 targetPosition,
                                                          float duration) {
    // The object may be destroyed during a wait, which a plain reference could not reveal, so
    // everything after the first wait goes through this Ref.
    engine::Ref<Transform> target(&objectToMove);
    Vector3 start = objectToMove.GetPosition();
    float t = 0;
    // The first pass places the object at its start, since t is still 0. With a duration of 1 and
    // frames of 0.4 the blends are 0, 0.4 and 0.8, and the line after the loop supplies the exact
    // end. A duration of 0 skips the loop and with it the division.
    while (t < duration) {
        target->SetPosition(engine::Lerp(start, targetPosition, Mathf::Clamp01(t / duration)));
        t += engine::Time::DeltaTime();
        co_await engine::EndOfFrame{};
        // Tested directly after the wait, so that both the next pass and the final placement below
        // can use the target.
        if (!target) {
            co_return;
        }
    }
    target->SetPosition(targetPosition);
}

Coroutine HelperFunctionsUtility::IE_MoveObjectToLocalPosition(Transform& objectToMove,
                                                               Vector3 targetPosition, float duration,
                                                               Curve curve, Callback callback) {
    engine::Ref<Transform> target(&objectToMove);
    Vector3 start = objectToMove.GetLocalPosition();
    float t = 0;
    while (t < duration) {
        float progress = Mathf::Clamp01(t / duration);
        // The clamp keeps a curve that leaves [0, 1] from carrying the object past either end. The
        // curve's value at 1 does not decide the resting place, because the object is set to the
        // target after the loop.
        float blend = curve ? Mathf::Clamp01(curve(progress)) : progress;
        target->SetLocalPosition(engine::Lerp(start, targetPosition, blend));
        t += engine::Time::DeltaTime();
        co_await engine::EndOfFrame{};
        if (!target) {
            co_return;
        }
    }
    target->SetLocalPosition(targetPosition);
    // Reached only when the object survived the whole move; if it is destroyed on the way, the
    // callback is not called.
    if (callback) {
        callback();
    }
}

Coroutine HelperFunctionsUtility::IE_LerpObject(Transform& objectToMove, Vector3 targetPosition,
                                                Quaternion targetRotation, float speed, Callback callback) {
    engine::Ref<Transform> target(&objectToMove);
    Vector3 startPosition = objectToMove.GetPosition();
    Quaternion startRotation = objectToMove.GetRotation();
    float t = 0;
    // Here t is the progress itself, not seconds: a speed of 0.5 takes about two seconds. It has
    // to be positive, since with 0 or less t never reaches 1 and the callback never comes.
    for (;;) {
        if (!target) {
            co_return;
        }
        // The pass after t reaches 1 sets the exact pose and calls back, one frame later than the
        // last blended step. With speed 1 and frames of 0.3, t runs 0.3, 0.6, 0.9, 1.2, and the
        // fifth pass finishes.
        if (t >= 1) {
            target->SetPositionAndRotation(targetPosition, targetRotation);
            if (callback) {
                callback();
            }
            co_return;
        }
        t += engine::Time::DeltaTime() * speed;
        target->SetPosition(engine::Lerp(startPosition, targetPosition, Mathf::Clamp01(t)));
        target->SetRotation(engine::Quaternions::Slerp(startRotation, targetRotation, t));
        co_await engine::NextFrame{};
    }
}

Coroutine HelperFunctionsUtility::IE_LerpCameraFov(std::function<void(float)> setFieldOfView,
                                                   float startingFov, float finalFov, float speed,
                                                   Callback callback, const engine::Object* owner) {
    engine::RefBase guard(const_cast<engine::Object*>(owner));
    // Separates an owner that has died from one that was never given: only the first ends the
    // sequence, so a caller without an owner still gets the full walk.
    auto ownerDead = [&] { return guard.WasAssigned() && !guard.IsAlive(); };
    float t = 0;
    for (;;) {
        if (ownerDead()) {
            co_return;
        }
        // Setting finalFov itself here removes whatever the last step, with t at or beyond 1, left
        // over.
        if (t >= 1) {
            setFieldOfView(finalFov);
            if (callback) {
                callback();
            }
            co_return;
        }
        t += engine::Time::DeltaTime() * speed;
        setFieldOfView(Mathf::Lerp(startingFov, finalFov, t));
        co_await engine::EndOfFrame{};
    }
}

Coroutine HelperFunctionsUtility::IE_LerpCameraFov(engine::Camera& camera, float startingFov, float finalFov,
                                                   float speed, Callback callback) {
    // The setter keeps a bare pointer to the camera. That holds because the camera is also passed
    // as the owner, whose life is checked on each pass before the setter is called.
    engine::Camera* c = &camera;
    return IE_LerpCameraFov([c](float v) { c->fieldOfView = v; }, startingFov, finalFov, speed,
                            std::move(callback), c);
}

namespace {

// The layout is refreshed first so that freshly added rows have their places.
bool ScrollGoal(engine::ScrollRect& scrollRect, engine::RectTransform& target, Vector2& goal) {
    // Without content or a rect on the scroll view, goal is left unset and false is returned, so
    // callers must test the result before reading it.
    engine::RectTransform* content = scrollRect.content.Get();
    engine::RectTransform* view = scrollRect.GetComponent<engine::RectTransform>();
    if (!content || !view) {
        return false;
    }
    // Starts from the view and climbs to the root canvas's rect where there is one, so that the
    // rebuild covers the layouts around the scroll view and not just those inside it.
    engine::RectTransform* root = view;
    if (engine::Canvas* canvas = view->GetCanvas()) {
        if (engine::Canvas* rootCanvas = canvas->RootCanvas()) {
            if (auto* rootRect = rootCanvas->GetComponent<engine::RectTransform>()) {
                root = rootRect;
            }
        }
    }
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*root);
    // Both points are taken into the view's local space, so their difference is in the view's own
    // units. Content at (0, 100) with the target at (0, -150) gives the goal (0, 250). They must
    // be read after the rebuild, which can move them.
    Vector3 contentLocal = view->GetTransform().InverseTransformPoint(content->GetPosition());
    Vector3 targetLocal = view->GetTransform().InverseTransformPoint(target.GetPosition());
    goal = {contentLocal.x - targetLocal.x, contentLocal.y - targetLocal.y};
    return true;
}

} // namespace

Coroutine HelperFunctionsUtility::IE_ScrollRect_ScrollToItem(engine::ScrollRect& scrollRect,
                                                             engine::RectTransform& target, float duration) {
    Vector2 goal;
    if (!ScrollGoal(scrollRect, target, goal)) {
        co_return;
    }
    // From here on only the content is used, so it is the one object whose life has to be checked
    // between frames.
    engine::Ref<engine::RectTransform> content = scrollRect.content;
    Vector2 start = content->GetAnchoredPosition();
    float t = 0;
    while (t < duration) {
        if (!content) {
            co_return;
        }
        content->SetAnchoredPosition(start + (goal - start) * Mathf::Clamp01(t / duration));
        t += engine::Time::DeltaTime();
        co_await engine::EndOfFrame{};
    }
    if (content) {
        content->SetAnchoredPosition(goal);
    }
}

void HelperFunctionsUtility::ScrollRect_ScrollToItem(engine::ScrollRect& scrollRect,
                                                     engine::RectTransform& target) {
    Vector2 goal;
    if (ScrollGoal(scrollRect, target, goal)) {
        scrollRect.content->SetAnchoredPosition(goal);
    }
}

// [SECTION] text and numbers

std::string HelperFunctionsUtility::GetRandomName() {
    return "Guest_" + std::to_string(Random::RandomRange(100000, 999999));
}

std::string HelperFunctionsUtility::GetRandomIdentifier() {
    // Identifiers are not game rules: they come from the system's generator, not the seeded one.
    std::random_device device;
    std::uint8_t bytes[16];
    for (int i = 0; i < 16; i += 4) {
        // Each draw supplies four bytes, lowest first, so four draws fill the sixteen.
        unsigned int r = device();
        for (int k = 0; k < 4; ++k) {
            bytes[i + k] = static_cast<std::uint8_t>(r >> (8 * k));
        }
    }
    // Keeps the low four bits and replaces the high four: 0xAB becomes 0x4B.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4: random
    // Replaces only the top two bits, so the byte ends up between 0x80 and 0xBF.
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    std::string out = engine::BytesToHex(bytes);
    // Works from right to left, because each insertion shifts the text behind it; starting at 8
    // would put the later hyphens in the wrong places.
    for (size_t at : {20, 16, 12, 8}) { // 8-4-4-4-12
        out.insert(at, 1, '-');
    }
    return out;
}

std::string HelperFunctionsUtility::SecondsToMinutesAndSeconds(int seconds) {
    // Minutes are neither padded nor carried into hours: 3725 gives "62:05".
    return engine::Format("{0}:{1:D2}", seconds / 60, seconds % 60);
}

std::string HelperFunctionsUtility::FormatTime(int seconds, bool showHours) {
    if (showHours) {
        return engine::Format("{0:D2}:{1:D2}:{2:D2}", seconds / 3600, (seconds % 3600) / 60, seconds % 60);
    }
    return engine::Format("{0:D2}:{1:D2}", seconds / 60, seconds % 60);
}

std::vector<int> HelperFunctionsUtility::DistributeItemsRandomlyByTotal(int totalItems, int divisions) {
    std::vector<int> shares;
    if (divisions <= 0) {
        return shares;
    }
    // Raising the total to the number of shares makes at least 1 possible for each: 3 items over 5
    // divisions become five shares of 1.
    int remaining = std::max(totalItems, divisions);
    for (int i = 0; i < divisions; ++i) {
        // The last share takes the rest, which makes the sum exact. For 10 items in 3 shares the
        // first is drawn from 1 to 8; if it is 8, the second can only be 1 and the last gets 1.
        // Earlier shares therefore tend to be larger.
        if (i == divisions - 1) {
            shares.push_back(remaining);
            break;
        }
        // Leave at least 1 for each share still to come.
        int share = Random::RandomRange(1, remaining - (divisions - i - 1) + 1);
        shares.push_back(share);
        remaining -= share;
    }
    return shares;
}

// [SECTION] vectors and geometry

Vector3 HelperFunctionsUtility::ChangeXOfVector3(Vector3 vector, float x) {
    // The vector came in by value, so the caller's own stays as it was; the same goes for the Y
    // and Z forms that return a vector.
    vector.x = x;
    return vector;
}
Vector3 HelperFunctionsUtility::ChangeYOfVector3(Vector3 vector, float y) {
    vector.y = y;
    return vector;
}
Vector3 HelperFunctionsUtility::ChangeZOfVector3(Vector3 vector, float z) {
    vector.z = z;
    return vector;
}
void HelperFunctionsUtility::ChangeYOfVector3(Vector3* vector, float y) {
    if (vector) {
        vector->y = y;
    }
}

Vector3 HelperFunctionsUtility::CalculatePerpendicularBisectorForPointC(Vector3 pointA, Vector3 pointB,
                                                                        Vector3 pointC,
                                                                        float distanceFromPointA) {
    // The direction runs from pointC to the midpoint of A and B, but the distance is laid off from
    // pointA. With A (0, 0, 0), B (4, 0, 0), C (2, 0, -3) and distance 2, the result is (0, 0, 2).
    Vector3 toMid = (pointA + pointB) * 0.5f - pointC;
    float len = glm::length(toMid);
    // When pointC sits on the midpoint there is no direction to take; the zero vector avoids a
    // division by zero and makes the result pointA.
    Vector3 d = len > 0.00001f ? toMid / len : Vector3{0, 0, 0};
    return pointA + d * distanceFromPointA;
}

Vector3 HelperFunctionsUtility::CalculateBezierPoint(float t, Vector3 p0, Vector3 p1, Vector3 p2,
                                                     Vector3 p3) {
    // The four weights add up to 1: t = 0 gives p0, t = 1 gives p3, and t = 0.5 weighs the points
    // 1/8, 3/8, 3/8, 1/8. t is not clamped, so values outside [0, 1] run on past the ends.
    float u = 1 - t;
    return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

Vector3 HelperFunctionsUtility::MakeVector3InsideBoxBoundaries(Vector3 position, float leftBorder,
                                                               float rightBorder, float forwardBorder,
                                                               float backBorder) {
    // Height is left alone. The back border is the lower z limit and the forward border the upper
    // one, so they must be passed in that sense.
    position.x = Mathf::Clamp(position.x, leftBorder, rightBorder);
    position.z = Mathf::Clamp(position.z, backBorder, forwardBorder);
    return position;
}

Vector3 HelperFunctionsUtility::RotateVectorToAnotherHorizontally(Vector3 vectorToTurn,
                                                                  Vector3 horizontalVectorToAlignTo) {
    // The angle is measured with heights flattened out, but the full vector is turned. Turning
    // about the up axis keeps its height and length: (1, 2, 0) aligned to (0, 0, 5) becomes (0, 2,
    // 1).
    Vector3 from{vectorToTurn.x, 0, vectorToTurn.z};
    Vector3 to{horizontalVectorToAlignTo.x, 0, horizontalVectorToAlignTo.z};
    float angle = engine::SignedAngle(from, to, engine::Vectors::Up);
    return engine::Quaternions::AngleAxis(angle, engine::Vectors::Up) * vectorToTurn;
}

Vector3 HelperFunctionsUtility::GetRightDirectionFromDirection(Vector3 direction) {
    // With up as +Y, (0, 0, -1) gives (1, 0, 0). The result is not normalised: it shortens as the
    // direction tilts and is zero for a vertical one.
    return glm::cross(direction, engine::Vectors::Up);
}

Vector3 HelperFunctionsUtility::GetMidpointBetweenTwoPoints(Vector3 point1, Vector3 point2) {
    return (point1 + point2) / 2.0f;
}

Vector3 HelperFunctionsUtility::GetPercentageBetweenTwoPoints(Vector3 point1, Vector3 point2,
                                                              float percentage) {
    // The percentage is a fraction, so 0.25 is a quarter of the way; it is not clamped, and 1.5
    // lands beyond point2.
    return point1 + (point2 - point1) * percentage;
}

Vector3 HelperFunctionsUtility::CalculateImpactPointOnGround(Vector3 p, Vector3 v, float g, float groundY) {
    float d = v.y * v.y - 2 * g * (groundY - p.y);
    float dPrime = d >= 0 ? d : std::abs(d) * 0.5f;
    float t = (-v.y - std::sqrt(dPrime)) / g;
    return {p.x - v.x * t, groundY, p.z - v.z * t};
}

Vector3 HelperFunctionsUtility::CalculateSecondImpactPoint(Vector3 p, Vector3 v, float g,
                                                           Vector3 firstBounceImpactPoint, float groundY,
                                                           float restitution) {
    // A body below the ground has no bounce height: take 0 rather than the root of a negative.
    float rise = std::sqrt(std::max(0.0f, 2 * std::abs(g) * (p.y - groundY)));
    float t = ((2 * rise * restitution) / g) * 0.5f;
    return {firstBounceImpactPoint.x - v.x * t, groundY, firstBounceImpactPoint.z - v.z * t};
}

Vector3 HelperFunctionsUtility::GetPositionInFrontFollowingALine(Vector3 position1, Vector3 position2,
                                                                 float distanceInFront) {
    // position2 gives only the direction; the distance counts from position1 and may reach past
    // position2.
    return position1 + engine::Normalized(position2 - position1) * distanceInFront;
}

Vector3 HelperFunctionsUtility::CalculateCenterOfMultiplePositions(const std::vector<Vector3>& positions) {
    if (positions.empty()) {
        return {0, 0, 0};
    }
    Vector3 sum{0, 0, 0};
    for (const Vector3& p : positions) {
        sum += p;
    }
    return sum / static_cast<float>(positions.size());
}

namespace {
int RoundHalfToEven(float v) {
    float r = std::round(v); // halves away from zero
    // A half is exact in a float, so comparing with == finds the ties. Half of a tie is never
    // itself a tie, so rounding it and doubling gives the even neighbour: -2.5 goes through -1.25
    // and -1 to -2.
    if (std::abs(v - std::trunc(v)) == 0.5f) {
        r = 2.0f * std::round(v / 2.0f);
    }
    return static_cast<int>(r);
}
} // namespace

Vector2Int HelperFunctionsUtility::ToVector2Int(Vector2 vector) {
    return {RoundHalfToEven(vector.x), RoundHalfToEven(vector.y)};
}

// [SECTION] transforms and objects

void HelperFunctionsUtility::CopyTransformData(const Transform& source, Transform& target) {
    // The pose is copied in world space but the scale in local space, so under parents of
    // different scale the two objects can still differ in world size.
    target.SetPositionAndRotation(source.GetPosition(), source.GetRotation());
    target.SetLocalScale(source.GetLocalScale());
}

void HelperFunctionsUtility::ChangeLayerOfChildren(engine::GameObject& obj, int layer, int depth) {
    // Ends the recursion: with a depth of 1 the children are called with 0 and still change, while
    // the grandchildren get -1 and stop here.
    if (depth < 0) {
        return;
    }
    obj.SetLayer(layer);
    for (Transform* child : obj.GetTransform().Children()) {
        ChangeLayerOfChildren(child->GetGameObject(), layer, depth - 1);
    }
}

bool HelperFunctionsUtility::IsObjectVisibleInFrustum(engine::Camera& camera, Vector3 cameraPosition,
                                                      Quaternion cameraRotation,
                                                      const engine::Bounds& objectBounds) {
    Transform& pose = camera.GetTransform();
    const Vector3 keptPosition = pose.GetPosition();
    const Quaternion keptRotation = pose.GetRotation();
    // The view matrix is wanted for the given pose, so the camera is moved there just long enough
    // to build the matrix and put back before the test, whose early return would otherwise leave
    // it displaced.
    pose.SetPositionAndRotation(cameraPosition, cameraRotation);
    const engine::Matrix4 clip = camera.ProjectionMatrix() * camera.ViewMatrix();
    pose.SetPositionAndRotation(keptPosition, keptRotation);

    // The six planes of the clip volume in world space (rows of the clip matrix added to and
    // taken from its last row); the box is out when it lies wholly behind any one of them.
    const engine::Vector4 w{clip[0][3], clip[1][3], clip[2][3], clip[3][3]};
    for (int axis = 0; axis < 3; ++axis) {
        // The matrix is indexed column first, so reading one index across the four columns gathers
        // a row.
        const engine::Vector4 row{clip[0][axis], clip[1][axis], clip[2][axis], clip[3][axis]};
        for (float sign : {1.0f, -1.0f}) {
            const engine::Vector4 plane = w + row * sign;
            // The box corner furthest along the plane's normal.
            Vector3 far = objectBounds.center;
            for (int i = 0; i < 3; ++i) {
                far[i] += plane[i] >= 0 ? objectBounds.extents[i] : -objectBounds.extents[i];
            }
            // Only the sign matters, so the planes need no normalising. If even the furthest
            // corner is behind the plane, the whole box is.
            if (plane.x * far.x + plane.y * far.y + plane.z * far.z + plane.w < 0) {
                return false;
            }
        }
    }
    // Reached when each of the six planes has at least one corner of the box on it or in front of
    // it.
    return true;
}

void HelperFunctionsUtility::CopyRectTransformSettingsToOtherRectTransform(
    const engine::RectTransform& original, engine::RectTransform& rectToEdit) {
    rectToEdit.SetAnchors(original.GetAnchorMin(), original.GetAnchorMax());
    rectToEdit.SetPivot(original.GetPivot());
    rectToEdit.SetSizeDelta(original.GetSizeDelta());
    rectToEdit.GetTransform().SetLocalScale(original.GetTransform().GetLocalScale());
}

Vector3 HelperFunctionsUtility::ConvertAnchoredPositionToWorldPosition(const engine::RectTransform& uiElement,
                                                                       const engine::Canvas&) {
    // The anchored position is used as a point in the element's own local space, so the element's
    // scale and rotation act on it too. The canvas argument plays no part.
    const Vector2 anchored = uiElement.GetAnchoredPosition();
    engine::RectTransform::SyncAncestry(&uiElement.GetTransform());
    return uiElement.GetTransform().TransformPoint({anchored.x, anchored.y, 0});
}

engine::GameObject& HelperFunctionsUtility::Debug_SpawnDebuggingCube(Vector3 positionToSpawn,
                                                                     Vector3 scaleOfCube,
                                                                     engine::Color cubeColor) {
    engine::GameObject& cube = engine::App::Get().CreateGameObject("DebuggingCube");
    cube.GetTransform().SetPosition(positionToSpawn);
    cube.GetTransform().SetLocalScale(scaleOfCube);
    cube.AddComponent<engine::MeshRenderer>(engine::Meshes::Get("box"),
                                            engine::Material::Create("DebuggingCube", cubeColor));
    // Nothing here removes the cube again; the returned reference lets the caller do so.
    return cube;
}

engine::Vector3 HelperFunctionsUtility::CalculateImpactPointOnGround(const engine::Rigidbody& rb,
                                                                     float groundY) {
    // Position, velocity and gravity are read at the moment of the call, so the estimate does not
    // follow later changes to the body.
    return CalculateImpactPointOnGround(rb.GetTransform().GetPosition(), rb.GetVelocity(),
                                        engine::Physics::Gravity().y, groundY);
}

engine::Vector3 HelperFunctionsUtility::CalculateSecondImpactPoint(const engine::Rigidbody& rb,
                                                                   engine::Vector3 firstBounceImpactPoint,
                                                                   float groundY, float restitution) {
    return CalculateSecondImpactPoint(rb.GetTransform().GetPosition(), rb.GetVelocity(),
                                      engine::Physics::Gravity().y, firstBounceImpactPoint, groundY,
                                      restitution);
}

} // namespace QuillPackage::Utility
