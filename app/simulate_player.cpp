#include "app/simulate_player.h"

#include <memory>
#include <optional>
#include <random>

#include "app/headless_runner.h"
#include "app/memory_game.h"
#include "app/simulate_policy.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/store.h"
#include "engine/ui/ui_input.h"
#include "game/board/keyboard_moves.h"
#include "game/board/level_manager.h"
#include "game/board/player_manager.h"
#include "game/board/waypoint.h"
#include "game/flow/game_manager.h"
#include "game/flow/inventory_manager.h"
#include "game/flow/ui_upgrade_manager.h"
#include "platform/leaderboard.h"

namespace app {

namespace {

using numhop::GameManager;
using numhop::LevelManager;
using numhop::PlayerManager;
using numhop::UIUpgradeManager;
using Kind = ScriptStep::Kind;

/// Frames a player waits at most for one thing (the board to settle, the level to end)
/// before it gives up on the game: far more than any wait of the game's own.
constexpr int64_t PATIENCE_FRAMES = 20000;
/// Moves after which a level counts as one that never ends.
constexpr int MAX_MOVES_PER_LEVEL = 100000;
/// Keys in a row that the game did not take before the player gives up.
constexpr int MAX_IGNORED_KEYS = 100;
/// One settling step: frames run until nothing moves, at most this many.
constexpr int64_t SETTLE_FRAMES = 600;
/// Log lines and events kept in memory: nothing reads them, so a long career stays flat.
constexpr size_t KEPT_LINES = 100;

const char* KeyFor(const Hop& hop) {
    if (hop.dx < 0) return "left";
    if (hop.dx > 0) return "right";
    return hop.dy < 0 ? "up" : "down";
}

// The upgrades' levels as the store has them, and what the next level of each costs.
struct Upgrades {
    int startLevel = 0, incomeLevel = 0;
    int startPrice = 0, incomePrice = 0;
};

Upgrades ReadUpgrades() {
    Upgrades now;
    now.startLevel = engine::Prefs().GetInt(UIUpgradeManager::START_NUMBER_LEVEL_PPREF,
                                            UIUpgradeManager::LEVEL_DEFAULT);
    now.incomeLevel = engine::Prefs().GetInt(UIUpgradeManager::INCOME_LEVEL_PPREF,
                                             UIUpgradeManager::LEVEL_DEFAULT);
    now.startPrice = UIUpgradeManager::StartNumberUpgradePrice(now.startLevel);
    now.incomePrice = UIUpgradeManager::IncomeUpgradePrice(now.incomeLevel);
    return now;
}

// The game as `numhop --headless` starts it, with the store in memory.
class SimulatedGame {
public:
    explicit SimulatedGame(uint64_t seed) : world(seed) {
        engine::SetLogKeptLines(KEPT_LINES);
        world.events.KeepLast(KEPT_LINES);
        StartMemoryGame(world);
    }

    engine::Engine world;
};

class Career {
public:
    Career(const CareerSettings& settings, std::vector<ScriptStep>* played)
        : settings(settings),
          game(settings.seed),
          runner(game.world, -1),
          played(played),
          choices(settings.seed) {}

    bool Play(const std::function<void(const LevelRow&)>& levelDone, std::string& error) {
        for (int level = 1; level <= settings.levels; ++level) {
            if (level > 1 && !StartNextLevel()) return Fail(error, level, "the next level");
            if (!WaitUntilReady()) return Fail(error, level, "the board");
            if (level > 1 && settings.buyUpgrades) BuyUpgrades();
            if (!PlayLevel()) return Fail(error, level, "the level's end");
            LevelRow row = ReadRow(level);
            lastRowFrame = game.world.time.frameCount;
            levelDone(row);
        }
        return true;
    }

private:
    bool Fail(std::string& error, int level, const char* what) const {
        error = "simulate: player " + std::to_string(settings.player) + " (seed " +
                std::to_string(settings.seed) + ") waited in vain for " + what + " of level " +
                std::to_string(level);
        return false;
    }

    void Run(ScriptStep step) {
        runner.RunStep(step);
        if (!played) return;
        // Frames waited one by one are one step of the script.
        if (step.kind == Kind::Wait && !played->empty() && played->back().kind == Kind::Wait)
            played->back().count += step.count;
        else
            played->push_back(std::move(step));
    }
    void Settle() { Run({.kind = Kind::UntilIdle, .count = SETTLE_FRAMES}); }
    void Wait(int64_t frames) { Run({.kind = Kind::Wait, .count = frames}); }
    void Press(const char* key) { Run({.kind = Kind::Key, .name = key}); }
    void Click(const char* name) { Run({.kind = Kind::Click, .name = name}); }

    // Runs frames until `done` holds; false past the player's patience. A frame at a time,
    // as a player watches: the game's own time decides how long it takes.
    template <typename Done>
    bool WaitFor(Done done) {
        for (int64_t waited = 0; !done(); ++waited) {
            if (waited > PATIENCE_FRAMES) return false;
            Wait(1);
        }
        return true;
    }

    static PlayerManager* LivePlayer() {
        const LevelManager* level = LevelManager::LiveInstance();
        return level && level->IsSetUp() ? level->playerManager.TryGet() : nullptr;
    }

