#include "support/ThrowTrace.h"

#include <boost/stacktrace.hpp>

#include <cxxabi.h>
#include <dlfcn.h>

#include <sstream>
#include <typeinfo>

namespace {
// Only the return addresses are kept at the throw; names are looked up when
// a report asks for them.
thread_local boost::stacktrace::stacktrace tThrowStack(0, 0);

using TCxaThrow = void (*)(void*, std::type_info*, void (*)(void*));
} // namespace

// Every C++ throw of the process passes here first, then goes on to the
// runtime's own.
namespace __cxxabiv1 {
extern "C" void __cxa_throw(void* pvException, std::type_info* pvType,
                            void (*pvDestructor)(void*)) {
    static const auto lvRealThrow = reinterpret_cast<TCxaThrow>(::dlsym(RTLD_NEXT, "__cxa_throw"));
    tThrowStack = boost::stacktrace::stacktrace(1, 64);
    lvRealThrow(pvException, pvType, pvDestructor);
    __builtin_unreachable();
}
} // namespace __cxxabiv1

QString LastThrowStack() {
    std::ostringstream lvText;
    lvText << tThrowStack;
    return QString::fromStdString(lvText.str());
}
