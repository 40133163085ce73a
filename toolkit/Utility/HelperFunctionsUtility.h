#pragma once
// The package's toolbox of static helpers.
//
// [SECTION] timed sequences: each returns a sequence for the caller to start on one of its own
//           components (component.StartCoroutine(HelperFunctionsUtility::IE_...(...))). The
//           time-based ones follow game time and stand still while the time scale is 0; the
//           frame-counting and condition-based ones advance once per frame.
// [SECTION] text and numbers
// [SECTION] vectors and geometry
// [SECTION] containers and random picks
// [SECTION] transforms and objects
// [SECTION] nested helper types (MutableReference, ObservableList)

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/render/Bounds.h"
#include "toolkit/Utility/ToolkitRandom.h"

namespace engine {
class Camera;
class Rigidbody;
class Canvas;
class RectTransform;
class ScrollRect;
} // namespace engine

namespace QuillPackage::Utility {

// A caller passed something the helper cannot work with.
class ArgumentError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};
// The helper cannot do what was asked in the current state.
class InvalidOperationError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The values of an enumeration, for the random enumeration pickers. Specialise it next to the
// enumeration:  template <> struct EnumValues<Fruit> { static constexpr std::array values{...}; };
template <class T>
struct EnumValues;

class HelperFunctionsUtility {
public:
    HelperFunctionsUtility() = delete;

    using Callback = std::function<void()>;
    using Condition = std::function<bool()>;
    // Maps a progress in [0, 1] to a blend factor; empty for none.
    using Curve = std::function<float(float)>;

    // [SECTION] timed sequences

    // Waits `timeToCallFunction` seconds of game time, then calls `callback` once.
    static engine::Coroutine IE_CallFunctionAfterSeconds(Callback callback, float timeToCallFunction);
    // Calls `callback` after `amountOfFramesToWait` ends of frame; with 0 or less at once.
    static engine::Coroutine IE_CallFunctionAfterEndOfFrames(Callback callback, int amountOfFramesToWait);
    // Ends after `waitTime` seconds of game time, or as soon as the condition holds. Calls nothing.
    static engine::Coroutine IE_WaitForSecondsWithCancelCondition(float waitTime,
                                                                  Condition conditionToCancelLeave);
    static engine::Coroutine IE_CallFunctionWhenConditionIsMet(Callback callback, Condition condition);
    // Calls `callback` only once the condition still holds one frame after it became true.
    static engine::Coroutine IE_CallFunctionWhenConditionIsMetWithOneFrameDelay(Callback callback,
                                                                                Condition condition);
    // Calls `callbackTrue` / `callbackFalse` (either may be empty) once per change of the condition,
    // starting with its current value, until `conditionToStopSequence` holds.
    static engine::Coroutine
    IE_DoCallBackWhenConditionIsTrueAndCallbackWhenFalse(Condition conditionToBeTrueForCallbackTrue,
                                                         Callback callbackTrue, Callback callbackFalse,
                                                         Condition conditionToStopSequence);
    // World position, linear over `duration` seconds; a duration of 0 lands at once. Ends quietly
    // if the object is destroyed on the way.
    static engine::Coroutine IE_MoveObjectToPosition(engine::Transform& objectToMove,
                                                     engine::Vector3 targetPosition, float duration);
    static engine::Coroutine IE_MoveObjectToLocalPosition(engine::Transform& objectToMove,
                                                          engine::Vector3 targetPosition, float duration,
                                                          Curve curve = {}, Callback callback = {});
    // Position and rotation; progress grows by frame time × `speed`.
    static engine::Coroutine IE_LerpObject(engine::Transform& objectToMove, engine::Vector3 targetPosition,
                                           engine::Quaternion targetRotation, float speed,
                                           Callback callback = {});
    // The field of view through a setter, so that any camera can use it; `owner` (optional) is
    // the camera's object: the sequence ends quietly when it is destroyed.
    static engine::Coroutine IE_LerpCameraFov(std::function<void(float)> setFieldOfView, float startingFov,
                                              float finalFov, float speed, Callback callback = {},
                                              const engine::Object* owner = nullptr);
    // The same walk on a camera's field of view; ends quietly when the camera is destroyed.
    static engine::Coroutine IE_LerpCameraFov(engine::Camera& camera, float startingFov, float finalFov,
                                              float speed, Callback callback = {});
    // Glides the scroll view's content over `duration` seconds of game time to the goal of
    // ScrollRect_ScrollToItem (fixed at the start). Ends quietly when the content is destroyed.
    static engine::Coroutine IE_ScrollRect_ScrollToItem(engine::ScrollRect& scrollRect,
                                                        engine::RectTransform& target, float duration);

    // [SECTION] text and numbers