    // The number stands still on a board whose every other cell shows its card (the last
    // card of a refill is drawn when the slide before it has arrived), and no interface lies
    // over the board (the loading screen, the black cover): a key now hops.
    bool ReadyToHop() const {
        const PlayerManager* player = LivePlayer();
        const GameManager* manager = GameManager::LiveInstance();
        if (!player || player->isMoving || player->isLocked || !manager || manager->IsLevelEnd)
            return false;
        const LevelManager* level = LevelManager::LiveInstance();
        for (const auto& ref : level->waypoints) {
            const numhop::Waypoint* cell = ref.TryGet();
            if (cell && !cell->HasSameCoordinates(player->X, player->Y) &&
                cell->Owner()->ChildCount() == 0)
                return false;
        }
        const numhop::Waypoint* centre = level->FindWaypoint(player->X, player->Y);
        return centre && !numhop::IsUnderInterface(*centre);
    }

    bool WaitUntilReady() {
        return WaitFor([this] { return ReadyToHop(); });
    }

    SeenBoard See() const {
        const LevelManager* level = LevelManager::LiveInstance();
        const PlayerManager* player = level->playerManager.TryGet();
        SeenBoard board;
        board.score = player->CurrentScore;
        board.x = player->X;
        board.y = player->Y;
        for (const auto& ref : level->waypoints) {
            const numhop::Waypoint* cell = ref.TryGet();
            if (!cell || cell->X < 0 || cell->X > 2 || cell->Y < 0 || cell->Y > 2) continue;
            bool shown =
                cell->Owner()->ChildCount() > 0 && !cell->HasSameCoordinates(board.x, board.y);
            board.cards[cell->X][cell->Y] = {shown, cell->CurrentSign, cell->CurrentNumber};
        }
        return board;
    }

    // Hops until the number is locked, then waits for the win panel.
    bool PlayLevel() {
        int ignored = 0;
        while (LivePlayer() && LivePlayer()->NumberOfMoves < MAX_MOVES_PER_LEVEL) {
            std::optional<Hop> hop = ChooseHop(settings.policy, See(), choices);
            if (!hop) return false;
            const PlayerManager* player = LivePlayer();
            int before = player->NumberOfMoves;
            Press(KeyFor(*hop));
            if (player->NumberOfMoves == before) {
                // Not taken (something came over the board meanwhile): look again.
                if (++ignored > MAX_IGNORED_KEYS) return false;
                if (!WaitUntilReady()) return false;
                continue;
            }
            if (!WaitFor([player] { return !player->isMoving; })) return false;
            if (player->isLocked) {
                return WaitFor([] {
                    const GameManager* manager = GameManager::LiveInstance();
                    return manager && manager->IsLevelEnd;
                });
            }
            if (!WaitUntilReady()) return false;
        }
        return false;
    }

    LevelRow ReadRow(int level) const {
        const PlayerManager* player = LevelManager::LiveInstance()->playerManager.TryGet();
        const numhop::InventoryManager* inventory = numhop::InventoryManager::LiveInstance();
        Upgrades upgrades = ReadUpgrades();
        // What the balance took, as the level's row keeps it: less than the income near its top.
        const std::vector<engine::LevelRecord>& levels = game.world.GetStore().Levels();
        return {
            .player = settings.player,
            .level = level,
            .seed = settings.seed,
            .startNumber = player->BaseStartNumber,
            .score = player->MaxScore,
            .moves = player->NumberOfMoves,
            .negativeCards = player->NumberOfNegativeCardsTaken,
            .coinsEarned = levels.empty() ? 0 : levels.back().coins,
            .coinsAfter = inventory ? inventory->GetResourceAmmount(numhop::ResourceType::GOLD) : 0,
            .startNumberLevel = upgrades.startLevel,
            .incomeLevel = upgrades.incomeLevel,
            .startNumberPrice = upgrades.startPrice,
            .incomePrice = upgrades.incomePrice,
            .gameSeconds = static_cast<double>(game.world.time.frameCount - lastRowFrame) *
                           static_cast<double>(HEADLESS_FRAME_TIME),
        };
    }

    // The win panel's leaderboard covers it until clicked away; then the next level.
    bool StartNextLevel() {
        Settle();
        Click(platform::Leaderboard::PANEL_NAME);
        Click("ButtonNextLevel");
        return WaitFor([] {
            const GameManager* manager = GameManager::LiveInstance();
            return manager && !manager->IsLevelEnd;
        });
    }

    // The cheapest upgrade the coins cover, again and again; the start number first when
    // both cost the same.
    void BuyUpgrades() {
        for (;;) {
            int coins = numhop::InventoryManager::LiveInstance()->GetResourceAmmount(
                numhop::ResourceType::GOLD);
            Upgrades before = ReadUpgrades();
            bool startNumber = before.startPrice <= before.incomePrice;
            if (coins < (startNumber ? before.startPrice : before.incomePrice)) return;
            Click(startNumber ? "StartNumber" : "Income");
            Upgrades after = ReadUpgrades();
            bool bought = startNumber ? after.startLevel > before.startLevel
                                      : after.incomeLevel > before.incomeLevel;
            if (!bought || !WaitUntilReady()) return;
        }
    }

    const CareerSettings& settings;
    SimulatedGame game;
    HeadlessRunner runner;
    std::vector<ScriptStep>* played;
    std::mt19937_64 choices;
    int64_t lastRowFrame = 0;
};

}  // namespace

uint64_t PlayerSeed(uint64_t runSeed, int index) {
    // SplitMix64 of the pair: neighbouring players and runs get unrelated seeds.
    uint64_t z = runSeed + 0x9E3779B97F4A7C15ull * (static_cast<uint64_t>(index) + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

bool PlayCareer(const CareerSettings& settings,
                const std::function<void(const LevelRow&)>& levelDone,
                std::vector<ScriptStep>* played, std::string& error) {
    Career career(settings, played);
    return career.Play(levelDone, error);
}

}  // namespace app
