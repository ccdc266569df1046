// Sound and score helpers shared by every scene.
#pragma once

// Plays a sound slot once, from the start.
void PlaySe(int slot);
// Makes a slot the looping music unless it already is; safe to call every frame.
void SwitchBgm(int slot);
// Stops the sound of a slot. A slot outside the sound table stops nothing.
void StopSlotSound(int slot);
// Store with clamping: Score to 0..9999, ColorPercent to 0..100.
void SetScore(int value);
void SetColorPercent(float value);
