// Stopping the sound loaded into a sound slot.
#pragma once

// A slot outside the sound table stops nothing.
void StopSlotSound(int slot);
