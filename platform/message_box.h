// The system's modal message box (printed to standard error when headless).
#pragma once

void PlatformMessageBox(const char* caption, const char* text);
