#pragma once

// A social-network friend. No part of the game makes one; the record stays empty.
class FriendInfo {
public:
    FriendInfo() = default;
    virtual ~FriendInfo() = default;
};
