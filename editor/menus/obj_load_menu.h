// The builder's load menu: the user's chunk list over the builder.
#pragma once

#include "platform/gamemaker/instance.h"

namespace morvick {

// Its pages, list and answers come with the load-chunk menu.
class objLoadMenu : public gm::Object<objLoadMenu> {};

}  // namespace morvick
