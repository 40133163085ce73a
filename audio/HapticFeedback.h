#pragma once
// The platform's vibration for a button press. On Android the application's main view performs
// the system's own haptic for a virtual key, through the Java bridge; on iOS a light impact is
// asked of the haptics plug-in; a desktop has nothing to vibrate. The platform code is compiled
// only on its platform.

#include "engine/core/Component.h"

namespace lanefront {

class HapticFeedback : public engine::Component {
    LF_COMPONENT(HapticFeedback)
public:
    static HapticFeedback* instance() { return instance_; }

    ~HapticFeedback() override;
    void Awake() override;

#if defined(__ANDROID__)
    // The Java objects, found once and kept until the application ends.
    class HapticFeedbackManager {
    public:
        HapticFeedbackManager();
        bool Execute();

    private:
        int HapticFeedbackConstantsKey = 0; // android.view.HapticFeedbackConstants.VIRTUAL_KEY
        void* playerView = nullptr;         // a global reference to the main view (jobject)
    };
    // True when the view reports that it performed the feedback.
    static bool HapticFeedbackAndroid();
#endif

    // What HapticFeedbackPlayer calls: the platform's pulse, or nothing.
    static void PlayPlatformFeedback();
    static void EnableIosHaptics();

private:
    static inline HapticFeedback* instance_ = nullptr;
#if defined(__ANDROID__)
    static inline HapticFeedbackManager* mHapticFeedbackManager = nullptr;
#endif
};

} // namespace lanefront
