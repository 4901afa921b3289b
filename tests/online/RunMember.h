#pragma once
// Runs a game API request member as the request runner does: the member (its transfer, parse
// and checks) on this thread, then, when it succeeded, its apply step, which the runner runs
// on the frame thread before the success action.
#include "online/HttpRequestInfo.h"

namespace testsupport {

// member: bool(HttpRequestInfo::ApplyStep*).
template <class Member>
bool runMember(Member&& member) {
    HttpRequestInfo::ApplyStep apply;
    if (!member(&apply)) return false;
    if (apply) apply();
    return true;
}

}  // namespace testsupport
