// The two link maps of the world: an effect and the object it follows, and
// a holder and the object it holds. Emptied when the level is cleared.
#pragma once
#include <map>

class sObj;

inline std::map<sObj*, sObj*> linkMap1, linkMap2;