    // "Guest_" and a random integer from 100000 to 999998.
    static std::string GetRandomName();
    // A new random GUID, hyphenated lower-case hex (8-4-4-4-12).
    static std::string GetRandomIdentifier();
    // "{0}:{1:D2}": 125 gives "2:05".
    static std::string SecondsToMinutesAndSeconds(int seconds);
    // "HH:MM:SS" with hours, else "MM:SS" (minutes then count every hour): 3725 gives "01:02:05".
    static std::string FormatTime(int seconds, bool showHours);
    // `divisions` random shares, each at least 1, adding up to max(totalItems, divisions).
    static std::vector<int> DistributeItemsRandomlyByTotal(int totalItems, int divisions);

    // [SECTION] vectors and geometry

    static engine::Vector3 ChangeXOfVector3(engine::Vector3 vector, float x);
    static engine::Vector3 ChangeYOfVector3(engine::Vector3 vector, float y);
    static engine::Vector3 ChangeZOfVector3(engine::Vector3 vector, float z);
    // In place.
    static void ChangeYOfVector3(engine::Vector3* vector, float y);
    static engine::Vector3 CalculatePerpendicularBisectorForPointC(engine::Vector3 pointA,
                                                                   engine::Vector3 pointB,
                                                                   engine::Vector3 pointC,
                                                                   float distanceFromPointA);
    static engine::Vector3 CalculateBezierPoint(float t, engine::Vector3 p0, engine::Vector3 p1,
                                                engine::Vector3 p2, engine::Vector3 p3);
    static engine::Vector3 MakeVector3InsideBoxBoundaries(engine::Vector3 position, float leftBorder,
                                                          float rightBorder, float forwardBorder,
                                                          float backBorder);
    static engine::Vector3 RotateVectorToAnotherHorizontally(engine::Vector3 vectorToTurn,
                                                             engine::Vector3 horizontalVectorToAlignTo);
    static engine::Vector3 GetRightDirectionFromDirection(engine::Vector3 direction);
    static engine::Vector3 GetMidpointBetweenTwoPoints(engine::Vector3 point1, engine::Vector3 point2);
    static engine::Vector3 GetPercentageBetweenTwoPoints(engine::Vector3 point1, engine::Vector3 point2,
                                                         float percentage);
    // Landing-point estimates of a body at `position` moving with `velocity` under vertical
    // gravity `gravityY` (negative when it points down). The rigid-body forms read the three from
    // the body and the physics settings.
    static engine::Vector3 CalculateImpactPointOnGround(engine::Vector3 position, engine::Vector3 velocity,
                                                        float gravityY, float groundY);
    static engine::Vector3 CalculateSecondImpactPoint(engine::Vector3 position, engine::Vector3 velocity,
                                                      float gravityY, engine::Vector3 firstBounceImpactPoint,
                                                      float groundY, float restitution);
    static engine::Vector3 CalculateImpactPointOnGround(const engine::Rigidbody& rb, float groundY);
    static engine::Vector3 CalculateSecondImpactPoint(const engine::Rigidbody& rb,
                                                      engine::Vector3 firstBounceImpactPoint, float groundY,
                                                      float restitution);
    static engine::Vector3 GetPositionInFrontFollowingALine(engine::Vector3 position1,
                                                            engine::Vector3 position2, float distanceInFront);
    static engine::Vector3 CalculateCenterOfMultiplePositions(const std::vector<engine::Vector3>& positions);
    // Halves go to the even neighbour: (2.5, 3.5) gives (2, 4).
    static engine::Vector2Int ToVector2Int(engine::Vector2 vector);

    // Sets the content's anchored position to (content position − target position), both in the
    // scroll view's local space, after a layout refresh: with the content hanging from the view's
    // pivot, the target lands on that pivot. Nothing without content.
    static void ScrollRect_ScrollToItem(engine::ScrollRect& scrollRect, engine::RectTransform& target);

    // [SECTION] containers and random picks

    template <class List>
    static bool DoesListContainIndex(const List* listToCheck, int index) {
        return listToCheck && index >= 0 && static_cast<size_t>(index) < std::size(*listToCheck);
    }
    template <class List>
    requires(!std::is_pointer_v<List>) static bool DoesListContainIndex(const List& listToCheck, int index) {
        return DoesListContainIndex(&listToCheck, index);
    }
    template <class Array>
    static bool DoesArrayContainIndex(const Array* arrayToCheck, int index) {
        return DoesListContainIndex(arrayToCheck, index);
    }
    template <class Array>
    requires(!std::is_pointer_v<Array>) static bool DoesArrayContainIndex(const Array& arrayToCheck,
                                                                          int index) {
        return DoesListContainIndex(&arrayToCheck, index);
    }

