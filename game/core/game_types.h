// Types the whole game shares.
#pragma once

namespace numhop {

/// The operation of a card. PLUS and MULTIPLY cards are positive, MINUS and DIVIDE negative;
/// NONE marks the player's own number.
enum class SIGN { PLUS = 0, MINUS = 1, MULTIPLY = 2, DIVIDE = 3, NONE = 4 };

/// A currency.
enum class ResourceType { GOLD = 0, GEMS = 1 };

/// A game scene, by its index in the list of scenes.
enum class GameSceneType { GAME = 2 };

}  // namespace numhop
