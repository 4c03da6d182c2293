// The two link maps of the world: an effect and the object it follows, and
// a holder and the object it holds, with the operations that cut those ties
// when an object goes away. Emptied when the level is cleared.
#pragma once
#include <box2d/b2_math.h>

#include <map>
#include <vector>

class sObj;

inline std::map<sObj*, sObj*> linkMap1, linkMap2;

// Cuts every tie that points at the object: effects that follow it and
// holders that hold it lose their reference, and every listener (the layers
// above that keep pointers of their own) hears of it.
void unlinkObject(sObj* object);
inline std::vector<void (*)(sObj* gone)> unlinkListeners;
// Erases the entries of link map 2 whose holder is the object.
void unlinkHolder(sObj* object);
// v divided by its length; callers pass non-zero vectors.
inline b2Vec2 normalize(b2Vec2 v) { return (1.0f / v.Length()) * v; }
