#include "foundation/testhook.h"

namespace {
ModalTestHook* gModalTestHook = nullptr;
}

ModalTestHook* GetModalTestHook()
{
    return gModalTestHook;
}

ModalTestHook* SetModalTestHook(ModalTestHook* hook)
{
    ModalTestHook* previous = gModalTestHook;
    gModalTestHook = hook;
    return previous;
}
