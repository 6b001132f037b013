/*
 * Keeps the application's identity in one function-local static, built with its defaults on first
 * use.
 */
#include "platform/core/AppIdentity.h"

namespace jam {

namespace {
AppIdentity& Current() {
    static AppIdentity id;
    return id;
}
}  // namespace

void AppIdentity::Set(AppIdentity id) {
    Current() = std::move(id);
}

const AppIdentity& AppIdentity::Get() {
    return Current();
}

}  // namespace jam
