#pragma once
// Enter on the main keyboard and on the keypad are one key to every window.

class QKeyEvent;

bool IsEnterKey(const QKeyEvent& event);
