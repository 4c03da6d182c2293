// Result codes of the sound engine, with a text for each that the game can
// show to the player.
// (The namespace is "audio": a namespace "fmod" would clash with the C
// library's fmod().)
#pragma once

namespace audio {

enum class Result : int {
  Ok = 0,
  FileNotFound,
  BadBank,
  BankAlreadyLoaded,
  EventNotFound,
  BusNotFound,
  InvalidHandle,
  NotStarted,
};

const char* errorString(Result r);

}  // namespace audio
