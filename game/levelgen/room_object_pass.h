// The room object pass's helpers that are not the room's own: the push of
// players out of an object that has just become solid, and the prototype
// offer sent to every prototype room's screens.
#pragma once
#include <box2d/box2d.h>

#include <cstdint>

class sObj;

// Moves the players touching the object (only through `only` when given)
// out of it: up to its y + margin, or out of its nearer side when the
// margin is at least 1.
void ejectPlayersFromObject(sObj* object, b2Fixture* only, float margin);
// Every prototype screen of list 1 of every prototype room (room kind 14)
// shows the offer.
void setProtoScreenOffers(std::int32_t b, std::int32_t a, std::int32_t d, std::int32_t c);
