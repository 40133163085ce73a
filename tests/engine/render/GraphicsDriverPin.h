#pragma once
// Mesa leaks a little when its drivers unload; keeping them loaded lets LeakSanitizer name
// them, so that tests/lsan.supp can suppress exactly those (and nothing of ours). Call once a
// window with its OpenGL context is open.

#include <dlfcn.h>
#include <link.h>

#include <string>

namespace rendertest {

inline int PinGraphicsDriver(dl_phdr_info* info, size_t, void*) {
    std::string name = info->dlpi_name ? info->dlpi_name : "";
    for (const char* key : {"mesa", "gallium", "_dri", "LLVM", "EGL", "GLX", "glapi"}) {
        if (name.find(key) != std::string::npos) {
            dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            break;
        }
    }
    return 0;
}

inline void PinGraphicsDrivers() {
    dl_iterate_phdr(PinGraphicsDriver, nullptr);
}

} // namespace rendertest