    // The type's default for a missing or empty list.
    template <class T>
    static T GetRandomItemFromList(const std::vector<T>* list) {
        if (!list || list->empty()) {
            return T{};
        }
        return (*list)[Random::RandomRange(0, static_cast<int>(list->size()))];
    }
    template <class T>
    static T GetRandomItemFromList(const std::vector<T>& list) {
        return GetRandomItemFromList(&list);
    }

    // The enumeration pickers draw from a fresh system generator each call, as the package
    // always has; no game rule calls them, so they cannot change a seeded battle.
    template <class T>
    static T GetRandomEnumValue() {
        const auto& values = EnumValues<T>::values;
        return values[FreshIndex(values.size())];
    }
    template <class T>
    static T GetRandomEnumValueWithExceptions(const std::vector<T>& exclusions) {
        std::vector<T> allowed;
        for (T v : EnumValues<T>::values) {
            if (std::find(exclusions.begin(), exclusions.end(), v) == exclusions.end()) {
                allowed.push_back(v);
            }
        }
        if (allowed.empty()) {
            throw InvalidOperationError(NO_VALID_VALUES_MESSAGE);
        }
        return allowed[FreshIndex(allowed.size())];
    }
    template <class T>
    static T GetRandomEnumValueFromList(const std::vector<T>* includedValues) {
        if (!includedValues || includedValues->empty()) {
            throw InvalidOperationError(EMPTY_INCLUDED_LIST_MESSAGE);
        }
        return (*includedValues)[FreshIndex(includedValues->size())];
    }
    template <class T>
    static T GetRandomEnumValueFromList(const std::vector<T>& includedValues) {
        return GetRandomEnumValueFromList(&includedValues);
    }

    // Any map whose iteration yields pairs (std::map, std::unordered_map...).
    template <class Map>
    static typename Map::key_type GetRandomKeyFromDictionary(const Map* dictionary) {
        if (!dictionary || dictionary->empty()) {
            throw ArgumentError(EMPTY_DICTIONARY_MESSAGE);
        }
        auto it = dictionary->begin();
        std::advance(it, Random::RandomRange(0, static_cast<int>(dictionary->size())));
        return it->first;
    }
    template <class Map>
    static typename Map::key_type GetRandomKeyFromDictionary(const Map& dictionary) {
        return GetRandomKeyFromDictionary(&dictionary);
    }

    template <class Map>
    static std::vector<typename Map::key_type> GetRandomKeysFromDictionaryWithExceptions(
        const Map* dictionary, const std::vector<typename Map::key_type>& exceptions, int numberOfKeys) {
        using Key = typename Map::key_type;
        if (!dictionary || dictionary->empty()) {
            throw ArgumentError(EMPTY_DICTIONARY_MESSAGE);
        }
        if (numberOfKeys < 1) {
            throw ArgumentError(NUMBER_OF_KEYS_MESSAGE);
        }
        std::vector<Key> allowed;
        for (const auto& entry : *dictionary) {
            if (std::find(exceptions.begin(), exceptions.end(), entry.first) == exceptions.end()) {
                allowed.push_back(entry.first);
            }
        }
        auto count = static_cast<size_t>(numberOfKeys);
        if (allowed.size() < count) {
            throw ArgumentError(NOT_ENOUGH_KEYS_MESSAGE);
        }
        // Many wanted: a shuffle is cheaper than drawing until the picks are distinct.
        if (count > allowed.size() / 2) {
            ShuffleList(allowed);
            allowed.resize(count);
            return allowed;
        }
        std::vector<Key> picked;
        while (picked.size() < count) {
            const Key& k = allowed[Random::RandomRange(0, static_cast<int>(allowed.size()))];
            if (std::find(picked.begin(), picked.end(), k) == picked.end()) {
                picked.push_back(k);
            }
        }
        return picked;
    }
    template <class Map>
    static std::vector<typename Map::key_type> GetRandomKeysFromDictionaryWithExceptions(
        const Map& dictionary, const std::vector<typename Map::key_type>& exceptions, int numberOfKeys) {
        return GetRandomKeysFromDictionaryWithExceptions(&dictionary, exceptions, numberOfKeys);
    }

    // Fisher–Yates, in place.
    template <class T>
    static void ShuffleList(std::vector<T>& list) {
        if (list.size() < 2) {
            return;
        }
        for (size_t n = list.size(); n >= 2; --n) {
            auto j = static_cast<size_t>(Random::RandomRange(0, static_cast<int>(n)));
            std::swap(list[j], list[n - 1]);
        }
    }

    template <class Set, class Range>
    static void AddRange(Set& hashSet, const Range& range) {
        for (const auto& item : range) {
            hashSet.insert(item);
        }
    }
    template <class Set, class Range>
    static void RemoveRange(Set& hashSet, const Range& range) {
        for (const auto& item : range) {
            hashSet.erase(item);
        }
    }

