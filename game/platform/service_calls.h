// The start-up's and the frame's calls into the sound system, the input
// devices and the controls, each in one place.
#pragma once

class InputDevices;

InputDevices* createInputDevices();
void destroyInputDevices(InputDevices* devices);
void markInputDevicesChanged(InputDevices* devices);
// False when the devices cannot be listed.
bool scanInputDevices();
void pollInputDevices();

void startSoundSystem();
void setSoundVolumes(int priorityVolume, int sfxVolume);
void updateSoundSystem(float listenerX, float listenerY, double frameStepMs);
void updateSoundEngine();
void queueSound(int soundId);
void moveDueDelayedSounds(double realClockMs);
void startMusicTrack(int track);
void stopMusicWithFade();
// 1 pauses and 2 resumes every positional sound; 0 nothing.
void pauseOrResumePositionalSounds(int request);

void copyDefaultControls();
