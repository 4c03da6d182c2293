#include "game/platform/service_calls.h"

// The sound system, the input devices and the controls are built in their
// own files; until they are linked here the game runs silent and without
// input devices.
InputDevices* createInputDevices() { return nullptr; }
void destroyInputDevices(InputDevices*) {}
void markInputDevicesChanged(InputDevices*) {}
bool scanInputDevices() { return true; }
void pollInputDevices() {}

void startSoundSystem() {}
void setSoundVolumes(int, int) {}
void updateSoundSystem(float, float, double) {}
void updateSoundEngine() {}
void queueSound(int) {}
void moveDueDelayedSounds(double) {}
void startMusicTrack(int) {}
void stopMusicWithFade() {}
void pauseOrResumePositionalSounds(int) {}

void copyDefaultControls() {}