    // [SECTION] transforms and objects

    // World position, rotation and local scale.
    static void CopyTransformData(const engine::Transform& source, engine::Transform& target);
    // The object and its descendants down to `depth` levels (0: the object only; below 0: nothing).
    static void ChangeLayerOfChildren(engine::GameObject& obj, int layer, int depth);
    // Whether any part of the box lies inside the view of `camera` placed at the given pose; the
    // camera keeps its own pose afterwards.
    static bool IsObjectVisibleInFrustum(engine::Camera& camera, engine::Vector3 cameraPosition,
                                         engine::Quaternion cameraRotation,
                                         const engine::Bounds& objectBounds);
    // Size, anchors, pivot and local scale (the anchored position stays).
    static void CopyRectTransformSettingsToOtherRectTransform(const engine::RectTransform& original,
                                                              engine::RectTransform& rectToEdit);
    // The element's anchored position taken through its own transform. Every canvas here is
    // drawn over the screen, where world space is screen space, so no camera conversion applies.
    static engine::Vector3 ConvertAnchoredPositionToWorldPosition(const engine::RectTransform& uiElement,
                                                                  const engine::Canvas& canvas);
    // A lit coloured box without a collider in the current App, for eyeballing a place.
    static engine::GameObject& Debug_SpawnDebuggingCube(engine::Vector3 positionToSpawn,
                                                        engine::Vector3 scaleOfCube, engine::Color cubeColor);

    // [SECTION] nested helper types

    // A shared value that a running sequence reads while its starter changes it.
    template <class T>
    class MutableReference {
    public:
        MutableReference() = default;
        explicit MutableReference(T value) : Value(std::move(value)) {}
        T Value{};
    };

    // A list that announces additions, removals and clearing. Insert and the indexer's set are
    // silent.
    template <class T>
    class ObservableList {
    public:
        engine::Event<const T&> OnItemAdded;
        engine::Event<const T&> OnItemRemoved;
        engine::Event<const std::vector<T>&> OnListGoingToBeCleared;

        void Add(const T& item) {
            internalList.push_back(item);
            OnItemAdded.Invoke(internalList.back());
        }
        bool Remove(const T& item) {
            auto it = std::find(internalList.begin(), internalList.end(), item);
            if (it == internalList.end()) {
                return false;
            }
            T removed = *it;
            internalList.erase(it);
            OnItemRemoved.Invoke(removed);
            return true;
        }
        void RemoveAt(int index) {
            T removed = internalList.at(static_cast<size_t>(index));
            internalList.erase(internalList.begin() + index);
            OnItemRemoved.Invoke(removed);
        }
        void Clear() {
            OnListGoingToBeCleared.Invoke(internalList);
            internalList.clear();
        }
        void Insert(int index, const T& item) { internalList.insert(internalList.begin() + index, item); }
        const T& operator[](int index) const { return internalList.at(static_cast<size_t>(index)); }
        void Set(int index, const T& item) { internalList.at(static_cast<size_t>(index)) = item; }
        int Count() const { return static_cast<int>(internalList.size()); }
        bool Contains(const T& item) const {
            return std::find(internalList.begin(), internalList.end(), item) != internalList.end();
        }
        int IndexOf(const T& item) const {
            auto it = std::find(internalList.begin(), internalList.end(), item);
            return it == internalList.end() ? -1 : static_cast<int>(it - internalList.begin());
        }
        auto begin() const { return internalList.begin(); }
        auto end() const { return internalList.end(); }

        std::vector<T> internalList;
    };

    // The failure texts, stored byte for byte (the two Portuguese ones carry U+FFFD).
    static constexpr const char* EMPTY_DICTIONARY_MESSAGE = "Dictionary is null or empty.";
    static constexpr const char* NUMBER_OF_KEYS_MESSAGE = "Number of keys must be greater than zero.";
    static constexpr const char* NOT_ENOUGH_KEYS_MESSAGE =
        "Not enough keys available after applying exceptions.";
    static constexpr const char* EMPTY_INCLUDED_LIST_MESSAGE = "A lista de valores inclu\xEF\xBF\xBD"
                                                               "dos est\xEF\xBF\xBD vazia.";
    static constexpr const char* NO_VALID_VALUES_MESSAGE =
        "N\xEF\xBF\xBDo h\xEF\xBF\xBD valores v\xEF\xBF\xBD"
        "lidos para selecionar.";

private:
    static size_t FreshIndex(size_t count) {
        std::random_device device;
        std::mt19937 generator(device());
        return std::uniform_int_distribution<size_t>(0, count - 1)(generator);
    }
};

} // namespace QuillPackage::Utility
