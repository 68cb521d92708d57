#pragma once
// Picking the four answers offered by the Chooser.

#include <QtGlobal>
#include <array>
#include <random>

// Card numbers behind the four choices; element 4 stays 0.
using ChoiceList = std::array<qint16, 5>;

// Four different cards of 1..count, `current` among them at a uniformly random
// position and the others drawn uniformly from the rest of the stack. With
// fewer than four cards in the stack the positions left over hold 0.
ChoiceList PickChoices(qint16 current, int count, std::mt19937& rng);
