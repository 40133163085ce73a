/*
 * Keeps one component alive across scenes and offers static calls that fire the platform's pulse.
 * On Android the first pulse builds a manager that looks up the main view and the feedback
 * constant through JNI, and later pulses reuse them. Elsewhere the calls go to the iOS plug-in or
 * do nothing, so callers need no platform checks.
 */
#include "audio/HapticFeedback.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"

#if defined(__ANDROID__)
#include <SDL.h>
#include <jni.h>
#endif

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

#if defined(__APPLE__) && TARGET_OS_IOS
// Supplied by the iOS haptics plug-in linked into the iOS build.
extern "C" void LanefrontHapticsEnable();
extern "C" void LanefrontHapticsLightImpact();
#endif

namespace lanefront {

HapticFeedback::~HapticFeedback() {
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

void HapticFeedback::Awake() {
    if (instance_ && instance_ != this) {
        // Only the duplicate component is removed here, not the game object it sits on.
        engine::Destroy(this);
        return;
    }
    instance_ = this;
    engine::App::Get().DontDestroyOnLoad(GetGameObject());
}

#if defined(__ANDROID__)
// Walks from activity to window to decor view, testing each result before using it. If a step
// yields nothing, playerView stays null and Execute returns false.
HapticFeedback::HapticFeedbackManager::HapticFeedbackManager() {
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
    if (!env || !activity) {
        return;
    }
    jclass constants = env->FindClass("android/view/HapticFeedbackConstants");
    if (constants) {
        jfieldID key = env->GetStaticFieldID(constants, "VIRTUAL_KEY", "I");
        HapticFeedbackConstantsKey = key ? env->GetStaticIntField(constants, key) : 0;
        env->DeleteLocalRef(constants);
    }
    // The runtime's main view is the window's decor view of the running activity.
    jclass activityClass = env->GetObjectClass(activity);
    jmethodID getWindow = env->GetMethodID(activityClass, "getWindow", "()Landroid/view/Window;");
    jobject window = getWindow ? env->CallObjectMethod(activity, getWindow) : nullptr;
    if (window) {
        jclass windowClass = env->GetObjectClass(window);
        jmethodID getDecorView = env->GetMethodID(windowClass, "getDecorView", "()Landroid/view/View;");
        jobject view = getDecorView ? env->CallObjectMethod(window, getDecorView) : nullptr;
        if (view) {
            // A local reference does not last beyond the current native call or thread attachment,
            // so the view needs a global one to be used by later pulses.
            playerView = env->NewGlobalRef(view);
            env->DeleteLocalRef(view);
        }
        env->DeleteLocalRef(windowClass);
        env->DeleteLocalRef(window);
    }
    env->DeleteLocalRef(activityClass);
    // SDL returns the activity as a local reference that the caller has to delete.
    env->DeleteLocalRef(activity);
    // A pending Java exception would upset later JNI calls, so it is cleared and the lookup simply
    // counts as failed.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
    }
}

bool HapticFeedback::HapticFeedbackManager::Execute() {
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    if (!env || !playerView) {
        return false;
    }
    auto view = static_cast<jobject>(playerView);
    jclass viewClass = env->GetObjectClass(view);
    // The signature means one int argument and a boolean result, which matches the constant passed
    // below and the value returned.
    jmethodID perform = env->GetMethodID(viewClass, "performHapticFeedback", "(I)Z");
    bool done = perform && env->CallBooleanMethod(view, perform, HapticFeedbackConstantsKey);
    env->DeleteLocalRef(viewClass);
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return false;
    }
    return done;
}

bool HapticFeedback::HapticFeedbackAndroid() {
    // Built on first use rather than in Awake, and shared by all later calls.
    if (!mHapticFeedbackManager) {
        mHapticFeedbackManager = new HapticFeedbackManager();
    }
    return mHapticFeedbackManager->Execute();
}
#endif

void HapticFeedback::PlayPlatformFeedback() {
#if defined(__ANDROID__)
    HapticFeedbackAndroid(); // a refusal by the system is not worth telling anyone
#elif defined(__APPLE__) && TARGET_OS_IOS
    LanefrontHapticsLightImpact();
#endif
}

void HapticFeedback::EnableIosHaptics() {
#if defined(__APPLE__) && TARGET_OS_IOS
    LanefrontHapticsEnable();
#endif
}

} // namespace lanefront
