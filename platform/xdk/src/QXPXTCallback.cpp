/*
 * Keeps a borrowed pointer to the host's callback object, nullptr until set.
 */
#include "xdk/QXPXTCallback.h"

namespace xdk {

namespace {
QXPXTCallback* gShared = nullptr;
}

QXPXTCallback* QXPXTCallback::shared() { return gShared; }

void QXPXTCallback::setShared(QXPXTCallback* instance) { gShared = instance; }

}  // namespace xdk
